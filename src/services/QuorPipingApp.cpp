#include "services/QuorPipingApp.h"
#include "services/ProgramObject.h"

#include <csignal>

#include "services/FileNameRequest.h"
#include "catalogue/CatalogueAvailability.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SizUsableRCMap.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "systems/CheckSystemMessages.h"
#include "framework/UiHooks.h"
#include "reports/VQParser.h"

namespace {
CQuorPipingApp* g_app = nullptr;

QString FileNameOnly(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}
} // namespace

CQuorPipingApp::CQuorPipingApp()
    : DeviceSpecs(std::make_unique<CDeviceSpecCatalogue>()),
      GeneralSpecs(::GetGeneralSpecCatalogue()),
      IuOuSets(std::make_unique<CIuOuSetSpecList>()),
      VuvMultis(std::make_unique<CVuvMultiCatalogue>()),
      SeriesMixedSpecs(std::make_unique<CSeriesMixedSpecList>()),
      SizUsableRCs(std::make_unique<CSizUsableRCMap>()),
      ReplacePipeSizes(std::make_unique<CReplacePipeSizeMap>())
{
    // The first object made is the program's; a second one (a test's
    // scratch object) never replaces it.
    if (!g_app)
        g_app = this;
#ifdef SIGXFSZ
    // A file-size limit then fails the write, which is reported and keeps the
    // old file, instead of ending the program with the work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

CQuorPipingApp::~CQuorPipingApp()
{
    // Deleted in the catalogue's fixed order, not in declaration order.
    DeviceSpecs.reset();
    IuOuSets.reset();
    VuvMultis.reset();
    SizUsableRCs.reset();
    ReplacePipeSizes.reset();
    SeriesMixedSpecs.reset();
    if (g_app == this)
        g_app = nullptr;
}

CCatalogueSet CQuorPipingApp::CatalogueSet() const
{
    CCatalogueSet set;
    set.deviceSpecs = DeviceSpecs.get();
    set.generalSpecs = GeneralSpecs;
    set.packagedUnits = ::GetPackagedUnitCatalogue();
    set.iuOuSets = IuOuSets.get();
    set.vuvMultis = VuvMultis.get();
    set.seriesMixedSpecs = SeriesMixedSpecs.get();
    set.sizUsableRCs = SizUsableRCs.get();
    set.replacePipeSizes = ReplacePipeSizes.get();
    return set;
}

int CQuorPipingApp::PromptOpenFileName(QString* fileName, UINT titleId, DWORD flags, int openDialog, void* /*docTemplate*/)
{
    if (!fileName)
        return 0;
    SFileNameRequest request;
    request.openDialog = openDialog != 0;
    request.title = LoadQuorString(titleId);
    request.flags = kOfnHideReadOnly | kOfnOverwritePrompt | flags;
    // The name alone: the folder is the one last used.
    request.fileName = FileNameOnly(*fileName);
    // The one document kind, then every file.
    request.filters = {QStringLiteral("VARENTO Ardentis Project Files (*.vdz)|*.vdz"), QStringLiteral("All Files (*.*)|*.*")};
    request.defaultExtension = QStringLiteral("vdz");
    GetAppOpenLastPath(&request.initialFolder);
    if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk)
        return 0;
    *fileName = request.fileName;
    // The folder is not remembered here: the caller stores it once the file
    // opened or saved, so a folder that failed is never offered again.
    return 1;
}

int CQuorPipingApp::IsSeriesAvailable(const QString& series) const
{
    const CPackagedUnitCatalogue* packaged = ::GetPackagedUnitCatalogue();
    if (!DeviceSpecs || !packaged)
        return 0;
    return ::IsSeriesAvailable(*DeviceSpecs, *packaged, series);
}

int CQuorPipingApp::IsSeriesVariantAvailable(const QString& series, int ulCode) const
{
    const CPackagedUnitCatalogue* packaged = ::GetPackagedUnitCatalogue();
    if (!DeviceSpecs || !packaged)
        return 0;
    return ::IsSeriesVariantAvailable(*DeviceSpecs, *packaged, series, ulCode);
}

int CQuorPipingApp::OtherFrequencyOfSeries(const QString& series, int ulCode) const
{
    const CPackagedUnitCatalogue* packaged = ::GetPackagedUnitCatalogue();
    if (!DeviceSpecs || !packaged)
        return 0;
    return ::OtherFrequencyOfSeries(*DeviceSpecs, *packaged, series, ulCode);
}

int CQuorPipingApp::FormatCheckSystemMessages(QString* out, const BYTE* record, int ulFlag) const
{
    if (!out || !record)
        return 0;
    *out = ::FormatCheckSystemMessages(record, ulFlag);
    return 1;
}

void CQuorPipingApp::ShowCheckSystemErrors(const BYTE* record, int ulFlag) const
{
    if (record)
        ::ShowCheckSystemErrors(record, ulFlag);
}

CQuorPipingApp* QuorApp()
{
    return g_app;
}

CQuorPipingApp* ReplaceProgramObject(CQuorPipingApp* app)
{
    CQuorPipingApp* was = g_app;
    g_app = app;
    return was;
}

bool CQuorPipingApp::ImportDesignCsvProject(const QString& path, CQuorProjectDoc& doc)
{
    StartMode = kStartTaskSelection;
    CVQParser parser;
    const bool read = parser.ReadRoomCsv(path) == 1;
    if (read)
        parser.ApplyRoomData(doc);
    parser.ShowErrorDialog();
    if (read)
        StartMode = kStartRoomInput;
    return read;
}

bool CQuorPipingApp::ImportQuotationCsvProject(const QString& path, CQuorProjectDoc& doc, int autoPiping)
{
    if (!doc.SaveModified())
        return false;
    doc.OnNewDocument();
    CVQParser parser;
    const bool read = parser.ReadQuotationCsv(path) == 1;
    if (read) {
        parser.BuildProject(doc, autoPiping);
        parser.ShowErrorDialog();
    }
    StartMode = kStartQuotationImport;
    return read;
}

CQuorProjectDoc* GetActiveProjectDoc()
{
    return g_app ? g_app->GetActiveProjectDoc() : nullptr;
}

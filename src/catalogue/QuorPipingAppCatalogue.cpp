// The program object's catalogue containers: made, freed and read here, where
// their types are complete, so that the program object's header and its
// settings stay below the catalogue.
#include "services/QuorPipingApp.h"

#include <csignal>

#include "catalogue/CatalogueAvailability.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SizUsableRCMap.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "services/ProgramObject.h"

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
    if (!QuorApp())
        ReplaceProgramObject(this);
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
    if (QuorApp() == this)
        ReplaceProgramObject(nullptr);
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

#include "reports/ProjectExport.h"

#include <memory>
#include "app/FileNameRequest.h"
#include "app/QuorPipingApp.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "controlviews/EcController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorLocale.h"
#include "framework/UiHooks.h"
#include "model/ItemKind.h"
#include "reports/ExportFile.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

namespace {

QString AskFile(int (CQuorPipingApp::*getFolder)(QString*) const)
{
    QString folder;
    if (CQuorPipingApp* app = QuorApp())
        (app->*getFolder)(&folder);
    return export_file::AskSaveFile(export_file::CsvFilters(), QStringLiteral("csv"), folder, kOfnOverwritePrompt);
}

void StoreFolder(int (CQuorPipingApp::*set)(const QString&), const QString& path)
{
    if (CQuorPipingApp* app = QuorApp())
        (app->*set)(export_file::FolderOf(path));
}

// Each writer gets the file opened anew at its end and closed after it.
class CAppendingFile {
public:
    explicit CAppendingFile(const QString& path) : m_path(path) {}
    CTextFile* Open()
    {
        export_file::OpenOrThrow(m_file, m_path, true);
        return &m_file;
    }
    void Close() { m_file.Close(); }

private:
    QString m_path;
    CTextFile m_file;
};

void CreateEmpty(const QString& path)
{
    CTextFile file;
    export_file::OpenOrThrow(file, path, false);
    file.Close();
}

int WaterCooledFlag(const CProject& p)
{
    return p.HasWaterCooledSystem() ? 1 : 0;
}

void WriteControlInformation(CQuorProjectDoc& doc, CProject& p, CTextFile* file, int choice)
{
    OutputControlInformation(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                             &p.m_dcmcs.List(), file, 0, doc.CountPowerSupplies(&p), choice);
}

// The remembered current system made current again; null when there was none.
CSystem* Restore(CProject& p, int index)
{
    return index >= 0 && index < p.GetSystemCount() ? p.SetCurrentSystem(index) : nullptr;
}

// Every system of the control system written with OutputCSV, each
// recalculated on the piping view first; the current system is remembered
// by the caller.
void WriteSystemsCsv(CQuorProjectDoc& doc, CProject& p, CAppendingFile& out, QStringList& comments)
{
    CQuorPipingView* view = doc.GetPipingView();
    for (int i = 0; i < p.GetSystemCount(); ++i) {
        CTextFile* file = out.Open();
        CSystem* s = p.SetCurrentSystem(i);
        if (!s)
            continue;
        if (view)
            s->AttachView(view);
        if (s->GetView())
            s->Recalculate(nullptr, 0);
        OutputCSV(s->GetRoot(), file, p.GetName(), &comments, &p.m_groups.List());
        file->WriteString(QStringLiteral("\n"));
        out.Close();
    }
}

int CountAdapters(const CQuorProjectDoc& doc, QString* lastModel)
{
    int n = 0;
    for (int i = 0; i < doc.GetEcControllerCount(); ++i) {
        if (const CSystemController* a = doc.GetEcController(i)->GetAdapter()) {
            ++n;
            *lastModel = a->m_strModel;
        }
    }
    return n;
}

bool HasUpperControllers(const CQuorProjectDoc& doc)
{
    return doc.GetProjectProperty() && doc.GetProjectProperty()->m_lanConnection && doc.GetEcControllerCount() > 0;
}

QString ProjectLine(const CQuorProjectDoc& doc)
{
    const CProjectProperty* prop = doc.GetProjectProperty();
    return QStringLiteral("<Project>%1%2%3\n")
        .arg(QuorLocale::ListSeparator(), prop ? prop->m_customerName1 : QString(),
             prop ? prop->m_customerName2 : QString());
}

} // namespace

int CProjectExport::PowerSupplyUnitChoice(CProject& p)
{
    p.UpdatePowerSupplyUnit();
    if (!p.IsPowerSupplyUnitApplicable() || p.m_powerSupplyNotUsed != 0)
        return 0;
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (const CSystemController* c : p.m_systemControllers.List()) {
        const CSystemControllerSpec* spec = catalogue ? catalogue->FindSystemControllerSpec(c->m_strModel) : nullptr;
        const int kind = spec ? int(ItemKeyToKind(spec->GetItemKey())) : -1;
        if (kind == 79 || kind == 130)
            return 1;
        if (kind == 32)
            return 2;
    }
    return p.m_powerSupplyModel ? 2 : 1;
}

void CProjectExport::ExportCsvCentralControl(CQuorProjectDoc& doc)
{
    CProject* p = doc.GetCurrentProject();
    if (!p)
        return;
    const int remembered = p->GetCurrentIndex();
    QString text;
    if (doc.CheckControlSystem(text, -1) != 0) {
        QuorMessageBox(text, kMbOk | kMbIconError);
        return;
    }
    p->NumberIndoorUnits();
    const QString path = AskFile(&CQuorPipingApp::GetCsvLastPath);
    if (path.isEmpty())
        return;
    CreateEmpty(path);
    QStringList comments;
    CAppendingFile out(path);
    const bool hasSystems = p->GetSystemCount() > 0;
    if (hasSystems)
        WriteSystemsCsv(doc, *p, out, comments);
    const int choice = PowerSupplyUnitChoice(*p);
    CTextFile* file = out.Open();
    if (!hasSystems)
        file->WriteString(QStringLiteral("<Project>%1%2\n").arg(QuorLocale::ListSeparator(), p->GetName()));
    WriteControlInformation(doc, *p, file, choice);
    OutputSettingInfomation(p, file, p->HasUnitNeedingOutdoorWetBulb(), &comments, WaterCooledFlag(*p));
    out.Close();
    RemoveCommentMessage(&comments);
    if (hasSystems) {
        CSystem* s = Restore(*p, remembered);
        if (s && s->GetView())
            s->Recalculate(nullptr, 1);
    }
    StoreFolder(&CQuorPipingApp::SetCsvLastPath, path);
    if (CSystem* s = p->GetCurrentSystem())
        s->Relayout();
}

void CProjectExport::ExportCsvProject(CQuorProjectDoc& doc)
{
    if (doc.CheckAllControlSystems() == 0)
        return;
    const QString path = AskFile(&CQuorPipingApp::GetCsvLastPath);
    if (path.isEmpty())
        return;
    CreateEmpty(path);
    QStringList comments;
    CAppendingFile out(path);
    int wetBulb = 0, water = 0;
    for (int k = 0; k < doc.GetProjectCount(); ++k) {
        CProject& p = *doc.GetProject(k);
        const bool hasSystems = p.GetSystemCount() > 0;
        const int remembered = p.GetCurrentIndex();
        if (hasSystems) {
            p.NumberIndoorUnits();
            WriteSystemsCsv(doc, p, out, comments);
        }
        const int choice = PowerSupplyUnitChoice(p);
        CTextFile* file = out.Open();
        if (!hasSystems)
            file->WriteString(QStringLiteral("<Project>%1%2\n").arg(QuorLocale::ListSeparator(), p.GetName()));
        WriteControlInformation(doc, p, file, choice);
        out.Close();
        if (hasSystems) {
            CSystem* s = Restore(p, remembered);
            if (s && k == 0 && s->GetView())
                s->Recalculate(nullptr, 1);
        }
        if (wetBulb == 0)
            wetBulb = p.HasUnitNeedingOutdoorWetBulb();
        if (water == 0)
            water = WaterCooledFlag(p);
    }
    CTextFile* file = out.Open();
    if (HasUpperControllers(doc)) {
        const QString sep = QuorLocale::ListSeparator();
        const int n = doc.GetEcControllerCount();
        file->WriteString(QStringLiteral("<Upper Controller Title>%1Model%1Quantity\n").arg(sep));
        file->WriteString(
            QStringLiteral("<Upper Controller>%1%2%1%3\n").arg(sep, doc.GetEcController(0)->GetModel()).arg(n));
        file->WriteString(QStringLiteral("<Upper Controller>%1KAX-SC51KUA%1%2\n").arg(sep).arg(n));
        QString adapter;
        if (const int adapters = CountAdapters(doc, &adapter))
            file->WriteString(QStringLiteral("<Upper Controller>%1%2%1%3\n").arg(sep, adapter).arg(adapters));
        file->WriteString(QStringLiteral("\n"));
    }
    OutputSettingInfomation(doc.GetCurrentProject(), file, wetBulb, &comments, water);
    RemoveCommentMessage(&comments);
    StoreFolder(&CQuorPipingApp::SetCsvLastPath, path);
    out.Close();
    if (CProject* current = doc.GetCurrentProject())
        if (CSystem* s = current->GetCurrentSystem())
            s->Relayout();
}

void CProjectExport::ExportUnitQtyCentralControl(CQuorProjectDoc& doc)
{
    CProject* p = doc.GetCurrentProject();
    if (!p)
        return;
    QString text;
    if (doc.CheckControlSystem(text, -1) != 0) {
        QuorMessageBox(text, kMbOk | kMbIconError);
        return;
    }
    p->NumberIndoorUnits();
    const QString path = AskFile(&CQuorPipingApp::GetUnitQtyLastPath);
    if (path.isEmpty())
        return;
    const int n = p->GetSystemCount();
    CTextFile file;
    export_file::OpenOrThrow(file, path, false);
    const int load = doc.CountPowerSupplies(p);
    const int choice = PowerSupplyUnitChoice(*p);
    file.WriteString(ProjectLine(doc));
    OutputControlInformationQty(&p->m_aerwyns.List(), &p->m_systemControllers.List(), &p->m_groups.List(),
                                &p->m_dcmcs.List(), &file, p->GetName(), 0, load, choice);
    file.Close();
    CQuorPipingView* view = p->GetCurrentSystem() ? p->GetCurrentSystem()->GetView() : nullptr;
    CAppendingFile out(path);
    for (int i = 0; i < n; ++i) {
        CSystem* s = p->GetSystem(i);
        if (view)
            s->AttachView(view);
        OutputUnitQty(s->GetRoot(), out.Open(), p->GetName(), i, &p->m_groups.List());
        out.Close();
    }
    StoreFolder(&CQuorPipingApp::SetUnitQtyLastPath, path);
}

void CProjectExport::ExportUnitQtyProject(CQuorProjectDoc& doc)
{
    if (doc.CheckAllControlSystems() == 0)
        return;
    const QString path = AskFile(&CQuorPipingApp::GetUnitQtyLastPath);
    if (path.isEmpty())
        return;
    CTextFile file;
    export_file::OpenOrThrow(file, path, false);
    file.WriteString(ProjectLine(doc));
    if (HasUpperControllers(doc)) {
        const QString sep = QuorLocale::ListSeparator();
        const int n = doc.GetEcControllerCount();
        file.WriteString(QStringLiteral("%1%2%3\n").arg(doc.GetEcController(0)->GetModel(), sep).arg(n));
        file.WriteString(QStringLiteral("KAX-SC51KUA%1%2\n").arg(sep).arg(n));
        QString adapter;
        if (const int adapters = CountAdapters(doc, &adapter))
            file.WriteString(QStringLiteral("%1%2%3\n").arg(adapter, sep).arg(adapters));
    }
    file.Close();
    CAppendingFile out(path);
    CQuorPipingView* view = doc.GetPipingView();
    for (int k = 0; k < doc.GetProjectCount(); ++k) {
        CProject& p = *doc.GetProject(k);
        p.NumberIndoorUnits();
        const int n = p.GetSystemCount();
        const int load = doc.CountPowerSupplies(&p);
        const int choice = PowerSupplyUnitChoice(p);
        OutputControlInformationQty(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                                    &p.m_dcmcs.List(), out.Open(), p.GetName(), 0, load, choice);
        out.Close();
        for (int i = 0; i < n; ++i) {
            CSystem* s = p.GetSystem(i);
            if (view)
                s->AttachView(view);
            OutputUnitQty(s->GetRoot(), out.Open(), p.GetName(), i, &p.m_groups.List());
            out.Close();
        }
    }
    StoreFolder(&CQuorPipingApp::SetUnitQtyLastPath, path);
}

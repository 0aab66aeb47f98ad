#include "model/ModelServices.h"

#include "app/engine/QuorPipingApp.h"
#include "app/engine/UnitConversion.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "model/ItemKind.h"

namespace model_services {

namespace {
CDeviceSpecCatalogue* Catalogue()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->GetDeviceSpecCatalogue() : nullptr;
}

template <class T>
T* As(CDeviceSpec* spec, int kind)
{
    return (spec && spec->GetSpecKind() == kind) ? static_cast<T*>(spec) : nullptr;
}

int KindOf(CDeviceSpec* spec)
{
    return spec ? ItemTypeNameToKind(spec->GetTypeName()) : -1;
}
} // namespace

CDeviceSpec* FindSpec(const QString& model)
{
    CDeviceSpecCatalogue* c = Catalogue();
    return c ? c->FindByModel(model) : nullptr;
}

CDeviceSpec* FindSpecOfSeries(const QString& model, const QString& series)
{
    CDeviceSpecCatalogue* c = Catalogue();
    return c ? c->FindByModelAndSeries(model, series) : nullptr;
}

CDeviceSpec* FindSpecOfKind(const QString& model, int specKind)
{
    CDeviceSpecCatalogue* c = Catalogue();
    return c ? c->FindByModelAndKind(model, specKind) : nullptr;
}

CDeviceSpec* FindSpecByModelAndKind(const QString& model, int specKind)
{
    return specKind < 0 ? FindSpec(model) : FindSpecOfKind(model, specKind);
}

int ItemKindOfModel(const QString& model) { return KindOf(FindSpec(model)); }
int ItemKindOfModelAndKind(const QString& model, int specKind) { return KindOf(FindSpecOfKind(model, specKind)); }

CSetsubiVuvSpec* FindPackagedUnit(const QString& model)
{
    CPackagedUnitCatalogue* c = GetPackagedUnitCatalogue();
    return c ? c->FindByModel(model) : nullptr;
}

int SpecAddressCount(CDeviceSpec* spec) { return spec ? spec->GetAddressCount() : 0; }
QString SpecDisplayModelName(CDeviceSpec* spec) { return spec ? spec->GetModelName() : QString(); }

int SpecDlvOutdoorFlag(CDeviceSpec* spec)
{
    auto* o = As<COutDoorSpec>(spec, kSpecOutdoor);
    return o ? o->m_dlvFlag : -1;
}

int BranchSpecBranchCount(CDeviceSpec* spec)
{
    auto* b = As<CBranchSpec>(spec, kSpecBranch);
    return b ? b->m_branchCount : -1;
}

int OutdoorBranchCount(CDeviceSpec* spec)
{
    auto* o = As<COutDoorSpec>(spec, kSpecOutdoor);
    return o ? o->m_maxDistributionBranches : -1;
}

int OutdoorDistributionCount(CDeviceSpec* spec)
{
    auto* o = As<COutDoorSpec>(spec, kSpecOutdoor);
    return o ? o->m_maxDistributionBranches : 0;
}

int ControllerPortCount(CDeviceSpec* spec)
{
    auto* p = As<CDVcontrollerParentSpec>(spec, kSpecDvParent);
    return p ? p->m_portCount : 0;
}

int SubControllerPortCount(CDeviceSpec* spec)
{
    auto* p = As<CDVcontrollerSlaveSpec>(spec, kSpecDvSlave);
    return p ? p->m_portCount : 0;
}

int BranchBoxBranchCount(CDeviceSpec* spec)
{
    auto* b = As<CBranchBoxSpec>(spec, kSpecBranchBox);
    return b ? b->m_branchCount : 0;
}

int PackagedPipeCount(CSetsubiVuvSpec* spec) { return spec ? spec->m_circuitCount : -1; }

bool IndoorRecordValues(CDeviceSpec* spec, int* code, double* cooling, double* sensible, double* heating)
{
    auto* i = As<CInDoorSpec>(spec, kSpecIndoor);
    if (!i)
        return false;
    *code = i->GetCapacityCode(i->m_ulFlag == QLatin1String("1"));
    *cooling = i->m_ratedValues[0];
    *sensible = i->m_ratedValues[1];
    *heating = i->m_ratedValues[2];
    return true;
}

bool IndoorCapacityCode(CDeviceSpec* spec, bool ul, int* code)
{
    auto* i = As<CInDoorSpec>(spec, kSpecIndoor);
    if (!i)
        return false;
    *code = i->GetCapacityCode(ul);
    return true;
}

bool OutdoorRecordTotals(CDeviceSpec* spec, OutdoorTotals* out)
{
    auto* o = As<COutDoorSpec>(spec, kSpecOutdoor);
    if (!o)
        return false;
    out->fewest = o->m_minIndoorCount;
    out->most = o->m_maxIndoorCount;
    out->smallestRequired = o->m_minRequiredCapacity;
    out->field18 = o->m_ratedValues[0];
    out->field19 = o->m_ratedValues[1];
    out->field20 = o->m_ratedValues[2];
    out->field21 = o->m_ratedValues[3];
    out->field22 = o->m_ratedValues[4];
    out->field23 = o->m_ratedValues[5];
    return true;
}

int CatalogueRefrigerant()
{
    CDeviceSpecCatalogue* c = Catalogue();
    return c ? c->GetRefrigerant() : 3;
}

int CatalogueFrequency()
{
    CDeviceSpecCatalogue* c = Catalogue();
    return c ? c->GetFrequency() : 50;
}

void SetCatalogueRefrigerant(int code)
{
    if (CDeviceSpecCatalogue* c = Catalogue())
        c->SetRefrigerant(code);
}

void SetCatalogueFrequency(int hz)
{
    if (CDeviceSpecCatalogue* c = Catalogue())
        c->SetFrequency(hz);
}

int UnitCal()
{
    int v = 0;
    if (CQuorPipingApp* app = QuorApp())
        app->GetUnitCal(&v);
    return v;
}

int UnitBtu()
{
    int v = 0;
    if (CQuorPipingApp* app = QuorApp())
        app->GetUnitBtu(&v);
    return v;
}

double ConvertCapacityUnit(double kw, int code) { return ::ConvertCapacityUnit(kw, code); }
double RoundHalfUp(double value, int decimals) { return ::RoundHalfUp(value, decimals); }

int FileMajorVersion()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->ProjectFileMajorVersion : 7;
}

int FileSubVersion()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->ProjectFileSubVersion : 0;
}

CGroup* FirstGroupOfCurrentProject()
{
    CQuorProjectDoc* doc = GetActiveProjectDoc();
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    return (project && project->GetGroupCount() > 0) ? project->GetGroup(0) : nullptr;
}

} // namespace model_services

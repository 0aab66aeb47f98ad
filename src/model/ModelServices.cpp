/*
 * Gives the device model one set of plain functions for catalogue lookups, record fields,
 * settings, display units, texts and file versions. Most of them fetch the application object on
 * each call and return a neutral default when it, the catalogue or the record is absent, so
 * callers can chain them without null checks. Record fields are read only after the record's kind
 * has been checked. The catalogue's refrigerant and frequency selections are shared state: a
 * function that changes them for a lookup has to restore them.
 */
#include "model/ModelServices.h"

#include "services/QuorPipingApp.h"
#include "services/UnitConversion.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "catalogue/ItemKind.h"
#include "model/SystemProject.h"
#include "services/GraphicsContext.h"

namespace model_services {

namespace {
// Null without an application; each lookup built on this turns that into its own default.
CDeviceSpecCatalogue* Catalogue()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->GetDeviceSpecCatalogue() : nullptr;
}

// Skips leading blanks, takes one optional sign and then digits up to the first other character: "
// -12A" gives -12, while "A12" gives 0.
int LeadingInt(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long v = 0;
    while (i < text.size() && text[i].isDigit() && v < 1000000000)
        v = v * 10 + (text[i++].unicode() - '0');
    return int(negative ? -v : v);
}

// The kind tag is checked before the static_cast, so the kind passed in must be the one that
// belongs to T. A wrong pair would compile and read fields through the wrong type. Null and other
// kinds give null.
template <class T>
const T* As(const CDeviceSpec* spec, int kind)
{
    return (spec && spec->GetSpecKind() == kind) ? static_cast<const T*>(spec) : nullptr;
}

const COutDoorSpec* Outdoor(const CDeviceSpec* s) { return As<COutDoorSpec>(s, kSpecOutdoor); }

// True only if the getter succeeds and delivers exactly 1; a missing application or setting counts
// as off.
bool Setting(int (CQuorPipingApp::*get)(int*) const)
{
    CQuorPipingApp* app = QuorApp();
    int v = 0;
    return app && (app->*get)(&v) && v == 1;
}
} // namespace

// Joins the catalogue pointer with the catalogue and settings generations, so a caller that keeps
// lookup results can compare two states and notice that either has changed.
LookupState CurrentLookupState()
{
    return LookupState{Catalogue(), CDeviceSpecCatalogue::Generation(), CSettingsStore::Instance().Generation()};
}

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

// A negative kind means that the kind does not matter, and the lookup goes by model name alone.
CDeviceSpec* FindSpecByModelAndKind(const QString& model, int specKind)
{
    return specKind < 0 ? FindSpec(model) : FindSpecOfKind(model, specKind);
}

CDeviceSpec* FindSpecOfKindAndSeries(const QString& model, const QString& series, int specKind)
{
    CDeviceSpecCatalogue* c = Catalogue();
    return c ? c->FindByModelKindAndSeries(model, specKind, series) : nullptr;
}

// Returns -1 for a model that is not found, which CJointAttribute::ResolveKindThroughSelections
// uses as its signal to try the next selection.
int ItemKindOfModel(const QString& model)
{
    return ItemKindOfSpec(FindSpec(model));
}

// Maps the record's type name to a kind, whereas SpecItemKind returns the kind the record itself
// reports.
int ItemKindOfSpec(const CDeviceSpec* s)
{
    return s ? ItemTypeNameToKind(s->GetTypeName()) : -1;
}

int ItemKindOfModelAndKind(const QString& model, int specKind)
{
    CDeviceSpec* s = FindSpecOfKind(model, specKind);
    return s ? ItemTypeNameToKind(s->GetTypeName()) : -1;
}

QString FirstModelOfItemKind(const QString& series, int itemKind)
{
    // The id of the name view is used as a string table id: the text loaded from it is the type
    // name to search for.
    const int id = GetItemBitmapId(itemKind, kViewName);
    CDeviceSpecCatalogue* c = Catalogue();
    if (id == -1 || !c)
        return {};
    const QString typeName = LoadQuorString(UINT(id));
    int specKind = 0;
    // The item kind decides which kind of record is searched; kinds outside these three groups
    // have no match and give an empty name.
    if (IsIndoorKind(itemKind, 1))
        specKind = kSpecIndoor;
    else if (IsBranchKind(itemKind))
        specKind = kSpecBranch;
    else if (itemKind == 26)
        specKind = kSpecDvSlave;
    else
        return {};
    // The first record in catalogue order wins; an empty list gives an empty name.
    const auto list = c->FindSpecsOfSeriesAndType(series, specKind, typeName);
    return list.empty() ? QString() : list.front()->GetModelName();
}

std::vector<CDeviceSpec*> SpecsOfSeries(const QString& series, int specKind)
{
    CDeviceSpecCatalogue* c = Catalogue();
    return c ? c->FindSpecsOfSeries(series, specKind) : std::vector<CDeviceSpec*>{};
}

CSetsubiVuvSpec* FindPackagedUnit(const QString& model)
{
    // Packaged records live in a catalogue of their own, not among the device records.
    CPackagedUnitCatalogue* c = GetPackagedUnitCatalogue();
    return c ? c->FindByModel(model) : nullptr;
}

// Falls back to 3 without a catalogue, as the frequency below falls back to 50. The setters do
// nothing in that case, so saving and restoring a selection needs no check by the caller.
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

// Null records give 0 for counts and flags, but -1 for the item kind, where -1 already stands for
// unknown.
int SpecKind(const CDeviceSpec* spec) { return spec ? spec->GetSpecKind() : 0; }
int SpecItemKind(const CDeviceSpec* spec) { return spec ? spec->GetItemKind() : -1; }
QString SpecSeries(const CDeviceSpec* spec) { return spec ? spec->GetSeries() : QString(); }
QString SpecModelName(const CDeviceSpec* spec) { return spec ? spec->GetModelName() : QString(); }
int SpecAddressCount(const CDeviceSpec* spec) { return spec ? spec->GetAddressCount() : 0; }
int SpecUlNumber(const CDeviceSpec* spec) { return spec ? LeadingInt(spec->m_ulFlag) : 0; }
int SpecAvailableInArea(const CDeviceSpec* spec) { return spec ? IsDeviceSpecAvailableInArea(spec) : 0; }
int SpecReleased(const CDeviceSpec* spec) { return spec ? CDeviceSpecCatalogue::IsReleased(spec) : 0; }

// A record of another kind gives -1 here but 0 in BranchBoxBranchCount, so test the two results
// differently.
int BranchSpecBranchCount(const CDeviceSpec* spec)
{
    auto* b = As<CBranchSpec>(spec, kSpecBranch);
    return b ? b->m_branchCount : -1;
}

int BranchBoxBranchCount(const CDeviceSpec* spec)
{
    auto* b = As<CBranchBoxSpec>(spec, kSpecBranchBox);
    return b ? b->m_branchCount : 0;
}

// Main and sub controllers have separate record types with the same fields, so this function and
// the next two try the parent type first and then the slave type. Other records give 0.
int ControllerPortCount(const CDeviceSpec* spec)
{
    if (auto* p = As<CDVcontrollerParentSpec>(spec, kSpecDvParent))
        return p->m_portCount;
    if (auto* s = As<CDVcontrollerSlaveSpec>(spec, kSpecDvSlave))
        return s->m_portCount;
    return 0;
}

// A result of 0 also comes back for records that are no controllers, so it does not prove that the
// record is one.
int ControllerLimitedPort(const CDeviceSpec* spec)
{
    if (auto* p = As<CDVcontrollerParentSpec>(spec, kSpecDvParent))
        return p->m_limitedPort;
    if (auto* s = As<CDVcontrollerSlaveSpec>(spec, kSpecDvSlave))
        return s->m_limitedPort;
    return 0;
}

int ControllerCapacityLimit(const CDeviceSpec* spec)
{
    if (auto* p = As<CDVcontrollerParentSpec>(spec, kSpecDvParent))
        return p->m_capacityLimit;
    if (auto* s = As<CDVcontrollerSlaveSpec>(spec, kSpecDvSlave))
        return s->m_capacityLimit;
    return 0;
}

int OutdoorCode(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_outdoorCode : 0; }
int OutdoorStdCapacity(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_capacity : 0; }
int OutdoorUlCapacity(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_capacityUl : 0; }
// Uses -1 for a record that is not an outdoor unit, because 0 is a flag value that
// OutdoorMostIndoorUnits tests for.
int OutdoorDlvFlag(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_dlvFlag : -1; }
int OutdoorBranchCount(const CDeviceSpec* s)
{
    auto* o = Outdoor(s);
    if (!o)
        return -1;
    // A multi unit takes each of its units on a place of its own: as many
    // places as its largest allowed combination has units.
    CQuorPipingApp* app = QuorApp();
    const CVuvMultiCatalogue* multis = app ? app->GetVuvMultiCatalogue() : nullptr;
    const int most = multis ? multis->MostUnits(o->GetModelName()) : 0;
    // Without any combinations for the model, the record's own branch count applies.
    return most > 0 ? most : o->m_maxDistributionBranches;
}
int OutdoorMostIndoorUnits(const CDeviceSpec* s)
{
    auto* o = Outdoor(s);
    if (!o)
        return 0;
    // The record's count of a multi unit is not what its combinations allow
    // (TAVM-P60VHA-T: 6 against combinations of at most three units).
    if (o->GetSeries().compare(QLatin1String("DLV"), Qt::CaseInsensitive) == 0 && o->m_dlvFlag == 0) {
        CQuorPipingApp* app = QuorApp();
        const CVuvMultiCatalogue* multis = app ? app->GetVuvMultiCatalogue() : nullptr;
        // Only DLV records with flag 0 get here. A model without combinations falls through to the
        // record's count.
        if (const int most = multis ? multis->MostUnits(o->GetModelName()) : 0; most > 0)
            return most;
    }
    return o->m_maxIndoorCount;
}
int OutdoorPipeSizeDisplay(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_pipeSizeDisplay : 0; }
int OutdoorReplacePipeCheck(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_replacementPipeCheck : 0; }
// The plain value from the record; OutdoorBranchCount prefers the combinations of a multi unit, so
// the two can differ.
int OutdoorDistributionCount(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_maxDistributionBranches : 0; }

double OutdoorLiquid(const CDeviceSpec* s, int n)
{
    auto* o = Outdoor(s);
    if (!o)
        return 0;
    // Sizes are numbered from 1 to 4, and other numbers give 0, the same as a record that is not
    // an outdoor unit. OutdoorGas follows the same rule.
    switch (n) {
    case 1: return o->m_liquid1;
    case 2: return o->m_liquid2;
    case 3: return o->m_liquid3;
    case 4: return o->m_liquid4;
    default: return 0;
    }
}

double OutdoorGas(const CDeviceSpec* s, int n)
{
    auto* o = Outdoor(s);
    if (!o)
        return 0;
    switch (n) {
    case 1: return o->m_gas1;
    case 2: return o->m_gas2;
    case 3: return o->m_gas3;
    case 4: return o->m_gas4;
    default: return 0;
    }
}

double OutdoorThird(const CDeviceSpec* s) { auto* o = Outdoor(s); return o ? o->m_thirdDiameter : 0; }

bool OutdoorRecordTotals(const CDeviceSpec* spec, OutdoorTotals* out)
{
    auto* o = Outdoor(spec);
    // On failure the output stays untouched, so callers must check the result before they read it.
    if (!o)
        return false;
    out->fewest = o->m_minIndoorCount;
    // Goes through the function instead of the record field, so that the limit of a multi unit
    // follows its combinations.
    out->most = OutdoorMostIndoorUnits(spec);
    out->smallestRequired = o->m_minRequiredCapacity;
    out->field18 = o->m_ratedValues[0];
    out->field19 = o->m_ratedValues[1];
    out->field20 = o->m_ratedValues[2];
    out->field21 = o->m_ratedValues[3];
    out->field22 = o->m_ratedValues[4];
    out->field23 = o->m_ratedValues[5];
    return true;
}

// Takes the capacity code by the record's own UL flag, while IndoorCapacityCode lets the caller
// choose. The four outputs are written only when the record is an indoor one.
bool IndoorRecordValues(const CDeviceSpec* spec, int* code, double* cooling, double* sensible, double* heating)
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

int IndoorCapacityCode(const CDeviceSpec* spec, bool ul)
{
    auto* i = As<CInDoorSpec>(spec, kSpecIndoor);
    return i ? i->GetCapacityCode(ul) : 0;
}

double IndoorDiameter(const CDeviceSpec* spec, int n)
{
    auto* i = As<CInDoorSpec>(spec, kSpecIndoor);
    if (!i)
        return 0;
    // Only 1 selects the liquid pipe; other numbers give the gas pipe.
    return n == 1 ? i->m_liquidDiameter : i->m_gasDiameter;
}

// Here -1 marks a missing record, while the list count below gives 0 so that loops over it simply
// do not run.
int PackagedCircuitCount(const CSetsubiVuvSpec* spec) { return spec ? spec->m_circuitCount : -1; }
int PackagedFirstListCount(const CSetsubiVuvSpec* spec) { return spec ? spec->m_pairedCount : 0; }
QString PackagedFirstListName(const CSetsubiVuvSpec* spec, int i) { return spec ? spec->GetFirstListName(i) : QString(); }

bool IsKFamily(const QString& series) { return IsKFamilySeries(series) != 0; }
bool IsQ3Family(const QString& series) { return IsQ3FamilySeries(series) != 0; }
bool IsRestrictedCode(int outdoorCode) { return IsRestrictedOutdoorCode(outdoorCode) != 0; }

bool IsRegionalSelectionOn()
{
    CQuorPipingApp* app = QuorApp();
    return app && app->IsSelectionUnlocked();
}

int OuCapacitySetting()
{
    CQuorPipingApp* app = QuorApp();
    int v = 0;
    // A getter that fails counts as setting 0, whatever it may have left in v.
    if (!app || !app->GetOuCapacity(&v))
        return 0;
    return v;
}

namespace {
// The display units are asked by every label of every paint and relayout:
// they are read again only when the settings store or the application changed.
struct UnitFlags {
    const CQuorPipingApp* app = nullptr;
    quint64 generation = 0;
    bool cal = false;
    bool btu = false;
    bool feet = false;
    bool inch = false;
};

// Returns a reference to the calling thread's own copy, which a later call may refresh, so take
// the flag from it at once.
const UnitFlags& CurrentUnitFlags()
{
    thread_local UnitFlags kept;
    const CQuorPipingApp* app = QuorApp();
    // The generation is taken before the settings are read. If it advances during the reads, the
    // older number is kept and the next call reads the flags again.
    const quint64 now = CSettingsStore::Instance().Generation();
    // A fresh copy holds a null application and generation 0. If both match, the flags stay false,
    // which is also what Setting returns without an application.
    if (kept.generation != now || kept.app != app) {
        kept.app = app;
        kept.generation = now;
        kept.cal = Setting(&CQuorPipingApp::GetUnitCal);
        kept.btu = Setting(&CQuorPipingApp::GetUnitBtu);
        kept.feet = Setting(&CQuorPipingApp::GetUnitFeet);
        kept.inch = Setting(&CQuorPipingApp::GetUnitInch);
    }
    return kept;
}
} // namespace

bool UnitCal() { return CurrentUnitFlags().cal; }
bool UnitBtu() { return CurrentUnitFlags().btu; }
bool UnitFeet() { return CurrentUnitFlags().feet; }
bool UnitInch() { return CurrentUnitFlags().inch; }
// The leading :: selects the global function. Without it, these four wrappers would find
// themselves first and recurse without end.
double ConvertCapacityUnit(double kw, int code) { return ::ConvertCapacityUnit(kw, code); }
double RoundHalfUp(double value, int decimals) { return ::RoundHalfUp(value, decimals); }
QString FormatThousands(double value) { return ::FormatThousands(value); }
QString FormatPipeSizeInch(double mm) { return ::FormatPipeSizeInch(mm); }

QString LoadString(int id)
{
    QString s = LoadQuorString(UINT(id));
    // The string table comes first; the built-in texts cover only the ids below, and others give
    // an empty string. Callers that fill in a value need the %s placeholder kept.
    if (!s.isEmpty())
        return s;
    switch (id) {
    case 254: return QStringLiteral("File contains unknown model (%s) data. The project is not opened.");
    case 313: return QStringLiteral("%skcal/h");
    case 316: return QStringLiteral("%sBTU/h");
    case 382: return QStringLiteral("BTU/h");
    case 383: return QStringLiteral("kW");
    case 384: return QStringLiteral("kcal/h");
    default: return {};
    }
}

void ShowError(const QString& text) { QuorMessageBox(text, kMbOk | kMbIconError); }

int FileMajorVersion()
{
    CQuorPipingApp* app = QuorApp();
    // Without an application the file version counts as 7 with sub version 0.
    return app ? app->ProjectFileMajorVersion : 7;
}

int FileSubVersion()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->ProjectFileSubVersion : 0;
}

CGroup* FirstGroupOfCurrentProject()
{
    // Null when the active document yields no project, so callers must check the group before
    // using it.
    CSystemProject* project = CSystemProject::CurrentProjectOf(GetActiveProjectDoc());
    return project ? project->FirstGroup() : nullptr;
}

} // namespace model_services

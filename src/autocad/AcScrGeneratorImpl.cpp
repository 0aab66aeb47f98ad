/*
 * Builds one page of an AutoCAD script for an air-conditioning project: wiring symbols, labels,
 * piping list and title. EnterProject fills the port tables and ventilation list, measures the
 * systems into systemOriginX and connectionX, then opens the sheet and makes its layers.
 * EnterSystem picks a drawer for a system, and the outdoor visits read those two vectors through
 * systemIndex and then advance it, so measuring has to come before drawing and the systems have to
 * keep one order. LeaveProject adds what spans several systems, turns the result into a scaled
 * block, and draws the piping list and title outside that block. The current layer, text style and
 * widthFactor carry over from one drawing step to the next.
 */
#include "autocad/AcScrGeneratorImpl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include "services/QuorPipingApp.h"
#include "document/ACPowerSupplyParser.h"
#include "document/AcSysConWithOutDoorParser.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "autocad/AcDrawingPages.h"
#include "autocad/AcScrAerwynDrawer.h"
#include "autocad/AcNetworkLine.h"
#include "autocad/AcScrDOASDrawer.h"
#include "autocad/AcScrKDrawer.h"
#include "autocad/AcScrQ3Drawer.h"
#include "autocad/AcScrPackagedDrawers.h"
#include "autocad/AcScrTenzaroDrawer.h"
#include "autocad/AcScrWDVDrawer.h"
#include "autocad/AcPartsCollector.h"
#include "document/AllSystemsInView.h"
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/TextCodec.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "services/GraphicsContext.h"
#include "systems/System.h"

namespace {

// The whole name has to match, not a part of it. Case counts unless the caller passes another
// sensitivity, as MeasureSystemWidth does for the heat-pump types.
bool Is(const QString& type, std::initializer_list<const char*> names, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (const char* n : names)
        if (type.compare(QLatin1String(n), cs) == 0)
            return true;
    return false;
}

// A null device, or one without children, yields a shared empty array, so callers can loop over
// the result without a test. The entries themselves may still be null and are checked in the
// loops.
const CDeviceArray& Children(CDevice* d)
{
    static const CDeviceArray none;
    CDeviceArray* c = d && d->HasChildren() ? d->GetChildren() : nullptr;
    return c ? *c : none;
}

// The first device below d (depth first) of a type in the mask, passing
// over the types in skip; null when none.
CDevice* FirstOfType(CDevice* d, int mask)
{
    // A child is tested before its own subtree, and its subtree before the next sibling. The
    // device d itself is not tested.
    for (CDevice* c : Children(d)) {
        if (!c)
            continue;
        // The type codes act as bit flags here, so a mask may join several types and the nearest
        // match in tree order wins. ChooseDrawer relies on that to see whether a main controller
        // or a water box comes first.
        if (c->GetDeviceType() & mask)
            return c;
        if (CDevice* f = FirstOfType(c, mask))
            return f;
    }
    return nullptr;
}

bool InList(int code, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

// Gives the number of extra slots a system needs: a double-width unit adds one pitch on top of the
// one it already has as an indoor unit.
int CountDoubleWidth(CSystem* s)
{
    std::vector<CIndoorDevice*> units;
    CAcScrGenerator::CollectSystemIndoorUnits(s, units);
    int n = 0;
    for (CIndoorDevice* u : units)
        n += CAcScrGenerator::IsDoubleWidth(u);
    return n;
}

// Indoor units below d until a sub controller, each double-width one twice.
int CountUnitsUntilSub(CDevice* d, bool& stop)
{
    int u = 0;
    for (CDevice* c : Children(d)) {
        // The stop flag is shared by the whole recursion. Once a deeper call meets a sub
        // controller, the callers above return at their next child, so units after it in tree
        // order are not counted. Children in the order unit, double-width unit, sub controller,
        // unit give 1 + 2 = 3. Callers have to pass the flag in as false.
        if (stop || !c)
            return u;
        if (c->GetDeviceType() == kDeviceTypeSubController) {
            stop = true;
            return u;
        }
        if (c->GetDeviceType() == kDeviceTypeIndoor)
            u += CAcScrGenerator::IsDoubleWidth(c) ? 2 : 1;
        u += CountUnitsUntilSub(c, stop);
    }
    return u;
}

// Counts through sub controllers as well, unlike CountUnitsUntilSub, and steps over a null child
// instead of ending there. A double-width unit counts twice because it fills two slots.
int CountAllUnits(CDevice* d)
{
    int u = 0;
    for (CDevice* c : Children(d)) {
        if (!c)
            continue;
        if (c->GetDeviceType() == kDeviceTypeIndoor)
            u += CAcScrGenerator::IsDoubleWidth(c) ? 2 : 1;
        u += CountAllUnits(c);
    }
    return u;
}

// Parents are stored before their descendants and siblings in child order. AnalyzeProject depends
// on this when it takes front() as the first sub controller and back() as the last.
void CollectSubs(CDevice* d, std::vector<CDevice*>& out)
{
    for (CDevice* c : Children(d)) {
        if (!c)
            continue;
        if (c->GetDeviceType() == kDeviceTypeSubController)
            out.push_back(c);
        CollectSubs(c, out);
    }
}

int PortCountOf(CDevice* controller)
{
    // The controller was created with one branch per port of its model; a
    // main controller holds one branch more than its ports.
    const int n = int(Children(controller).size());
    // A main controller with 17 branches therefore reports 16 ports, while a sub controller with 8
    // branches reports 8. A null controller gives 0.
    return controller && controller->GetDeviceType() == kDeviceTypeMainController ? n - 1 : n;
}

} // namespace

CAcScrGeneratorImpl::CAcScrGeneratorImpl(int version, int systems, int indoorUnits, int ventilation)
    : CAcScrGenerator(version, systems, indoorUnits, ventilation)
{
    InitLayout();
}

CAcScrGeneratorImpl::~CAcScrGeneratorImpl() = default;

// The result is null for a null system, a system without a root, or a root whose spec is not an
// outdoor spec. Callers have to test it before use.
const COutDoorSpec* CAcScrGeneratorImpl::OutdoorSpecOf(const CSystem* system)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    return root ? dynamic_cast<const COutDoorSpec*>(root->GetSpec()) : nullptr;
}

// Maps the system type, and for some types the tree or the spec, to the drawer that DrawSystem
// creates. A type that matches no test gives kNone, for which nothing is drawn.
AcDrawerKind CAcScrGeneratorImpl::ChooseDrawer(CSystem* system, int refrigerantCode)
{
    const QString type = system->GetTypeName();
    const COutDoorSpec* spec = OutdoorSpecOf(system);
    if (Is(type, {"K", "WK", "ZV", "N"}))
        return spec && drawing_columns::HasDistributor(*spec) ? AcDrawerKind::kNK : AcDrawerKind::kK;
    if (Is(type, {"Q3", "WQ3", "ZVQ3", "HVN"})) {
        // With refrigerant code 0 a sub controller anywhere below the root decides for the big
        // drawer. With other codes the first main controller or water box in tree order decides,
        // so a water box ahead of a main controller gives kWdv, and neither of them gives kQ3.
        if (refrigerantCode == 0)
            return FirstOfType(system->GetRoot(), kDeviceTypeSubController) ? AcDrawerKind::kBigQ3 : AcDrawerKind::kQ3;
        CDevice* first = FirstOfType(system->GetRoot(), kDeviceTypeMainController | kDeviceTypeWaterBox);
        if (first && first->GetDeviceType() == kDeviceTypeMainController)
            return AcDrawerKind::kBigQ3;
        if (first)
            return AcDrawerKind::kWdv;
        return AcDrawerKind::kQ3;
    }
    if (type == QLatin1String("TU"))
        return AcDrawerKind::kATidra;
    if (Is(type, {"GUHU", "DLV"}))
        return drawing_columns::IsBranchUnitSystem(system) ? AcDrawerKind::kTenzaro : AcDrawerKind::kRacHac;
    if (Is(type, {"LH", "LF"}))
        return AcDrawerKind::kSetsubiVuv;
    if (type.compare(QLatin1String("DOA"), Qt::CaseInsensitive) == 0)
        return AcDrawerKind::kDoas;
    return AcDrawerKind::kNone;
}

// The order matters: AnalyzeProject reads the port tables and ventilation units and writes into
// the per-system vectors, so all of these are prepared before it. The layers are made before any
// drawing step selects one of them.
void CAcScrGeneratorImpl::EnterProject(CProject* p)
{
    project = p;
    int feet = 0;
    feetUnits = QuorApp() && QuorApp()->GetUnitFeet(&feet) && feet != 0 ? -1 : 0;
    // These vectors are indexed by system in AnalyzeProject, so they get one zero per system. The
    // lower bound of 0 keeps a negative count from turning into a huge size_t.
    for (auto* list : {&mainLastPort, &mainReserve, &mainLastIndex, &mainPortCount, &sub1LastPort, &sub1Reserve,
                       &sub1LastIndex, &sub1BranchCount})
        list->assign(size_t(std::max(0, p->GetSystemCount())), 0);
    uniqueGroups.clear();
    supplyCounter = 0;
    ventilationUnits.Fill(p);
    BuildPortTables(p);
    AnalyzeProject(p);
    CollectParts(p);
    AddSheetOpening(autocadVersion);
    AddStyle(kStyleYourfont, 1.0, 0);
    AddStyle(kStyleRomans, 1.0, 0);
    AddColor(5);
    AddLinetype(kLinetypeContinuous);
    AddMakeLayer(kLayerCooling);
    AddMakeLayer(kLayerControl);
    AddMakeLayer(kLayerElectricity);
    AddMakeLayer(kLayerEarth);
    if (replaceSymbolChoice == 0)
        AddMakeLayer(kLayerDifferentDiameter);
    AddSetLayer(1);
}

void CAcScrGeneratorImpl::EnterSystem(CSystem* system)
{
    currentSystem = system;
    indoorFlags[0] = indoorFlags[1] = indoorFlags[2] = 0;
    outdoorCode = drawing_columns::PageCode(system);
    anchors = TransmissionAnchors();
    system->Recalculate(nullptr, 0);
    const CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
    // Without project properties refrigerant code 3 is assumed, the same default DrawPipingNotes
    // uses.
    const AcDrawerKind kind = ChooseDrawer(system, property ? property->m_refrigerant : 3);
    // With a single distribution pipe and three or four units, the connection gets a fixed
    // distance from the origin in place of the measured one: an origin of 100 gives 125 for three
    // units and 149 for four. This has to happen before VisitOutdoor reads connectionX and moves
    // systemIndex on.
    if (kind == AcDrawerKind::kK && system->HasSingleDistributionPipe()) {
        const int n = system->CountIndoorUnits();
        const size_t i = size_t(systemIndex);
        if (i < connectionX.size() && i < systemOriginX.size() && (n == 3 || n == 4))
            connectionX[i] = systemOriginX[i] + (n == 3 ? 25 : 49);
    }
    // Marks the indoor units that a ventilation unit of the same system refers to. The flags
    // follow the order of CollectSystemIndoorUnits, one per unit, and are set before the drawer
    // runs.
    if (kind == AcDrawerKind::kATidra) {
        std::vector<CIndoorDevice*> units;
        CollectSystemIndoorUnits(system, units);
        interlockFlags.assign(units.size(), 0);
        const int s = project ? project->IndexOfSystem(system) : -1;
        for (size_t k = 0; k < units.size(); ++k)
            for (int j = 0, n = ventilationUnits.CountOfSystem(s); j < n; ++j)
                if (ventilationUnits.GetNthOfSystem(s, j)->m_device == units[k])
                    interlockFlags[k] = 1;
    }
    DrawSystem(kind, system);
}

void CAcScrGeneratorImpl::LeaveSystem(CSystem* system)
{
    // These three types get none of the lanes and attached units below.
    if (Is(system->GetTypeName(), {"GUHU", "TU", "DLV"}))
        return;
    DrawKaGroupLanes(system);
    DrawVxcUnits(system);
    DrawDcmcUnits(system);
    DrawVentilationUnits(system);
}

// The wiring and labels come first because FinishPage packs what has been drawn so far into one
// block and scales it. The piping list and the title come after it, so they keep their own size
// whatever the page width.
void CAcScrGeneratorImpl::LeaveProject(CProject* p)
{
    if (!ventilationPage) {
        DrawAllVxcUnits(p);
        DrawAllDcmcUnits(p);
    }
    DrawSystemControllers(p);
    DrawGroupWiring(p);
    NumberGroupUnits(p);
    DrawAddressLabels(p);
    DrawGroupLabels(p);
    DrawSpanLabels(p, 1);
    DrawSpanLabels(p, 0);
    FinishPage();
    DrawPipingList(p);
    DrawTitle(p);
    AddRedraw();
}

void CAcScrGeneratorImpl::FinishPage()
{
    // The width is changed in place, so a second call on the same page would widen it again. The
    // smallest width AnalyzeProject sets for a narrow page, 420, becomes 450 here, which gives a
    // scale of 345 / 390, about 0.885.
    pageWidth += 30;
    AddZoomAll();
    AddBlockBox(QStringLiteral("tmp"), pageWidth);
    const double s = pageWidth > 420 ? 345.0 / (pageWidth - 60) : 1.0;
    AddScaledInsert(QStringLiteral("tmp"), s);
    AddZoomAll();
}

// The symbols of the indoor units come with the unit drawings; their visits
// keep the unit positions the drawings address.
namespace {

// Outdoor codes drawn as two modules side by side. VisitOutdoor uses this list and the next to
// choose the row, the extra power symbols, the module names and the offset of the control line. No
// code is in both lists.
const std::initializer_list<int> kTwoModule = {13,  52,  53,  62,  79,  84,  132, 137, 139, 142, 147,
                                               179, 184, 187, 192, 232, 279, 281, 302, 305, 315};
const std::initializer_list<int> kThreeModule = {63, 85, 133, 143, 185, 188, 193, 233, 303, 306};

// Codes 178 and 179 qualify only when the model name contains "KMU"; the codes in the list qualify
// whatever the model.
bool IsS62(const QString& model, int code)
{
    return InList(code, {186, 187, 188, 278, 279, 304, 305, 306, 314, 315})
           || ((code == 178 || code == 179) && model.contains(QLatin1String("KMU")));
}

} // namespace

QString CAcScrGeneratorImpl::GetSwitchNoteOff(const QString& model, int code, int mode)
{
    // Mode 3 is tested first because its switch works the other way round: off is shown as ON
    // here, and on is shown as OFF in GetSwitchNoteOn. Code 77 in mode 3 therefore gets the 3-7
    // note, and in mode 1 the 7-3 note.
    if (mode == 3)
        return QStringLiteral("DIP SWITCH 3-7 ON");
    if (IsS62(model, code))
        return QStringLiteral("DIP SWITCH 6-2 OFF");
    if (code == 77)
        return QStringLiteral("DIP SWITCH 7-3 OFF");
    if (code == 280 || code == 281)
        return QStringLiteral("SWITCH No.929 ON,No.935 OFF");
    return QStringLiteral("DIP SWITCH 3-7 OFF");
}

// Counterpart of GetSwitchNoteOff for a unit whose heating mode is set. Codes 280 and 281 need the
// mode as well, since modes 4 and 1 differ in the position of the second switch.
QString CAcScrGeneratorImpl::GetSwitchNoteOn(const QString& model, int code, int mode)
{
    if (mode == 3)
        return QStringLiteral("DIP SWITCH 3-7 OFF");
    if (IsS62(model, code))
        return QStringLiteral("DIP SWITCH 6-2 ON");
    if (code == 77)
        return QStringLiteral("DIP SWITCH 7-3 ON");
    if ((code == 280 || code == 281) && mode == 4)
        return QStringLiteral("SWITCH No.929 OFF,No.935 OFF");
    if ((code == 280 || code == 281) && mode == 1)
        return QStringLiteral("SWITCH No.929 OFF,No.935 ON");
    return QStringLiteral("DIP SWITCH 3-7 ON");
}

// An empty result means no second line; VisitOutdoor tests for that before it writes the text.
QString CAcScrGeneratorImpl::GetStandardModeNote(const QString&, int code, int)
{
    return code == 280 || code == 281 ? QStringLiteral("for Standard mode") : QString();
}

// First half of a phrase that GetModeNameNote completes on the line below: mode 4 reads "for
// Intelligent" and then "heat mode", mode 2 "for COP" and then "priority mode". The two switches
// have to keep the same cases.
QString CAcScrGeneratorImpl::GetModeNote(const QString&, int, int mode)
{
    switch (mode) {
    case 1:
    case 3: return QStringLiteral("for High heating");
    case 4: return QStringLiteral("for Intelligent");
    case 2: return QStringLiteral("for COP");
    default: return {};
    }
}

QString CAcScrGeneratorImpl::GetModeNameNote(const QString&, int, int mode)
{
    switch (mode) {
    case 1:
    case 3: return QStringLiteral("performance mode");
    case 4: return QStringLiteral("heat mode");
    case 2: return QStringLiteral("priority mode");
    default: return {};
    }
}

// Draws the outdoor unit at the connection point of the current system: the symbol in layers,
// switch notes, power symbols, names and the line of the system controllers. It starts a new count
// of indoor units and ends by moving systemIndex to the next system.
void CAcScrGeneratorImpl::VisitOutdoor(CDevice* device)
{
    unitIndex = 0;
    const auto* spec = dynamic_cast<const COutDoorSpec*>(device->GetSpec());
    const auto* attribute = dynamic_cast<const COutDoorAttribute*>(device->Attribute());
    // A device that knows no system is taken to belong to the one EnterSystem stored.
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    const int code = outdoorCode;
    QString name = spec ? drawing_columns::BlockName(*spec) : QString();
    // This suffix goes in before the part suffixes, so a block named X is inserted as XNB_4, XNB_3
    // and so on.
    if (system && system->HasSingleDistributionPipe() == 1)
        name += QStringLiteral("NB");
    // Requires that AnalyzeProject has measured this system. The negative test comes first because
    // the cast to size_t would hide the sign.
    if (systemIndex < 0 || size_t(systemIndex) >= connectionX.size())
        throw CInvalidArgException(QStringLiteral("system index"));
    const double xo = connectionX[size_t(systemIndex)];
    const bool two = InList(code, kTwoModule), three = InList(code, kThreeModule);
    // Units of two or three modules, and four further codes, stand on a different row from the
    // other units. The later offsets are relative to yo and follow it.
    const double yo = two || three || InList(code, {121, 123, 126, 128}) ? kLayout193 : kOutdoorRowY;
    const QString model = spec ? spec->GetModelName() : QString();

    // The symbol in its layered parts.
    const struct {
        int layer;
        const char* part;
    } parts[] = {{kLayerEarth, "_4"}, {kLayerElectricity, "_3"}, {kLayerControl, "_2"}, {kLayerCooling, "_1"}};
    // The parts go onto their own layers, so that earth, electricity, control and cooling can be
    // handled apart in the drawing. The base part follows on layer 1.
    for (const auto& part : parts) {
        AddSetLayer(part.layer);
        AddInsert(xo, yo, name + QLatin1String(part.part));
    }
    AddSetLayer(1);
    const bool gly = spec && drawing_columns::HasGlycolOption(*spec) && attribute && attribute->m_nBrine != 0;
    // Exactly one base part is inserted. The glycol variant needs both an outdoor spec that offers
    // it and an attribute with brine set, and it takes precedence over the model test below.
    if (gly)
        AddInsert(xo, yo, name + QStringLiteral("_GLY_0"));
    else if (InList(code, {141, 142, 143, 146, 147}) && (model.contains(QLatin1String("ZKMU")) || model.contains(QLatin1String("ZSKMU"))))
        AddInsert(xo, yo, name + QStringLiteral("_LT_0"));
    else
        AddInsert(xo, yo, name + QStringLiteral("_0"));

    if ((two || three) && !InList(code, {13, 52, 53, 232}) && project) {
        // The object is not used by name and acts through its lifetime, so it has to be declared
        // before GetSystemCount is read and live until after it.
        CAllSystemsInView all(project);
        if (hasCentralControlLine || project->GetSystemCount() > 1) {
            AddSetLayer(kLayerControl);
            AddInsert(xo, yo, name + QStringLiteral("_C"));
            AddSetLayer(1);
        }
    }

    const int settingMode = spec ? drawing_columns::SettingMode(*spec) : 0;
    if (settingMode != 0) {
        widthFactor = 0.5;
        const int operation = attribute ? attribute->m_nHeatingMode : 0;
        if (operation != 0) {
            // Setting mode 4 leaves the choice to the heating mode stored on the unit; another
            // setting mode fixes the notes itself. With setting 4 and heating mode 2 the notes are
            // those of mode 2, with setting 1 and heating mode 2 those of mode 1.
            const int m = settingMode == 4 ? operation : settingMode;
            AddText(xo + 14, yo + 17, 2, GetSwitchNoteOn(model, code, m));
            AddText(xo + 14, yo + 14, 2, GetModeNote(model, code, m));
            AddText(xo + 14, yo + 11, 2, GetModeNameNote(model, code, m));
        } else {
            AddText(xo + 14, yo + 17, 2, GetSwitchNoteOff(model, code, settingMode));
            const QString standard = GetStandardModeNote(model, code, settingMode);
            if (!standard.isEmpty())
                AddText(xo + 14, yo + 14, 2, standard);
        }
    }

    AddSetLayer(kLayerElectricity);
    const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
    AddInsert(xo - 6, 250, power);
    // The modules stand 24 apart to the left of the connection, so the second one gets its power
    // symbol at xo - 30 and a third at xo - 54. The symbol at xo - 6 is common to all units.
    if (two) {
        AddInsert(xo - 30, yo + 27, power);
    } else if (three) {
        AddInsert(xo - 30, yo + 37.5, power);
        AddInsert(xo - 54, yo + 27, power);
    }

    AddSetLayer(1);
    double h = 0, w = 0;
    SelectTextSize(6, 6, &h, &w);
    QString head, tail;
    SplitAtHyphen(model + (attribute && attribute->m_bSeacoast ? QStringLiteral("-BS") : QString()), &head, &tail);
    AddText(xo - 4, 250 - h, h, head);
    AddText(xo - 4, 250 - 2 * h - 1, h, tail);
    // Codes 122 and 127 get two pairs of module names although they are not in kTwoModule; for the
    // row and the power symbols they count as single units.
    if (InList(code, kTwoModule) || code == 122 || code == 127) {
        widthFactor = 2.0 / 3.0;
        QString h1, t1, h2, t2;
        SplitOutdoorModelNames(device, &h1, &t1, &h2, &t2);
        AddText(xo - 34, yo + 17, 3, h1);
        AddText(xo - 34, yo + 13, 3, t1);
        AddText(xo - 10, yo + 17, 3, h2);
        AddText(xo - 10, yo + 13, 3, t2);
    } else if (three) {
        widthFactor = 2.0 / 3.0;
        QString n[6];
        SplitOutdoorModelNames3(device, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
        const double xs[3] = {xo - 58, xo - 34, xo - 10};
        // The six texts come as a head and a tail per module, so module k uses entries 2k and 2k +
        // 1. Module 1, for example, writes entries 2 and 3 at xo - 34.
        for (int k = 0; k < 3; ++k) {
            AddText(xs[k], yo + 17, 3, n[2 * k]);
            AddText(xs[k], yo + 13, 3, n[2 * k + 1]);
        }
    }
    // The style takes over the widthFactor that the steps above have left, which is 2/3 after the
    // module names.
    AddStyle(kStyleYourfont, widthFactor, 0);
    AddText(xo - 4, 252, 3, attribute ? attribute->GetRefText() : QString());
    AddText(xo - 4, 257, 3, system ? system->GetName() : QString());
    AddStyle(kStyleRomans, widthFactor, 0);

    AddSetLayer(kLayerControl);
    CAcSysConWithOutDoorParser parser;
    parser.Parse(device);
    // Distance from the connection to the control line, chosen so that the line clears the
    // modules: 40 for two, 64 for three, 55 for codes 122 and 127, otherwise 16.
    const double u = two ? 40 : three ? 64 : (code == 122 || code == 127) ? 55 : 16;
    int drawn = 0;
    for (CSystemController* c : parser.m_controllers) {
        // The parser can return controllers that do not belong to this unit's system. They are
        // passed over without using up a position, so the symbols stay stacked without gaps at yo
        // + 3, yo + 14 and yo + 25.
        if (!IsSystemControllerOfSystem(project, c, device))
            continue;
        CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
        const CSystemControllerSpec* cs = catalogue && c ? catalogue->FindSystemControllerSpec(c->GetModelName()) : nullptr;
        AddInsert(xo - u, yo + 3 + 11 * drawn, cs ? drawing_columns::OutdoorLineSymbol(*cs) : QString());
        ++drawn;
    }
    // Two circles of different radius mark a point where a symbol joins the running line.
    auto mark = [&](double y) {
        AddCircle(xo - u, y, 0.25);
        AddCircle(xo - u, y, 0.5);
    };
    // The line runs from below the unit up to the topmost symbol. Symbols it passes get a mark and
    // the one at its end does not: with three symbols it ends at yo + 25 and marks yo + 14 and yo
    // + 3.
    if (drawn == 3) {
        AddLine(xo - u, yo - 1.5, xo - u, yo + 25);
        mark(yo + 14);
        mark(yo + 3);
    } else if (drawn == 2) {
        AddLine(xo - u, yo - 1.5, xo - u, yo + 14);
        mark(yo + 3);
    } else if (drawn == 1) {
        AddLine(xo - u, yo - 1.5, xo - u, yo + 3);
    }
    if (!parser.m_controllers.empty()) {
        const QString end = InList(code, {79, 137, 139, 147, 179, 279, 281, 315}) ? QStringLiteral("FP-OGLINE5")
                            : (code == 122 || code == 127)                      ? QStringLiteral("FP-OGLINE3")
                                                                                : QStringLiteral("FP-OGLINE1");
        // The end symbol sits at the outermost module on the left, the same x as that module's
        // power symbol.
        AddInsert(two ? xo - 30 : three ? xo - 54 : xo - 6, yo, end);
    }
    AddSetLayer(1);
    // From here on the indoor visits of this system find it at systemIndex - 1.
    ++systemIndex;
}



// Does the work of VisitOutdoor for the packaged sets: it draws at the connection, advances
// systemIndex and restarts unitIndex. When the index has no connection it falls back to x = 0 and
// does not throw.
void CAcScrGeneratorImpl::VisitSetsubiVuvOutdoor(CDevice* device)
{
    AddSetLayer(kLayerElectricity);
    const double x = size_t(systemIndex) < connectionX.size() ? connectionX[size_t(systemIndex)] : 0.0;
    const QString name = GetSymbolText(device);
    AddInsert(x - 6, kOutdoorRowY + 50, name);
    const COutDoorSpec* spec = dynamic_cast<const COutDoorSpec*>(device->GetSpec());
    // A spec with a distributor gets a second copy of the symbol, 24 to the left and 23 lower.
    if (spec && drawing_columns::HasDistributor(*spec))
        AddInsert(x - 30, kOutdoorRowY + 27, name);
    AddSetLayer(1);
    ++systemIndex;
    unitIndex = 0;
}

void CAcScrGeneratorImpl::VisitSetsubiVuvIndoor(CDevice* device)
{
    // The outdoor visit has already advanced systemIndex, so the system being drawn is one behind.
    // An indoor visit before any outdoor visit gives a negative index and throws.
    const int i = systemIndex - 1;
    if (i < 0 || i >= int(systemOriginX.size()))
        throw CInvalidArgException(QStringLiteral("system index"));
    const double x = systemOriginX[size_t(i)];
    AddSetLayer(kLayerElectricity);
    const QString name = GetSymbolText(device);
    AddLinetype(kLinetypeContinuous);
    AddColor(7);
    AddLine(x, kUnitSymbolY, x + 3, kUnitSymbolY);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    AddInsert(x, kUnitSymbolY, name);
    CSystem* s = device->GetSystem();
    const int k = project && s ? project->IndexOfSystem(s) : -1;
    // The control wire is drawn for type LF only, and only when the system has other units to
    // connect to.
    if (s && s->GetTypeName().compare(QLatin1String("LF"), Qt::CaseInsensitive) == 0
        && (CountSystemDcmcs(s) > 0 || ventilationUnits.CountOfSystem(k) > 0)) {
        AddSetLayer(kLayerControl);
        AddLine(x + kWireOffset, kUnitRowY, x + kWireOffset, kControlLineY);
    }
    AddSetLayer(1);
    ++unitIndex;
}

void CAcScrGeneratorImpl::VisitAerwynUnits(CProject* p)
{
    DrawAerwynPage(p);
}

// Fills portTables with one table for each Q3-family system, keyed by system index; for other
// systems the lookup in AnalyzeProject finds none. It then works out whether the page needs a
// central control line, which VisitOutdoor reads.
void CAcScrGeneratorImpl::BuildPortTables(CProject* p)
{
    if (!ventilationPage) {
        for (int i = 0, n = p->GetSystemCount(); i < n; ++i) {
            CSystem* s = p->GetSystem(i);
            if (!IsQ3FamilySeries(s->GetTypeName()))
                continue;
            auto table = std::make_unique<CDVControllerArray>();
            CQ3Parser().Parse(s, *table);
            portTables[i] = std::move(table);
        }
    }
    hasCentralControlLine = 0;
    bool central = false;
    for (const CSystemController* c : p->m_systemControllers)
        central = central || c->m_nConnection == 2;
    // The last three conditions below are about supplied units and count only while the project's
    // "not used" flag is clear. A controller on connection 2 or the project's own controller is
    // enough without it.
    const bool used = p->m_powerSupplyNotUsed == 0;
    if (central || p->GetOwnController() || (p->CountVxcsOnFirstConnection() > 0 && used)
        || (p->CountNetworkDcmcs() > 0 && used) || (p->IsPowerSupplyUnitApplicable() && used))
        hasCentralControlLine = 1;
    if (!ventilationPage)
        CollectEarlierPageGroups(p, uniqueGroups);
}

// Takes x as the left edge of the free space, moves it past the system and returns the x of the
// first indoor unit. It appends one connection point per call while the caller appends the
// returned origin, which keeps both vectors aligned by system. The argument a is the largest port
// or branch count and widens some layouts.
double CAcScrGeneratorImpl::MeasureSystemWidth(CSystem* system, double& x, int a, CSystem* lineBreak)
{
    const double p = kUnitPitch;
    const int n = system->CountIndoorUnits();
    const QString type = system->GetTypeName();
    const COutDoorSpec* spec = OutdoorSpecOf(system);
    const int code = drawing_columns::PageCode(system);
    const bool distributor = spec && drawing_columns::HasDistributor(*spec);
    double r = 0, c = 0, e = 0;
    // Lays n units out in a row, with the connection at the middle of the row. From x = 100 with n
    // = 4 and pitch p the origin is 122, the end is 112 + 4p and the connection is 117 + 2p.
    auto span = [&](double extra = 0) {
        r = x + 22 + extra;
        e = r + n * p - 10;
        x = e;
        c = r + (e - r) / 2;
    };
    // Two units keep the connection in the middle and add 5 to the width; three or more move it 8
    // to the right. One unit or none takes fixed values: x = 100 gives origin 126, connection 135
    // and a next x of 165.
    auto kFamily = [&]() {
        if (n >= 2) {
            span();
            if (n == 2)
                x = e + 5;
            else
                c += 8;
        } else {
            r = x + 26;
            c = x + 35;
            x += 65;
        }
    };
    if (Is(type, {"K", "WK", "ZV"}, Qt::CaseInsensitive)) {
        if (!distributor) {
            kFamily();
        } else if (n >= 4) {
            span();
            c += 10;
        } else {
            c = x + 83;
            // Fewer units start further to the right, while the connection and the width of 110
            // stay fixed: one unit starts at x + 36, two at x + 30 and three at x + 16.
            r = n == 1 ? x + 36 : x + 58 - 14 * n;
            x += 110;
        }
    } else if (IsQ3FamilySeries(type)) {
        r = x + 22;
        if (n >= 4) {
            span();
            c += 3;
        } else if (InList(code, {58, 78, 91, 121, 122, 123, 136, 138, 146, 158, 178, 200, 278, 280, 314}) && a > 16) {
            c = x + 48;
            x += 117;
        } else if (InList(code, {79, 137, 139, 147, 179, 279, 281, 315})) {
            c = x + 83;
            r = n == 1 ? x + 36 : x + 58 - 14 * n;
            x += 110;
        } else {
            c = x + 48;
            // The base of 102 grows by 35 for three units and by 15 from six ports on: three units
            // with a = 8 take 152, two units with a = 4 take 102.
            x += 80 + (n == 3 ? 35 : 0) + (a >= 6 ? 15 : 0) + 22;
        }
    } else if (type == QLatin1String("N")) {
        kFamily();
    } else if (code == 25 && spec && drawing_columns::FeedsBranchUnits(*spec)) {
        // The extra room goes in front of the origin and grows with the number of units. Starting
        // at x = 100 with three units and a = 0, x becomes 104, the origin 126, the connection 152
        // and the next x 241.
        x += 2 * n - 2;
        r = x + 22;
        if (n >= 4) {
            span();
            c += 3;
        } else {
            c = x + 48;
            x += 80 + (n == 3 ? 35 : 0) + (a >= 6 ? 15 : 0) + 22;
        }
    } else if (code == 25) {
        if (n < 2) {
            // The system at which the control line breaks gets 30 more on its left.
            if (system == lineBreak && type.compare(QLatin1String("GUHU"), Qt::CaseInsensitive) == 0)
                x += 30;
            r = x + 26;
            c = x + 35;
            x += 65;
        } else {
            r = x + 22 + (n >= 5 ? 10 : 0);
            e = r + n * p - 10;
            c = r + (e - r) / 2 + (n == 2 ? 0 : 8);
            x = e + 10;
        }
    } else if (code == 23 || code == 11) {
        // 11 is placed as 23, as every other drawing routine pairs them.
        if (n >= 2) {
            // Starts from the common span and then widens by a fixed amount that shrinks as the
            // units increase: 45 for two, 35 for three and 10 from four on.
            span();
            if (n == 2) {
                c -= 1;
                x = e + 45;
            } else if (n == 3) {
                c -= 2;
                x = e + 35;
            } else {
                c -= 2;
                x = e + 10;
            }
        } else {
            if (system == lineBreak && spec && drawing_columns::ClassText(*spec).compare(QLatin1String("RAC"), Qt::CaseInsensitive) == 0)
                x += 30;
            r = x + 31;
            c = x + 38;
            x += 85;
        }
    } else if (code == 28) {
        r = x + 35;
        CPackagedUnitCatalogue* sets = GetPackagedUnitCatalogue();
        const CSetsubiVuvSpec* set = sets && spec ? sets->FindByModel(spec->GetModelName()) : nullptr;
        if (set && drawing_columns::SetLayout(*set) == 3)
            r += 20;
        // The size value gives the set's connection and width; a record
        // without one keeps connection 0 and takes no room.
        static const struct {
            double connection, width;
        } kSizes[] = {{9, 35}, {33, 75}, {52, 105}, {67, 135}, {77, 155}};
        // The value counts from 1 and the table from 0: size 3 puts the connection 52 and the next
        // free x 105 to the right of the origin.
        const int k = spec ? drawing_columns::SizeValue(*spec) : 0;
        if (k >= 1 && k <= 5) {
            c = r + kSizes[k - 1].connection;
            x = r + kSizes[k - 1].width;
        }
    } else if (code == 31 || code == 311 || code == 312) {
        // The outdoor-air records carry 311 (VMK) and 312 (VMQ); both are
        // placed as 31, as 11 is placed as 23.
        const bool vmk = spec && spec->GetSeries().compare(QLatin1String("VMK"), Qt::CaseInsensitive) == 0;
        if (vmk) {
            r = x + 26;
            c = x + 35;
            x += 65;
        } else {
            r = x + 22;
            c = x + 48;
            x += 117;
        }
    } else {
        // Any other code is laid out as a heat-pump span, so that every
        // system keeps one origin and one connection.
        kFamily();
    }
    // The single exit of the layout branches, so each call adds exactly one entry and the index
    // still matches the system.
    connectionX.push_back(c);
    return r;
}

bool CAcScrGeneratorImpl::IsLastPageOfSystems(const CProject* p)
{
    return AcNetworkPages::IsLastPageOfSystems(p);
}

// Gives each system its origin, connection and room and sets pageWidth. After the basic width from
// MeasureSystemWidth, x is moved on for reserved ports, ventilation units and other attached
// units, in the order in which they are drawn beside the system.
void CAcScrGeneratorImpl::AnalyzeProject(CProject* p)
{
    const double pitch = kUnitPitch;
    // A ventilation page has no systems to measure. Its width comes from the counted units alone,
    // and the function returns without adding origins or connections.
    if (ventilationPage) {
        int v = 0;
        for (const CAerwyn* a : p->m_aerwyns)
            v += a->HasGroupName() && a->m_nConnection != 0;
        double w = v * pitch + kLeftMargin + 32;
        if (!p->m_dcmcs.empty())
            w += double(p->m_dcmcs.size()) * pitch + 2;
        pageWidth = w < 350 ? 420 : w + kLeftMargin + 20;
        return;
    }
    double x = kLeftMargin + 2;
    CACPowerSupplyParser parser;
    parser.CountControlLineSupplies(p);
    CSystem* lineBreak = parser.m_lineBreakSystem;
    const size_t firstEntry = systemOriginX.size();
    for (int i = 0, count = p->GetSystemCount(); i < count; ++i) {
        CSystem* s = p->GetSystem(i);
        const int n = s->CountIndoorUnits();
        // Becomes the largest port number among the system's units, or the number of controller
        // branches if that is higher. A table shorter than the unit count is read only as far as
        // it goes.
        int a = 0;
        auto it = portTables.find(i);
        CDVControllerArray* table = it != portTables.end() ? it->second.get() : nullptr;
        if (table)
            for (int k = 0; k < n && k < int(table->size()); ++k)
                a = std::max(a, (*table)[size_t(k)]);
        a = std::max(a, GetControllerBranchCount(s->GetRoot()));
        const double origin = MeasureSystemWidth(s, x, a, lineBreak);
        systemOriginX.push_back(origin);
        const COutDoorSpec* spec = OutdoorSpecOf(s);
        const int code = drawing_columns::PageCode(s);
        bool reserve = false;
        // For these codes spare slots are considered only when the first controller has a sub
        // controller below it. The codes in the long list further down ask for them without
        // looking at the tree.
        if (InList(code, {3, 103, 104})) {
            CDevice* c = FirstOfType(s->GetRoot(), kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController);
            reserve = c && FirstOfType(c, kDeviceTypeSubController);
        } else if (code == 25 && spec && drawing_columns::FeedsBranchUnits(*spec)) {
            const CDeviceArray& ch = Children(s->GetRoot());
            CDevice* c0 = ch.empty() ? nullptr : ch.front();
            // Branches with fewer than three units are padded to three slots. A joint is looked
            // through, and its first two branches are padded separately: branches with 1 and 3
            // units add two pitches and none. DrawGroupLabels repeats the shift for the first
            // branch.
            if (c0 && c0->GetDeviceType() == kDeviceTypeJoint) {
                const CDeviceArray& jc = Children(c0);
                for (size_t k = 0; k < 2 && k < jc.size(); ++k)
                    if (jc[k] && 3 - jc[k]->CountIndoorUnits() > 0)
                        x += (3 - jc[k]->CountIndoorUnits()) * pitch;
            } else if (c0 && 3 - c0->CountIndoorUnits() > 0) {
                x += (3 - c0->CountIndoorUnits()) * pitch;
            }
        } else if (InList(code, {58, 78, 79, 91, 121, 122, 123, 136, 137, 138, 139, 146, 147, 158, 178, 179, 200, 278,
                                 279, 280, 281, 314, 315})) {
            reserve = true;
        }
        // Ports up to 16 are taken as those of the main controller and up to 32 as those of the
        // first sub controller, so there is nothing to reserve while the highest port is 16 or
        // less. The size test is what makes T[n - 1] valid.
        if (reserve && table && table->GetMaxValue() > 16 && n > 0 && n <= int(table->size())) {
            const CDVControllerArray& T = *table;
            const size_t ii = size_t(i);
            int w = -1;
            // Searches backwards for the last unit still on a port up to 16. Ports 3, 9, 18, 35
            // give w = 1, a last main port of 9 and an index of 2, which is the number of units
            // before the change.
            if (T[size_t(n - 1)] > 16) {
                for (int k = n - 1; k >= 0; --k)
                    if (T[size_t(k)] <= 16) {
                        w = k;
                        break;
                    }
                if (w >= 0)
                    mainLastPort[ii] = T[size_t(w)];
            }
            if (mainLastPort[ii] > 0) {
                mainLastIndex[ii] = w + 1;
                const CDeviceArray& ch = Children(s->GetRoot());
                CDevice* main = ch.empty() ? nullptr : ch.front();
                bool stop = false;
                const int u = CountUnitsUntilSub(main, stop);
                const int P = PortCountOf(main);
                // The target number of slots grows with the controller: 3 for 8 ports, 4 for 10 or
                // 13, 5 for 16. What the units do not fill becomes spare room, so 16 ports with 3
                // units reserve 2. A negative difference is stored but does not narrow the page.
                if (P == 8)
                    mainReserve[ii] = 3 - u;
                else if (P == 10 || P == 13)
                    mainReserve[ii] = 4 - u;
                else if (P == 16)
                    mainReserve[ii] = 5 - u;
                if (mainReserve[ii] > 0)
                    x += mainReserve[ii] * pitch;
                mainPortCount[ii] = P;
            }
            // The same search for the limit of 32. Ports 3, 9, 18, 35 stop at the third unit,
            // giving a last port of 18 and an index of 3.
            if (T[size_t(n - 1)] > 32) {
                for (int k = n - 1; k >= 0; --k)
                    if (T[size_t(k)] <= 32) {
                        w = k;
                        break;
                    }
                if (w >= 0)
                    sub1LastPort[ii] = T[size_t(w)];
            }
            std::vector<CDevice*> subs;
            CollectSubs(s->GetRoot(), subs);
            if (sub1LastPort[ii] > 0 && !subs.empty()) {
                sub1LastIndex[ii] = w + 1;
                // The first sub controller counts everything below it, with targets of 2, 3 and 5
                // slots for 4, 8 and 16 branches. Other branch counts leave the reserve at 0.
                const int u = CountAllUnits(subs.front());
                const int m = int(Children(subs.front()).size());
                if (m == 4)
                    sub1Reserve[ii] = 2 - u;
                else if (m == 8)
                    sub1Reserve[ii] = 3 - u;
                else if (m == 16)
                    sub1Reserve[ii] = 5 - u;
                sub1BranchCount[ii] = m;
                if (sub1Reserve[ii] > 0)
                    x += sub1Reserve[ii] * pitch;
            }
            if (T[size_t(n - 1)] > 16 && !subs.empty()) {
                bool stop = false;
                const int u = CountUnitsUntilSub(subs.back(), stop);
                const int P = PortCountOf(subs.back());
                // The last sub controller has one slot more than the first at the same size, and
                // ventilation units use up spare slots too: 8 ports with 2 units and 1 ventilation
                // unit leave 4 - 2 - 1 = 1. The -1 marks a size without a reserve.
                const int base = P == 4 ? 3 : P == 8 ? 4 : P == 16 ? 6 : -1;
                if (base >= 0) {
                    const int k = base - u - ventilationUnits.CountOfSystem(p->IndexOfSystem(s));
                    if (k > 0)
                        x += k * pitch;
                }
            }
        }
        if (code != 11) {
            const int v = ventilationUnits.CountOfSystem(p->IndexOfSystem(s));
            if (v > 0) {
                // Code 28 has a fixed width from its size table, so ventilation units widen it
                // only when they no longer fit. For other codes except 11 they add one pitch each.
                if (code == 28)
                    x = std::max(x, origin + (v + n + 1) * pitch);
                else
                    x += v * pitch;
            }
        }
        x += double(p->CollectSystemVxcs(s).size()) * pitch;
        if (!p->m_dcmcs.empty())
            x += CountSystemDcmcs(s) * pitch;
        x += CountDoubleWidth(s) * pitch;
    }
    // On the last page of systems the system controllers get a slot of their own.
    if (IsLastPageOfSystems(p)) {
        x += 22;
        // The extra entry stands one place after the last system and has the same x in both
        // vectors, so that they stay equally long.
        systemOriginX.push_back(x);
        connectionX.push_back(x);
        x += p->CountVxcsOnFirstConnection() * pitch + p->CountNetworkDcmcs() * pitch;
    }
    // Content narrower than 350 is centred on a page of the fixed width 420: a width of 300 is
    // moved 25 to the right. Wider content starts at the margin and stretches the page, which
    // FinishPage scales down later.
    const double w = x + 5 - kLeftMargin;
    if (w < 350) {
        const double shift = (350 - w) / 2;
        for (size_t k = firstEntry; k < systemOriginX.size(); ++k)
            systemOriginX[k] += shift;
        for (double& c : connectionX)
            c += shift;
        pageWidth = 420;
    } else {
        pageWidth = w + kLeftMargin + 20;
    }
}

// A new drawer is made per system, so nothing in it carries over to the next one; what has to last
// is kept in this generator, which the drawer receives. kNone creates no drawer and the system is
// passed over.
void CAcScrGeneratorImpl::DrawSystem(AcDrawerKind kind, CSystem* system)
{
    std::unique_ptr<CAcScrDrawer> drawer;
    switch (kind) {
    case AcDrawerKind::kK: drawer = std::make_unique<CAcScrKDrawer>(this); break;
    case AcDrawerKind::kNK: drawer = std::make_unique<CAcScrNKDrawer>(this); break;
    case AcDrawerKind::kQ3: drawer = std::make_unique<CAcScrQ3Drawer>(this); break;
    case AcDrawerKind::kBigQ3: drawer = std::make_unique<CAcScrBIGQ3Drawer>(this); break;
    case AcDrawerKind::kWdv: drawer = std::make_unique<CAcScrWDVDrawer>(this); break;
    case AcDrawerKind::kATidra: drawer = std::make_unique<CAcScrATidraDrawer>(this); break;
    case AcDrawerKind::kTenzaro: drawer = std::make_unique<CAcScrTenzaroDrawer>(this); break;
    case AcDrawerKind::kRacHac: drawer = std::make_unique<CAcScrRacHacDrawer>(this); break;
    case AcDrawerKind::kSetsubiVuv: drawer = std::make_unique<CAcScrSetsubiVuvDrawer>(this); break;
    case AcDrawerKind::kDoas: drawer = std::make_unique<CAcScrDOASDrawer>(this); break;
    default: break;
    }
    if (drawer)
        drawer->Draw(system);
}
void CAcScrGeneratorImpl::DrawAerwynPage(CProject* p)
{
    CAcScrAerwynDrawer drawer(this);
    drawer.Draw(p);
}

void CAcScrGeneratorImpl::CollectParts(CProject* p)
{
    CAcPartsCollector collector;
    collector.replacement = replacePipeListChoice;
    // Method 1 collects on a ventilation page too, while other methods collect only the parts of a
    // page with systems. The view object below has to stay alive during Collect.
    if (pipeListMethod == 1) {
        // The common list numbers the parts of every system alike on every page.
        CAllSystemsInView all(p);
        collector.Collect(p, &pipingList);
    } else if (!ventilationPage) {
        collector.Collect(p, &pipingList);
    }
}

// Writes the texts into the frame of the sheet at fixed positions. Without project properties the
// fields stay blank, but the frame, page number and title block are still drawn.
void CAcScrGeneratorImpl::DrawTitle(CProject* p)
{
    // One offset lowers the remarks and the block at the right together. Without it the rows start
    // at 13.5 and go down in steps of 4 to 1.5; the texts are set 10 above these values.
    const double o = lowerSpanLabels ? 10 : 0;
    const double h = 3.0, w = 2.5;
    const double q1 = 13.5 - o;
    const double rows[4] = {q1, q1 - 1 - h, q1 - 2 * (1 + h), q1 - 3 * (1 + h)};
    const double ya = 4 - o, yb = ya + 7, z = q1 + 14 - h;
    const CProjectProperty* property = p ? p->GetProjectProperty() : nullptr;
    AddStyle(kStyleYourfont, 1.0, 0);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    AddCustomerNames(property ? property->GetCustomerName1() : QString(),
                     property ? property->GetCustomerName2() : QString());
    widthFactor = 0.6;
    AddText(85.5, 270.5, 4.0, property ? property->GetContractNumber() : QString());
    AddStyle(kStyleRomans, 1.0, 0);
    // A project whose pages are not active is shown as page 1 of 1.
    const auto* pages = p && p->m_pagesActive ? dynamic_cast<const CAcDrawingPages*>(p->m_pages) : nullptr;
    const int page = pages ? pages->GetCurrentPage() : 1;
    const int pageCount = pages ? pages->GetPageCount() : 1;
    AddTextBetween(122.5, 270.5, 132.5, 270.5, 4.0, QString::asprintf("%d/%d", page, pageCount));
    widthFactor = 0.7;
    AddText(126.5, z + 1, 3.0, QStringLiteral("REMARKS"));
    AddLinetype(kLinetypeContinuous);
    AddColor(1);
    AddLine(126, z + 3, 126, z - 14);
    AddLine(126, z - 14, 319, z - 14);
    AddLine(319, z - 14, 319, z + 3);
    // The top edge stops at 142 and not at 126, which leaves a gap for the REMARKS heading.
    AddLine(319, z + 3, 142, z + 3);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    widthFactor = w / h;
    AddStyle(kStyleYourfont, 1.0, 0);
    int taken = 0;
    // Six comments compete for four rows. A comment that is empty or not meant for output takes no
    // row, so later ones move up.
    for (int i = 1; i <= 6 && property; ++i) {
        if (i >= 3 && taken >= 4)
            break;
        const QString comment = property->GetComment(i);
        if (property->GetCadOutput(i) && !comment.isEmpty() && taken < 4)
            AddText(143, rows[taken++] + 10, h, comment);
    }
    AddStyle(kStyleRomans, 1.0, 0);
    // Takes the next row the comments have left free and is dropped when they fill all four.
    if (unitNoteFlag && taken < 4)
        AddText(143, rows[taken++] + 10, h,
                QStringLiteral("ROVA units are manufactured by Halverd, and  can be connected to VRFJ."));
    widthFactor = 2.0 / 3.0;
    const QString date = property ? property->GetDate() : QString();
    // Expects eight characters, cut into 4, 2 and 2 and joined with slashes.
    AddText(332, ya + 9, 3.0,
            QStringLiteral("PREPARED ON ") + date.left(4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/')
                + date.right(2));
    AddLinetype(kLinetypeContinuous);
    AddColor(1);
    AddRectangle(324, z - 13, 401, z - 7);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    AddStyle(kStyleYourfont, 1.0, 0);
    const QString intro2 = property ? property->GetIntroducer2() : QString();
    const QString intro1 = property ? property->GetIntroducer1() : QString();
    if (!intro2.isEmpty())
        AddTextBetween(324, yb + 7, 400, yb + 7, 4.0, intro2);
    if (!intro1.isEmpty())
        AddTextBetween(324, yb + 12, 400, yb + 12, 4.0, intro1);
    AddStyle(kStyleRomans, 1.0, 0);
    AddInsert(14.5, 288, ventilationPage ? QStringLiteral("E-TITLE_L") : QStringLiteral("E-TITLE"));
    // EnterProject makes this layer under the same replaceSymbolChoice test, so the two conditions
    // have to change together.
    if (replaceSymbolChoice == 0 && !ventilationPage) {
        AddSetLayer(kLayerDifferentDiameter);
        AddInsert(12, 252.5, QStringLiteral("IKEI"));
        AddSetLayer(1);
    }
}

namespace {

// A nonzero description selects the descriptive text and zero the area name. A null unit, or one
// without an indoor attribute, gives an empty text, which DrawSpanLabels treats like any other
// value.
QString UnitText(CDevice* unit, int description)
{
    const auto* a = unit ? dynamic_cast<const CIndoorAttribute*>(unit->Attribute()) : nullptr;
    if (!a)
        return {};
    return description ? a->Description() : a->AreaName();
}

QString AerwynText(const CAerwyn* a, int description)
{
    if (!a)
        return {};
    return description ? a->GetDescription() : a->m_strReference;
}

// Selects the units labelled on a ventilation page. Both label routines use it and move on one
// pitch per accepted unit, so group labels and spans fall on the same slots.
bool IsTb7Named(const CAerwyn* a)
{
    return a->HasGroupName() && a->m_nConnection == 1;
}

} // namespace

// Writes one group label under each slot. The x positions are worked out again here, so the shifts
// below have to agree with the room AnalyzeProject reserved.
void CAcScrGeneratorImpl::DrawGroupLabels(CProject* p)
{
    widthFactor = 0.6;
    auto label = [this](double x, const CGroup* g) { AddText(x + 19, 72, 2.5, DrawnGroupLabel(g)); };
    if (ventilationPage) {
        double x = kLeftMargin + 32;
        for (const CAerwyn* a : p->m_aerwyns) {
            if (!IsTb7Named(a))
                continue;
            label(x, FindAerwynGroup(p, a));
            x += kUnitPitch;
        }
        return;
    }
    for (int i = 0, n = p->GetSystemCount(); i < n; ++i) {
        CSystem* s = p->GetSystem(i);
        std::vector<CIndoorDevice*> units;
        CollectSystemIndoorUnits(s, units);
        const COutDoorSpec* spec = OutdoorSpecOf(s);
        const int code = drawing_columns::PageCode(s);
        const bool oneLabel = code == 11 || code == 23;
        // Stays -1 unless the branches start at a joint; then it holds the number of units on the
        // first branch. Units from that index on belong to the next branch and skip the unused
        // slots: with c = 1 they move two pitches to the right.
        int c = -1;
        if (drawing_columns::IsBranchUnitSystem(s)) {
            const CDeviceArray& ch = Children(s->GetRoot());
            if (!ch.empty() && ch.front() && ch.front()->GetDeviceType() == kDeviceTypeJoint) {
                const CDeviceArray& jc = Children(ch.front());
                c = !jc.empty() && jc.front() ? jc.front()->CountIndoorUnits() : 0;
            }
        }
        const bool vmq = spec && spec->GetSeries() == QLatin1String("VMQ");
        for (int j = 0; j < int(units.size()); ++j) {
            double x = GetIndoorUnitX(s, i, j);
            if (c >= 0 && j >= c)
                x += kUnitPitch * std::max(3 - c, 0);
            if (vmq)
                x += kUnitPitch;
            CGroup* g = units[size_t(j)]->GetGroup();
            // A double-width unit fills two slots, and its label goes under the second.
            if (IsDoubleWidth(units[size_t(j)]))
                x += kUnitPitch;
            if (g && (!oneLabel || j == 0))
                label(x, g);
        }
    }
    for (int i = 0, n = p->GetSystemCount(); i < n; ++i) {
        CSystem* s = p->GetSystem(i);
        const int code = drawing_columns::PageCode(s);
        // The index one past the last unit gives the first free slot. The ventilation units start
        // after the Vxcs and Dcmcs, which stand between them and the indoor units.
        double x = GetIndoorUnitX(s, i, s->CountIndoorUnits()) + kUnitPitch * double(p->CollectSystemVxcs(s).size())
                   + kUnitPitch * CountSystemDcmcs(s);
        if (code == 11 || code == 23)
            continue;
        const int k = p->IndexOfSystem(s);
        for (int r = 0, m = ventilationUnits.CountOfSystem(k); r < m; ++r) {
            const CAcAerwyn* rec = ventilationUnits.GetNthOfSystem(k, r);
            if (rec->m_unit && rec->m_unit->HasGroupName())
                label(x, FindAerwynGroup(p, rec->m_unit));
            // Outside the test on purpose: a unit without a group name still takes up its slot.
            x += kUnitPitch;
        }
    }
}

// Joins neighbouring units with the same text into one label. It walks through the slots from left
// to right and keeps one open span, which can run on into the next system. LeaveProject calls it
// twice, with flag 1 for descriptions and 0 for area names.
void CAcScrGeneratorImpl::DrawSpanLabels(CProject* p, int flag)
{
    QString current;
    double s = 0, e = 0;
    // Set when something else stands between two units, so that equal texts on both sides are not
    // joined across it.
    bool force = false;
    bool first = true;
    auto close = [&] { DrawSpanLabel(current, s, e, 3.0, 2.4 * 0.75, flag); };
    // A unit at x with text t joins the open span or closes it and opens its own.
    auto step = [&](double x, const QString& t) {
        if (first) {
            s = x - 3;
            first = false;
        } else if (t != current || force) {
            close();
            force = false;
            s = x - 3;
        }
        current = t;
        e = x + 21;
    };
    AddStyle(kStyleYourfont, 1.0, 0);
    if (ventilationPage) {
        double x = kLeftMargin + 32;
        bool any = false;
        for (const CAerwyn* a : p->m_aerwyns) {
            if (!IsTb7Named(a))
                continue;
            const QString t = AerwynText(a, flag);
            if (!any) {
                s = x - 3;
                current = t;
            } else if (t != current) {
                close();
                s = x - 3;
                current = t;
            }
            any = true;
            e = x + 21;
            x += kUnitPitch;
        }
        if (any)
            close();
        AddStyle(kStyleRomans, 1.0, 0);
        return;
    }
    for (int i = 0, n = p->GetSystemCount(); i < n; ++i) {
        CSystem* sys = p->GetSystem(i);
        std::vector<CIndoorDevice*> units;
        CollectSystemIndoorUnits(sys, units);
        for (int j = 0; j < int(units.size()); ++j) {
            const double x = GetIndoorUnitX(sys, i, j);
            step(x, UnitText(units[size_t(j)], flag));
        }
        double x = GetIndoorUnitX(sys, i, int(units.size()));
        const COutDoorSpec* spec = OutdoorSpecOf(sys);
        if (sys->GetTypeName() == QLatin1String("DOA") && spec && spec->GetSeries() == QLatin1String("VMQ"))
            x += kUnitPitch;
        const int v = int(p->CollectSystemVxcs(sys).size());
        const int d = CountSystemDcmcs(sys);
        // Vxcs and Dcmcs carry no text here, but they take up slots and end the open span.
        if (v > 0) {
            force = true;
            x += kUnitPitch * v;
        }
        if (d > 0) {
            force = true;
            x += kUnitPitch * d;
        }
        const int code = drawing_columns::PageCode(sys);
        if (code == 11 || code == 23)
            continue;
        const int k = p->IndexOfSystem(sys);
        bool firstWithout = true;
        for (int r = 0, m = ventilationUnits.CountOfSystem(k); r < m; ++r) {
            const CAcAerwyn* rec = ventilationUnits.GetNthOfSystem(k, r);
            if (rec->m_unit && rec->m_unit->HasGroupName()) {
                if (r == 0 && sys->GetTypeName() == QLatin1String("LH"))
                    x += kUnitPitch;
                // Ventilation units take part in the same spans as indoor units, so one with the
                // same text as its neighbour continues the label.
                step(x, AerwynText(rec->m_unit, flag));
            } else if (firstWithout) {
                force = true;
                firstWithout = false;
            }
            x += kUnitPitch;
        }
    }
    // A span is drawn when the next text differs, so the last one has no successor to close it.
    close();
    AddStyle(kStyleRomans, 1.0, 0);
}

namespace {

// A size value standing alone in a size text: "0.0" (mm) or "0" (inch)
// marks a size the record lacks and is drawn as blanks.
QString BlankMissingSizes(const QString& text, bool inch)
{
    // Whole parts are compared, so 10.0 is left alone while "9.52 / 0.0" keeps its first size and
    // gets four blanks for the second. The blanks keep the width of the text.
    QStringList parts = text.split(QStringLiteral(" / "));
    for (QString& part : parts)
        if (part == (inch ? QLatin1String("0") : QLatin1String("0.0")))
            part = inch ? QStringLiteral("   ") : QStringLiteral("    ");
    return parts.join(QStringLiteral(" / "));
}

// Diameters are given to two decimals, so half of the last digit is enough to absorb rounding
// without confusing two sizes.
bool Near(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// Calls the given getter on the application. Without an application, or when the getter fails, the
// result is 0, so callers start with a value of 0 and test the result.
int Setting(int (CQuorPipingApp::*get)(int*) const, int* value)
{
    return QuorApp() && (QuorApp()->*get)(value) ? 1 : 0;
}

} // namespace

// Draws the table of joints, headers, pipe sizes and water pipes in rows 4 high, from y = 220
// downwards, followed by the notes. The symbols J, H, P and W are numbered from 1 in the order of
// the exported lists.
void CAcScrGeneratorImpl::DrawPipingList(CProject* p)
{
    if (ventilationPage)
        return;
    int value = 0;
    const bool inch = Setting(&CQuorPipingApp::GetUnitInch, &value) && value != 0;
    const bool feet = Setting(&CQuorPipingApp::GetUnitFeet, &value) && value != 0;
    AddSetLayer(kLayerCooling);
    QStringList pipes, joints, headers, water;
    pipingList.ExportPipeSizes(pipes);
    pipingList.ExportJoints(joints);
    pipingList.ExportHeaders(headers);
    pipingList.ExportWaterPipes(water);
    const int np = int(pipes.size()), nj = int(joints.size()), nh = int(headers.size()), nw = int(water.size());
    // The frame is drawn before its contents, so the rows are counted in advance: the entries, the
    // title, the pipe heading and one heading each for the optional sections. Three pipes and two
    // joints give 8 rows and a bottom of 188, the y of the last pipe. A new row below has to be
    // counted here as well.
    const int rows = np + nj + nh + nw + 2 + (nj + nh >= 1 ? 1 : 0) + (nw >= 1 ? 1 : 0);
    const double bottom = 220 - 4.0 * rows;
    AddRectangle(12, 220, 55, bottom);
    AddLine(12, 216, 55, 216);
    widthFactor = 0.75;
    AddText(13, 216.5, 3, QStringLiteral("    PIPING LIST"));
    double y = 212;
    if (nj + nh >= 1) {
        widthFactor = 15.0 / 34.0;
        AddLine(12, 212, 55, 212);
        AddText(13, 212.5, 3, QStringLiteral("SYMBOL  BRANCH PIPE MODEL NAME"));
        y = 208;
    }
    widthFactor = 0.6375;
    for (int i = 0; i < nj; ++i) {
        AddText(13, y + 0.5, 3, QString::asprintf("J%d", i + 1));
        const QString& model = joints[i];
        // Up to 17 characters fit at normal width; longer names are fitted between two fixed
        // points so that they stay inside the frame.
        if (model.size() <= 17)
            AddText(20, y + 0.5, 3, model);
        else
            AddTextBetween(20, y + 0.5, 54, y + 0.5, 3, model);
        y -= 4;
    }
    for (int i = 0; i < nh; ++i) {
        AddText(13, y + 0.5, 3, QString::asprintf("H%d", i + 1));
        AddText(20, y + 0.5, 3, headers[i]);
        y -= 4;
    }
    if (nj + nh >= 1)
        AddLine(12, y + 4, 55, y + 4);
    AddLine(12, y, 55, y);
    widthFactor = 15.0 / 34.0;
    AddTextBetween(13, y + 0.5, 54, y + 0.5, 3, QStringLiteral("SYMBOL LIQUID PIPE/GAS PIPE SIZE"));
    y -= 4;
    for (int i = 0; i < np; ++i) {
        AddStyle(kStyleRomans, 0.75, 0);
        widthFactor = 0.75;
        // From the tenth entry's successor on, the number has two digits and is placed separately,
        // close to the P, so that it does not run into the size column.
        if (i < 10) {
            AddText(13, y + 0.5, 3, QString::asprintf("P%d", i + 1));
        } else {
            AddText(13, y + 0.5, 3, QStringLiteral("P"));
            widthFactor = 0.75;
            AddText(15.25, y + 0.5, 3, QString::asprintf("%d", i + 1));
        }
        const QString text = BlankMissingSizes(pipes[i], inch);
        AddStyle(kStyleRomans, 0.75, 20);
        widthFactor = 0.75;
        if (text.size() <= 17)
            AddText(20, y + 0.5, 3, text);
        else
            AddTextBetween(20, y + 0.5, 53.5, y + 0.5, 3, text);
        y -= 4;
    }
    if (nw >= 1) {
        AddLine(12, y + 4, 55, y + 4);
        AddLine(12, y, 55, y);
        AddStyle(kStyleRomans, 0.75, 0);
        widthFactor = 15.0 / 34.0;
        AddTextBetween(13, y + 0.5, 54, y + 0.5, 3, QStringLiteral("SYMBOL WATER PIPE IN/OUT SIZE"));
        y -= 4;
        for (int i = 0; i < nw; ++i) {
            AddStyle(kStyleRomans, 0.75, 0);
            widthFactor = 0.75;
            AddText(13, y + 0.5, 3, QString::asprintf("W%d", i + 1));
            AddStyle(kStyleRomans, 0.75, 20);
            widthFactor = 0.75;
            AddText(20, y + 0.5, 3, water[i]);
            y -= 4;
        }
    }
    AddStyle(kStyleRomans, 0.75, 0);
    // The notes begin one row below the frame and move down with its length.
    DrawPipingNotes(p, bottom - 4, inch, feet);
    AddSetLayer(1);
}

// Writes the notes on permitted pipe sizes below the list, two lines per note. Several systems can
// lead to the same note, so it is printed once per page.
void CAcScrGeneratorImpl::DrawPipingNotes(CProject* p, double y, bool inch, bool feet)
{
    std::map<int, QStringList> written; // first lines per kind; liquid notes both lines
    enum { kGas, kHigh, kLow, kLiquid };
    auto line = [&](const QString& text) {
        widthFactor = 0.75;
        AddText(11, y, 1.875, text);
        y -= 4;
    };
    auto sizeLine = [&](double size) {
        if (inch)
            return QStringLiteral("A pipe of ") + FormatPipeSizeInch(size) + QStringLiteral("inch can");
        // The note shows one decimal for a size whose second would be a zero and two for the
        // others.
        return HasTrailingZero(size) ? QString::asprintf("A pipe of %.1fmm can", size)
                                     : QString::asprintf("A pipe of %.2fmm can", size);
    };
    auto note = [&](int kind, const QString& first, const QString& second) {
        // For the gas, high and low kinds the second line is fixed, so the first identifies the
        // note. For liquid pipes the second holds the capacity and limit, so both lines belong to
        // the key.
        const QString key = kind == kLiquid ? first + QLatin1Char('\n') + second : first;
        if (written[kind].contains(key))
            return;
        written[kind] << key;
        line(first);
        line(second);
    };
    const QString gas = QStringLiteral(" be used for the gas pipe.");
    const QString high = QStringLiteral(" be used for the High press pipe.");
    const QString low = QStringLiteral(" be used for the Low press pipe.");
    const CProjectProperty* property = p->GetProjectProperty();
    const int refrigerant = property ? property->m_refrigerant : 3;
    const int systems = p->GetSystemCount();

    // Optional gas sizes of outdoor units with a third connection.
    static const struct {
        double second, third;
        int (CQuorPipingApp::*setting)(int*) const;
        double chosen, otherwise;
    } kGasRows[] = {
        {25.4, 28.58, &CQuorPipingApp::GetPipeSizeSelect1, 25.4, 28.58},
        {31.75, 34.93, &CQuorPipingApp::GetPipeSizeSelect2, 31.75, 34.93},
        {34.93, 31.75, &CQuorPipingApp::GetPipeSizeSelect3, 34.93, 31.75},
        {34.93, 38.1, &CQuorPipingApp::GetPipeSizeSelect4, 34.93, 38.1},
        {38.1, 34.93, &CQuorPipingApp::GetPipeSizeSelect5, 38.1, 34.93},
    };
    for (int i = 0; i < systems; ++i) {
        const COutDoorSpec* spec = OutdoorSpecOf(p->GetSystem(i));
        if (!spec || spec->m_thirdDiameter <= 0)
            continue;
        for (const auto& row : kGasRows) {
            int v = 0;
            if (Near(spec->m_gas1, row.second) && Near(spec->m_thirdDiameter, row.third) && Setting(row.setting, &v))
                note(kGas, sizeLine(v ? row.chosen : row.otherwise), gas);
        }
    }
    // The collection is emptied first and then filled from all systems on the page, so nothing
    // from an earlier run is printed.
    differentDiameters.clear();
    for (int i = 0; i < systems; ++i)
        CollectDifferentDiameters(p->GetSystem(i)->GetRoot());
    for (double d : differentDiameters)
        note(kGas, sizeLine(d), gas);

    for (int i = 0; i < systems; ++i) {
        CSystem* s = p->GetSystem(i);
        const COutDoorSpec* spec = OutdoorSpecOf(s);
        if (!spec || s->GetTypeName() != QLatin1String("Q3") || refrigerant != 3)
            continue;
        int hi = 0, lo = 0;
        // Both limits are included, and both settings have to be readable before either note is
        // written. A nonzero setting names 28.58 for either pipe; zero names 25.4 for high and
        // 31.75 for low pressure.
        if (s->GetUlFlag() != 1 && spec->m_capacity >= 550 && spec->m_capacity <= 650
            && Setting(&CQuorPipingApp::GetPipeSizeQ3Hi, &hi) && Setting(&CQuorPipingApp::GetPipeSizeQ3Lo, &lo)) {
            note(kHigh, sizeLine(hi ? 28.58 : 25.4), high);
            note(kLow, sizeLine(lo ? 28.58 : 31.75), low);
        }
    }
    for (int i = 0; i < systems; ++i) {
        CSystem* s = p->GetSystem(i);
        const COutDoorSpec* spec = OutdoorSpecOf(s);
        int hi = 0;
        // Systems with the UL flag are judged by their own capacity value and range, and get the
        // high-pressure note only.
        if (spec && s->GetTypeName() == QLatin1String("Q3") && refrigerant == 3 && s->GetUlFlag() == 1
            && spec->m_capacityUl >= 204 && spec->m_capacityUl <= 234 && Setting(&CQuorPipingApp::GetPipeSizeQ3Hi2, &hi))
            note(kHigh, sizeLine(hi ? 28.58 : 25.4), high);
    }

    // Liquid pipes of long runs.
    for (int i = 0; i < systems; ++i) {
        CSystem* s = p->GetSystem(i);
        const COutDoorSpec* spec = OutdoorSpecOf(s);
        const auto* attribute = dynamic_cast<const COutDoorAttribute*>(s->GetRoot() ? s->GetRoot()->Attribute() : nullptr);
        if (!spec || !attribute)
            continue;
        const QString type = s->GetTypeName();
        // A threshold of 0 means that no liquid note applies. The limits are held in metres and
        // feet side by side, so that the printed figure is a round value and not a conversion.
        int threshold = 0, thresholdFeet = 0, shown = s->GetUlFlag() == 1 ? spec->m_capacityUl : spec->m_capacity;
        bool secondPair = false;
        if ((type == QLatin1String("K") || type == QLatin1String("WK")) && refrigerant == 3
            && !spec->GetModelName().contains(QLatin1String("-HP"))) {
            if (spec->m_capacity == 250) {
                threshold = 90;
                thresholdFeet = 295;
            } else if (spec->m_capacity == 300) {
                threshold = 40;
                thresholdFeet = 131;
            }
        } else if (type == QLatin1String("LH") && (spec->m_capacity == 250 || spec->m_capacity == 500)) {
            threshold = 90;
            thresholdFeet = 295;
            // A capacity of 500 is treated as two units of 250: the note names 250 and the second
            // pipe length is checked as well.
            if (spec->m_capacity == 500) {
                shown = 250;
                secondPair = true;
            }
        } else if (type == QLatin1String("LF")) {
            CPackagedUnitCatalogue* sets = GetPackagedUnitCatalogue();
            const CSetsubiVuvSpec* set = sets ? sets->FindByModel(spec->GetModelName()) : nullptr;
            // For type LF the capacity comes from the outdoor unit named first in the set, not
            // from the set's own record.
            const auto* part = set ? dynamic_cast<const COutDoorSpec*>(FindDeviceSpecOfKind(set->GetFirstListName(0), kSpecOutdoor))
                                   : nullptr;
            if (part && part->m_capacity == 250) {
                threshold = 90;
                thresholdFeet = 295;
                shown = 250;
                secondPair = true;
            }
        }
        if (threshold == 0)
            continue;
        auto liquid = [&](double length) {
            // The note names the size for the other side of the limit. A run of 60 with a limit of
            // 90 gives 12.7mm for units over 90m, and a run of exactly 90 gives 9.52mm for units
            // under 90m. The comparison uses the metre limit; feet change only the printed text.
            const bool under = length < threshold;
            const QString first = under ? (inch ? QStringLiteral("1/2inch for liquid pipe of") : QStringLiteral("12.7mm for liquid pipe of"))
                                        : (inch ? QStringLiteral("3/8inch for liquid pipe of") : QStringLiteral("9.52mm for liquid pipe of"));
            const char* format = under ? (feet ? " P%d unit over %dft." : " P%d unit over %dm.")
                                       : (feet ? " P%d unit under %dft." : " P%d unit under %dm.");
            note(kLiquid, first, QString::asprintf(format, shown, feet ? thresholdFeet : threshold));
        };
        liquid(attribute->m_dPipeLength1);
        // When both runs lie on the same side of the limit the texts are equal, and note() drops
        // the second.
        if (secondPair)
            liquid(attribute->m_dPipeLength2);
    }
}

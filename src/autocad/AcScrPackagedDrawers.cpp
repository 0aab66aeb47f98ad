/*
 * Draws the piping and wiring of TU, residential multi-split and packaged LH/LF systems as AutoCAD
 * script commands. Each Draw collects the system's indoor units, asks PlaceOf for two x positions,
 * o and j, and measures its layout from them. Layer, colour, linetype and style commands set a
 * state for the entities that follow, so their order is part of the drawing. Pipe sizes and joint
 * models are not written out: the generator's pipingList turns them into numbers, shown as P and J
 * symbols.
 */
#include "autocad/AcScrPackagedDrawers.h"

#include "services/QuorPipingApp.h"
#include "autocad/AcPartsCollector.h"
#include "autocad/AcScrDrawerSupport.h"
#include "autocad/DrawingColumns.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "document/Project.h"
#include "systems/DesignCondition.h"
#include "services/GraphicsContext.h"
#include "model/OutdoorAttribute.h"
#include "model/IndoorDevice.h"

using namespace acdraw;

void CAcScrATidraDrawer::Draw(CSystem* s)
{
    system = s;
    CollectIndoorUnits();
    // Clears what an earlier Draw left, so a system without indoor units ends with -1 in all
    // outlets.
    for (double& y : outletY)
        y = -1;
    firstOutletX = -1;
    CAcScrGeneratorImpl& g = *generator;
    double o = 0, j = 0;
    PlaceOf(g, &o, &j);

    g.AddColor(7);
    g.AddLinetype(kLinetypeContinuous);
    const double x1 = o + 3, x2 = j - 18;
    // The same wire is drawn once on each of the two layers, so each layer holds the complete run
    // by itself.
    for (int layer : {kLayerElectricity, kLayerControl}) {
        g.AddSetLayer(layer);
        // With o = 100 and j = 130, x1 is 103 and x2 is 112, and the wire goes left to x1 and
        // down. With j = 115, x2 is 97, left of x1, so the wire goes down at x2 first and returns
        // to x1 at height 89.
        if (x1 <= x2) {
            g.AddLine(j - 12, 212, x1, 212);
            g.AddLine(x1, 212, x1, 89);
            g.AddInsert(x1, 160, QStringLiteral("FP-CHON4"));
        } else {
            g.AddLine(j - 12, 212, x2, 212);
            g.AddLine(x2, 212, x2, 89);
            g.AddLine(x2, 89, x1, 89);
            g.AddInsert(x2, 160, QStringLiteral("FP-CHON4"));
        }
    }
    const int n = int(indoorUnits.size());
    if (n == 0)
        return;
    double h = 0, w = 0;
    g.SelectTextSize(8, 8, &h, &w);
    g.AddSetLayer(kLayerCooling);
    g.AddColor(1);
    g.AddLinetype(kLinetypeHidden);

    // The size comes from the pipe at the root, which feeds the distribution block. The case of
    // one unit does not use it, because the loop below already labels that single pipe.
    auto firstPipeSymbol = [&] {
        return Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText(PipeAt(s->GetRoot(), 0))));
    };
    // The limit also protects outletY, which has four elements and is indexed by the loop below.
    const int drawn = std::min(n, 4);
    // Outlets lie 2 apart and centred on j, so the first is at j - (drawn - 1): for four units
    // they are at j - 3, j - 1, j + 1 and j + 3. The loop below relies on this spacing.
    switch (drawn) {
    case 1:
        firstOutletX = j;
        outletY[0] = 149;
        g.AddLine(j, 200, j, 149);
        break;
    case 2:
        firstOutletX = j - 1;
        outletY[0] = outletY[1] = 149;
        g.AddInsert(j, 161, QStringLiteral("FP-ASJTW"));
        g.AddLine(j, 200, j, 161);
        g.AddColor(5);
        g.AddText(j + 1, 170, h, firstPipeSymbol());
        break;
    case 3:
        firstOutletX = j - 2;
        outletY[0] = outletY[2] = 149;
        outletY[1] = 147;
        g.AddInsert(j, 200, QStringLiteral("FP-ASJTR"));
        g.AddColor(5);
        g.AddText(j + 1, 170, h, firstPipeSymbol());
        break;
    default: {
        const bool interlocked = g.IsIndoorInterlocked(0) == 1;
        firstOutletX = j - 3;
        outletY[0] = outletY[3] = 149;
        // When the first unit is interlocked, the second drop moves one column further right. Its
        // run is then placed at 145, apart from the third outlet's run at 147, and the short line
        // added below joins the two heights at j - 1.
        outletY[1] = interlocked ? 145 : 147;
        outletY[2] = 147;
        g.AddInsert(j, 200, QStringLiteral("FP-ASJFO"));
        if (interlocked) {
            g.AddColor(1);
            g.AddLinetype(kLinetypeHidden);
            g.AddLine(j - 1, 147, j - 1, 145);
        }
        g.AddColor(5);
        g.AddText(j + 1, 170, h, firstPipeSymbol());
        break;
    }
    }

    // The x of the vertical drop into the current unit, carried from one pass to the next.
    double x = o + 7;
    for (int i = 1; i <= drawn; ++i) {
        const double y = outletY[i - 1];
        g.AddColor(1);
        g.AddLinetype(kLinetypeHidden);
        // i counts from 1, so the first pass uses firstOutletX itself and outletY[0].
        g.AddLine(firstOutletX + 2.0 * (i - 1), y, x, y);
        g.AddLine(x, y, x, 82);
        g.AddColor(5);
        QString size;
        indoorUnits[size_t(i) - 1]->GetPipeSizeText(size);
        g.AddText(x + 1, 120, h, Numbered("P%d", g.pipingList.GetPipeSymbol(size)));
        // An interlocked unit takes two columns. If only the first is interlocked, the drops fall
        // at o + 7, o + 63 and o + 91.
        x += g.IsIndoorInterlocked(i - 1) == 1 ? 56 : 28;
    }
    g.AddColor(1);

    CDevice* first = Children(s->GetRoot()).empty() ? nullptr : Children(s->GetRoot()).front();
    if (Is(first, kDeviceTypeDistribution)) {
        // Keeps the joint label 2.5 to the right of the last outlet. Two units end at j + 1 and
        // the label is at j + 3.5; four end at j + 3 and it is at j + 5.5.
        const double shift = drawn <= 2 ? 0 : drawn == 3 ? 1 : 2;
        g.AddColor(5);
        g.AddText(j + 3.5 + shift, 155, h, Numbered("J%d", g.pipingList.GetJointSymbol(ModelOf(first))));
    }
}

// Gives "RACHAC3" for three units, and a null string for a count outside 1 to 6.
QString CAcScrRacHacDrawer::BlockName(int units)
{
    return units >= 1 && units <= 6 ? Numbered("RACHAC%d", units) : QString();
}

void CAcScrRacHacDrawer::Draw(CSystem* s)
{
    system = s;
    CollectIndoorUnits();
    CAcScrGeneratorImpl& g = *generator;
    double o = 0, j = 0;
    PlaceOf(g, &o, &j);
    const int n = int(indoorUnits.size());
    const QString block = BlockName(n);
    const struct {
        int layer;
        const char* part;
    } parts[] = {{1, "_0"}, {kLayerCooling, "_1"}, {kLayerElectricity, "_3"}, {kLayerEarth, "_4"}, {kLayerControl, "_2"}};
    // The prepared block is split into one part per layer. All five go in at the same point, so
    // together they form one picture while each layer can be shown alone.
    for (const auto& part : parts) {
        g.AddSetLayer(part.layer);
        g.AddInsert(o, CAcScrGenerator::kUnitRowY, block + QLatin1String(part.part));
    }
    g.AddSetLayer(kLayerCooling);
    double h = 0, w = 0;
    g.SelectTextSize(8, 8, &h, &w);
    // One label per unit at the column pitch of 28: o + 1, o + 29, o + 57 and so on.
    for (int i = 0; i < n; ++i) {
        QString size;
        indoorUnits[size_t(i)]->GetPipeSizeText(size);
        g.AddText(o + 1 + 28.0 * i, 105, h, Numbered("P%d", g.pipingList.GetPipeSymbol(size)));
    }
}

// --- packaged LH/LF sets ---

void CAcScrSetsubiVuvDrawer::Split(const QString& name, QString* head, QString* tail)
{
    // Only the first hyphen counts: "AB-12-C" becomes "AB" and "-12-C".
    const qsizetype at = name.indexOf(QLatin1Char('-'));
    if (at < 0) {
        head->clear();
        *tail = name;
        return;
    }
    *head = name.left(at);
    *tail = name.mid(at);
}

QString CAcScrSetsubiVuvDrawer::KitOf(int a, int b, int* cableClass)
{
    struct Kit {
        int a, b;
        const char* name;
        int cable;
    };
    // A b of 0 marks a row for a single controller. Two controllers of one kind have rows of their
    // own, such as 34 with 34.
    static const Kit kits[] = {
        {34, 0, "FP-KA1", 1},   {35, 0, "FP-NR1", 2},   {36, 0, "FP-CR1", 2},  {37, 0, "FP-CA1", 3},
        {38, 0, "FP-WR1", 1},   {34, 34, "FP-KA2", 1},  {34, 37, "FP-KACA", 1}, {34, 38, "FP-KAWR", 3},
        {35, 35, "FP-NR2", 2},  {35, 36, "FP-NRCR", 2}, {36, 36, "FP-CR2", 2}, {37, 37, "FP-CA2", 3},
        {37, 38, "FP-CAWR", 1}, {38, 38, "FP-WR2", 3},
    };
    // Pairs match in either order, so 38 with 34 finds the row for 34 with 38 and gives "FP-KAWR"
    // with class 3. The test of k.b keeps the single rows from matching in reverse, with the 0
    // first.
    for (const Kit& k : kits)
        if ((k.a == a && k.b == b) || (k.b != 0 && k.a == b && k.b == a)) {
            *cableClass = k.cable;
            return QString::fromLatin1(k.name);
        }
    *cableClass = 1;
    // A combination not in the table, such as 34 with 35, gives a null name and cable class 1.
    return QString();
}

// An empty half writes no text, so a name without a hyphen leaves the first position blank.
void CAcScrSetsubiVuvDrawer::WriteSplit(const QString& name, double x1, double y1, double x2, double y2, double h)
{
    QString head, tail;
    Split(name, &head, &tail);
    if (!head.isEmpty())
        generator->AddText(x1, y1, h, head);
    if (!tail.isEmpty())
        generator->AddText(x2, y2, h, tail);
}

void CAcScrSetsubiVuvDrawer::Draw(CSystem* s)
{
    system = s;
    CollectIndoorUnits();
    CDevice* root = s->GetRoot();
    root->ClearBranchNumbers();
    root->NumberBranches();
    CAcScrGeneratorImpl& g = *generator;
    double o = 0, j = 0;
    PlaceOf(g, &o, &j);
    const QString rootModel = ModelOf(root);
    CPackagedUnitCatalogue* catalogue = GetPackagedUnitCatalogue();
    const CSetsubiVuvSpec* set = catalogue ? catalogue->FindByModel(rootModel) : nullptr;
    if (!set)
        return;
    // The first name in the set's list stands for the outdoor module. The lookup or the cast may
    // give null, which the uses below test for; distributor is true only when module is set, so
    // its branches use module directly.
    const auto* module = dynamic_cast<const COutDoorSpec*>(FindDeviceSpecOfKind(set->GetFirstListName(0), kSpecOutdoor));
    const auto* rootSpec = dynamic_cast<const COutDoorSpec*>(root->GetSpec());
    const bool distributor = module && drawing_columns::HasDistributor(*module);
    const double h = 3;

    g.AddSetLayer(1);
    g.AddColor(5);
    g.AddInsert(o, CAcScrGenerator::kUnitRowY, rootSpec ? drawing_columns::BlockName(*rootSpec) : QString());
    g.widthFactor = 2.0 / 3.0;
    if ((IsType(s, "LF") || distributor) && module) {
        // The label moves 24 right for each address beyond the first when there is a distributor:
        // o + 8 for one address, o + 32 for two. Without a distributor it stays at o + 8.
        const int m = distributor ? module->GetAddressCount() : 1;
        const double x = o + 8 + 24.0 * (m - 1);
        WriteSplit(module->GetModelName(), x, 247, x, 243, h);
    }
    const int b = module ? module->GetAddressCount() : 1;
    const double bx = o + 8 + 24.0 * (b - 1);
    // The area and system names are written in this style. The switch back to kStyleRomans after
    // them must stay there, or the model names below would take this style too.
    g.AddStyle(kStyleYourfont, 2.0 / 3.0, 0);
    // The outdoor unit keeps the design temperatures but not the name of
    // the climate area they came from; the design condition keeps it.
    const CProject* project = s->GetProject();
    const CDesignCondition* condition = project ? project->GetDesignCondition() : nullptr;
    if (condition && !condition->m_areaName.isEmpty())
        g.AddText(bx, 252, h, condition->m_areaName);
    if (!s->GetName().isEmpty())
        g.AddText(bx, 257, h, s->GetName());
    g.AddStyle(kStyleRomans, 2.0 / 3.0, 0);

    const bool qdhn = rootModel.startsWith(QLatin1String("QDHN"));
    // QDHN models are placed from j and the others from o. Only a QDHN set with more than one
    // circuit lowers its names by 7, through v.
    const double px = qdhn ? j - 11 : o - 2;
    const double v = qdhn && set->m_circuitCount > 1 ? 193 : 200;
    if (distributor) {
        for (int i = 0; i < 3; ++i) {
            const QString name = drawing_columns::ModuleName(*module, i);
            // An empty name and a lone "-" both mean that there is no module at this index.
            if (name.isEmpty() || name == QLatin1String("-"))
                continue;
            const double x = i == 0 ? px : px + 24;
            WriteSplit(name, x, v + 17, x, v + 13, h);
        }
    } else if (IsType(s, "LH")) {
        for (int i = 0; i < set->m_pairedCount; ++i)
            WriteSplit(set->GetFirstListName(i), px + 24.0 * i, v + 17, px + 24.0 * i, v + 13, h);
    }
    if (module && module->GetSeries() == QLatin1String("WK")) {
        g.widthFactor = 0.6;
        const auto* attribute = dynamic_cast<const COutDoorAttribute*>(root->Attribute());
        // The "-5" needs all of these: an outdoor spec with the glycol option, an outdoor
        // attribute and its brine flag. If one is absent the text is "10".
        const bool brine = rootSpec && drawing_columns::HasGlycolOption(*rootSpec) && attribute && attribute->m_nBrine;
        g.AddText(o - 0.5 + 24.0 * set->m_pairedCount, v + 5, 2.5, brine ? QStringLiteral("-5") : QStringLiteral("10"));
    }
    if (distributor) {
        g.AddSetLayer(kLayerCooling);
        QString kit;
        GetTwinningKitModel(module->GetModelName(), &kit, 1);
        g.AddText(o + 36, 184, h, Numbered("J%d", g.pipingList.GetJointSymbol(kit)));
        CPipeDevice* pipe = PipeAt(root, 0);
        // Takes the size method as a member pointer, so that the gas and liquid sizes of both pipe
        // pairs become symbols in the same way.
        auto symbol = [&](void (CPipeDevice::*column)(QString&)) {
            QString text;
            (pipe->*column)(text);
            return Numbered("P%d", g.pipingList.GetPipeSymbol(text));
        };
        g.AddText(o + 2, 193, h, symbol(&CPipeDevice::GetOutdoorGasSizeText));
        g.AddText(o + 8, 194, h, symbol(&CPipeDevice::GetOutdoorLiquidSizeText));
        g.AddText(o + 26, 193, h, symbol(&CPipeDevice::GetOutdoorGasSizeText2));
        g.AddText(o + 34, 190.2, h, symbol(&CPipeDevice::GetOutdoorLiquidSizeText2));
    }

    g.AddSetLayer(1);
    // A QDHN set repeats its unit name once per unit, 28 apart. Other sets write the name once,
    // with "_C" taken out.
    if (qdhn) {
        for (int i = 0; i < set->m_secondCount; ++i)
            WriteSplit(set->GetSecondListName(0), o + 15 + 28.0 * i, 65, o + 16 + 28.0 * i, 61, h);
    } else {
        QString first = set->GetSecondListName(0);
        first.remove(QStringLiteral("_C"));
        WriteSplit(first, o + 15, 65, o + 16, 61, h);
    }

    g.AddSetLayer(kLayerCooling);
    double h8 = 0, w8 = 0;
    g.SelectTextSize(8, 8, &h8, &w8);
    int inch = 0;
    // Inches need an application object, a setting that can be read and a non-zero value;
    // otherwise the sizes are written as trimmed numbers.
    const bool inInch = QuorApp() && QuorApp()->GetUnitInch(&inch) && inch != 0;
    const CDeviceAttribute* a = root->Attribute();
    const auto* oa = dynamic_cast<const COutDoorAttribute*>(a);
    for (int k = 0; k < set->m_circuitCount; ++k) {
        // With one circuit the root's ordinary sizes are used. With two, k = 0 at j - 9 takes the
        // circuit sizes and k = 1 at j - 33 takes the ordinary ones, so the right-hand label is
        // not the main pair.
        const bool firstPair = set->m_circuitCount == 1 || k == 1;
        const double liquid = firstPair ? (a ? a->m_dLiquidSize : 0) : (oa ? oa->m_dCircuitLiquidSize : 0);
        const double gas = firstPair ? (a ? a->m_dGasSize : 0) : (oa ? oa->m_dCircuitGasSize : 0);
        const QString text = inInch ? FormatPipeSizeInch(liquid) + QLatin1String(" / ") + FormatPipeSizeInch(gas)
                                    : CAcPartsCollector::FormatTrimmed(liquid) + QLatin1String(" / ")
                                          + CAcPartsCollector::FormatTrimmed(gas);
        g.AddText(j - 9 - 24.0 * k, 170, 0.9 * h8, Numbered("P%d", g.pipingList.GetPipeSymbol(text)));
    }

    g.AddSetLayer(kLayerControl);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    int feet = 0;
    const bool us = QuorApp() && QuorApp()->GetUnitFeet(&feet) && feet != 0;
    for (int i = 0; i < set->m_secondCount; ++i) {
        // The loop count comes from the set record, not from the system. A system with fewer units
        // than the record states ends in this exception instead of a read past the end.
        if (size_t(i) >= indoorUnits.size())
            throw CInvalidArgException(QStringLiteral("indoor unit index"));
        CIndoorDevice* unit = indoorUnits[size_t(i)];
        const CGroup* group = unit->GetGroup();
        // Only the unit with the group's lowest number carries the kit, so a group of several
        // units is drawn once.
        if (!group || unit->GetSequenceNumber() != group->GetMinIndoorNumber())
            continue;
        const auto& controllers = group->GetRemoteControllers();
        if (controllers.empty())
            continue;
        // An absent controller or an unknown model gives -1, which matches no row of KitOf. The 0
        // passed below is different: it says that there is no second controller.
        auto kindOf = [](const auto& rc) {
            const CRemoteControllerSpec* spec =
                rc ? GetGeneralSpecCatalogue()->FindRemoteControllerSpec(rc->GetModelName()) : nullptr;
            return spec ? spec->GetItemKind() : -1;
        };
        int cable = 1;
        const QString kit = KitOf(kindOf(controllers[0]), controllers.size() > 1 ? kindOf(controllers[1]) : 0, &cable);
        // The cable class sets the offset, the height and the block together, so a new class needs
        // a choice in all three places.
        const double dx = cable == 2 ? 7 : 11;
        const double y = cable == 2 ? CAcScrGenerator::kControlLineY : CAcScrGenerator::kLayout52_5;
        const QString block = cable == 1   ? (us ? QStringLiteral("FP-AS03YU") : QStringLiteral("FP-AS03Y"))
                              : cable == 2 ? (us ? QStringLiteral("E-L75US") : QStringLiteral("E-L75"))
                                           : (us ? QStringLiteral("Fp-as03yu-s") : QStringLiteral("FP-AS03Y-S"));
        const double x = o + 28.0 * i + dx;
        g.AddInsert(x, y, kit);
        g.AddLine(x, CAcScrGenerator::kUnitRowY, x, y);
        // With two controllers the cable block moves 7 to the right; the kit and the wire above it
        // stay at x.
        g.AddInsert(x + (controllers.size() > 1 ? 7 : 0), y - 5, block);
    }
}

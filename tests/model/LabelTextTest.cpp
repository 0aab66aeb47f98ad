// Label texts of a drawn tree in every unit setting, and the rectangles the
// labels take, against the reference catalogue.
#include "ReferenceCatalogue.h"
#include "RecordingContext.h"

#include "framework/QuorLocale.h"
#include "model/JointDevice.h"
#include "model/OutdoorAttribute.h"
#include "model/OutdoorDevice.h"

namespace {

constexpr const char* kOutdoor = "TAVQ-P550YGM-A"; // two modules, a two-pipe kind: two connection pipes
constexpr const char* kSmall = "ROLA-P40DJQ-N";

struct Units {
    int cal, btu, feet, inch, celsius, kg;
};

class LabelTest : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        QuorLocale::SetOverride(QStringLiteral("."), QStringLiteral(","), QStringLiteral(","));
    }
    void TearDown() override
    {
        m_project.reset();
        // Back to no unit settings and no regional selection, as the other tests expect.
        for (const char* name : {"unit_cal", "unit_btu", "unit_feet", "unit_inch", "unit_celsius", "unit_kg", "atselps"})
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QLatin1String(name));
        CQuorPipingApp::SetSelectionAccessCode(QString());
        QuorLocale::ClearOverride();
        ReferenceCatalogueTest::TearDown();
    }
    static void SetUnits(const Units& u)
    {
        s_app->SetUnitCal(u.cal);
        s_app->SetUnitBtu(u.btu);
        s_app->SetUnitFeet(u.feet);
        s_app->SetUnitInch(u.inch);
        s_app->SetUnitCelsius(u.celsius);
        s_app->SetUnitKg(u.kg);
    }

    // A "Q3" system of a project made after the unit settings (the project
    // copies the length and diameter units then): outdoor unit, branch
    // controller, two units; every label shown but the capacity ones, which
    // exclude each other.
    CSystem* BuildSystem(const char* type = "Q3", const char* outdoor = kOutdoor)
    {
        m_project = std::make_unique<CProject>();
        m_project->SetDocument(m_doc.get());
        CSystem* s = m_project->AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        BoxUnits(s, kSmall, 2);
        int index = 0;
        s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
        for (auto set : {&CSystem::SetShowUnitName, &CSystem::SetShowPipeLength, &CSystem::SetShowPipeSize,
                         &CSystem::SetShowPipeBends, &CSystem::SetShowErrorMessage})
            (s->*set)(1);
        return s;
    }
    // Known capacities, lengths and sizes. Display switches relayout the
    // system, whose totals overwrite the parents' capacities: the values are
    // set after the switches.
    static void SetValues(CSystem* s)
    {
        CDeviceAttribute* outdoor = s->GetRoot()->GetAttribute();
        outdoor->m_dCoolingCapacity = 22.4;
        outdoor->m_dHeatingCapacity = 25;
        outdoor->m_dPipeLength = 12.5;
        outdoor->m_nBends = 2;
        outdoor->m_dLiquidSize = 12.7;
        outdoor->m_dGasSize = 25.4;
        auto* oa = static_cast<COutDoorAttribute*>(outdoor);
        oa->m_dPipeLength1 = 10;
        oa->m_nPipeBends1 = 1;
        oa->m_dPipeLength2 = 20;
        oa->m_nPipeBends2 = 4;

        CDeviceAttribute* unit = Unit(s)->GetAttribute();
        unit->m_dCoolingCapacity = 2.8;
        unit->m_dSensibleCapacity = 2.25;
        unit->m_dHeatingCapacity = 3.2;
        unit->m_dPipeLength = 7.5;
        unit->m_nBends = 3;
        unit->m_dLiquidSize = 6.35;
        unit->m_dGasSize = 12.7;
    }
    // The parent of the units: a branch controller, or a joint in the heat-pump family.
    static CParentDevice* ControllerOf(CSystem* s) { return static_cast<CParentDevice*>(static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0)); }
    static CDevice* Unit(CSystem* s) { return ControllerOf(s)->ChildAt(0); }

    std::unique_ptr<CProject> m_project;
};

} // namespace

TEST_F(LabelTest, TextsFollowEveryUnitSetting)
{
    struct Case {
        Units units;
        // unit: cooling, sensible, heating; outdoor: cooling, heating
        const char* cooling;
        const char* sensible;
        const char* heating;
        const char* outdoorCooling;
        const char* outdoorHeating;
        const char* unitPipe;     // length and bends of the pipe to the unit (project feet setting)
        const char* unitSizes;    // its size label (user inch setting)
        const char* outdoorPipe;  // the outdoor unit's connection pipe text (user feet setting)
        const char* outdoorSizes; // the outdoor unit's size label from its record
        const char* rootPipe;     // the pipe leaving the outdoor unit, from the outdoor attribute
        const char* rootSizes;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 1, 1}, "2.80kW", "2.25kW", "3.20kW", "22.40kW", "25.00kW", "7.5m ( 3 )", "6.35 / 12.7", "10.0m ( 1 ) : 20.0m ( 4 )", "15.88 / 28.58 : 9.52 / 22.2", "12.5m ( 2 )", "12.7 / 25.4"},
        {{1, 0, 0, 0, 1, 1}, "2,408kcal/h", "1,935kcal/h", "2,752kcal/h", "19,264kcal/h", "21,500kcal/h", "7.5m ( 3 )", "6.35 / 12.7", "10.0m ( 1 ) : 20.0m ( 4 )", "15.88 / 28.58 : 9.52 / 22.2", "12.5m ( 2 )", "12.7 / 25.4"},
        {{0, 1, 0, 0, 1, 1}, "9,554BTU/h", "7,677BTU/h", "10,918BTU/h", "76,429BTU/h", "85,300BTU/h", "7.5m ( 3 )", "6.35 / 12.7", "10.0m ( 1 ) : 20.0m ( 4 )", "15.88 / 28.58 : 9.52 / 22.2", "12.5m ( 2 )", "12.7 / 25.4"},
        // kcal/h wins when both are set
        {{1, 1, 0, 0, 1, 1}, "2,408kcal/h", "1,935kcal/h", "2,752kcal/h", "19,264kcal/h", "21,500kcal/h", "7.5m ( 3 )", "6.35 / 12.7", "10.0m ( 1 ) : 20.0m ( 4 )", "15.88 / 28.58 : 9.52 / 22.2", "12.5m ( 2 )", "12.7 / 25.4"},
        {{0, 0, 1, 0, 1, 1}, "2.80kW", "2.25kW", "3.20kW", "22.40kW", "25.00kW", "24.6ft ( 3 )", "6.35 / 12.7", "32.8ft ( 1 ) : 65.6ft ( 4 )", "15.88 / 28.58 : 9.52 / 22.2", "41.0ft ( 2 )", "12.7 / 25.4"},
        {{0, 0, 0, 1, 1, 1}, "2.80kW", "2.25kW", "3.20kW", "22.40kW", "25.00kW", "7.5m ( 3 )", " 1/4 /  1/2", "10.0m ( 1 ) : 20.0m ( 4 )", " 5/8 / 1 1/8 :  3/8 /  7/8", "12.5m ( 2 )", " 1/2 / 1"},
        // Fahrenheit and pounds change no label of the diagram.
        {{0, 0, 0, 0, 0, 0}, "2.80kW", "2.25kW", "3.20kW", "22.40kW", "25.00kW", "7.5m ( 3 )", "6.35 / 12.7", "10.0m ( 1 ) : 20.0m ( 4 )", "15.88 / 28.58 : 9.52 / 22.2", "12.5m ( 2 )", "12.7 / 25.4"},
        {{0, 1, 1, 1, 0, 0}, "9,554BTU/h", "7,677BTU/h", "10,918BTU/h", "76,429BTU/h", "85,300BTU/h", "24.6ft ( 3 )", " 1/4 /  1/2", "32.8ft ( 1 ) : 65.6ft ( 4 )", " 5/8 / 1 1/8 :  3/8 /  7/8", "41.0ft ( 2 )", " 1/2 / 1"},
    };
    for (const Case& c : cases) {
        SetUnits(c.units);
        CSystem* s = BuildSystem();
        QStringList all;
        for (auto show : {&CSystem::SetShowCapacityCooling, &CSystem::SetShowCapacityHeating, &CSystem::SetShowCapacityBoth}) {
            (s->*show)(1);
            SetValues(s);
            RecordingContext gc;
            s->GetRoot()->Draw(gc);
            all += gc.All();
        }
        const std::string where = QStringLiteral("cal %1 btu %2 feet %3 inch %4 celsius %5 kg %6: ")
                                      .arg(c.units.cal).arg(c.units.btu).arg(c.units.feet).arg(c.units.inch)
                                      .arg(c.units.celsius).arg(c.units.kg).toStdString()
                                  + all.join(QLatin1Char('|')).toStdString();
        for (const char* expected : {c.cooling, c.sensible, c.heating, c.outdoorCooling, c.outdoorHeating, c.unitPipe,
                                     c.unitSizes, c.outdoorPipe, c.outdoorSizes, c.rootPipe, c.rootSizes})
            EXPECT_TRUE(all.contains(QString::fromLatin1(expected))) << expected << " missing; " << where;
        // No label anywhere in the tree keeps another unit.
        const QString capacityUnit = c.units.cal ? QStringLiteral("kcal/h") : c.units.btu ? QStringLiteral("BTU/h") : QStringLiteral("kW");
        for (const QString& t : all) {
            for (const char* u : {"kW", "kcal/h", "BTU/h"}) {
                if (t.endsWith(QLatin1String(u))) {
                    EXPECT_EQ(QString::fromLatin1(u), capacityUnit) << t.toStdString() << "; " << where;
                }
            }
            if (t.contains(QLatin1String(" ( "))) {
                EXPECT_TRUE(t.contains(c.units.feet ? QLatin1String("ft ( ") : QLatin1String("m ( "))) << t.toStdString() << "; " << where;
            }
        }
        m_project.reset();
    }
}

namespace {
// The rectangle moved by (dx, dy) whose right edge is left + width.
CRect Moved(CRect r, int dx, int dy, int width)
{
    r.OffsetRect(dx, dy);
    r.right = r.left + width;
    return r;
}
} // namespace

TEST_F(LabelTest, LabelsTakeTheirRectangles)
{
    SetUnits({0, 0, 0, 0, 1, 1});
    CSystem* s = BuildSystem();
    s->SetShowCapacityBoth(1);
    SetValues(s);
    CDevice* unit = Unit(s);
    static_cast<CIndoorAttribute*>(unit->GetAttribute())->SetDescription(QStringLiteral("Room 1"));
    unit->SetErrorMark(0, QStringLiteral("#1"));
    RecordingContext gc;
    s->GetRoot()->Draw(gc);
    auto rectOf = [&gc](const char* text) {
        const RecordingContext::Text* t = gc.Find(text);
        EXPECT_NE(t, nullptr) << text << " not drawn: " << gc.All().join(QLatin1Char('|')).toStdString();
        return t ? t->rect : CRect();
    };

    // Indoor unit: each label where its rectangle operation says, and drawn there.
    const CRect u = unit->Rect();
    const int w = u.Width();
    CRect r;
    unit->GetNameLabelRect(gc, &r);
    EXPECT_EQ(r, Moved(u, 0, -10, 6 * 13)); // "ROLA-P40DJQ-N"
    unit->GetDescriptionLabelRect(gc, &r);
    EXPECT_EQ(r, Moved(u, 0, u.Height(), 6 * 6));
    EXPECT_EQ(rectOf("Room 1"), r);
    unit->GetCoolingHeatingLabelRect(gc, &r);
    EXPECT_EQ(r, Moved(u, w + 65, -10, 6 * (6 + 3 + 6))); // "2.80kW / 3.20kW"
    const CRect first = rectOf("2.80kW");
    EXPECT_EQ(first, Moved(u, w + 65, -10, 36));
    EXPECT_EQ(first.left, r.left);
    unit->GetErrorLabelRect(gc, &r);
    EXPECT_EQ(r, Moved(u, w + 65, 0, 12));
    EXPECT_EQ(rectOf("#1"), r);
    // With its option off a rectangle operation answers the device rectangle;
    // the capacity options exclude each other.
    unit->GetCoolingLabelRect(gc, &r);
    EXPECT_EQ(r, u);
    s->SetShowCapacityCooling(1);
    unit->GetCoolingLabelRect(gc, &r);
    EXPECT_EQ(r, Moved(u, w + 65, -10, 36));
    unit->GetHeatingLabelRect(gc, &r);
    EXPECT_EQ(r, u);
    s->SetShowCapacityHeating(1);
    unit->GetHeatingLabelRect(gc, &r);
    EXPECT_EQ(r, Moved(u, w + 65, -10, 36));

    // Outdoor unit (rectangle 5, 15, 149, 85): the model name right of the
    // bitmap's end, the capacities 60 further right and 12 lower than a
    // right-hand label, the size and length labels below it.
    const CRect o = s->GetRoot()->Rect();
    ASSERT_EQ(o, CRect(5, 15, 149, 85));
    EXPECT_EQ(rectOf("TAVQ-P550YGM-A"), Moved(o, 144 - 20, 0, 6 * 14));
    CRect both = o;
    both.OffsetRect(144 + 65, -10);
    both.left += 60;
    both.top += 12;
    const int bothWidth = 6 * (7 + 3 + 7);
    EXPECT_EQ(rectOf("22.40kW"), CRect(both.left, both.top, both.left + bothWidth + 120, both.bottom));
    const RecordingContext::Text* parts[3] = {gc.Find("22.40kW"), nullptr, gc.Find("25.00kW")};
    for (const RecordingContext::Text& t : gc.texts)
        if (t.text == QLatin1String(" / ") && t.rect.top == both.top)
            parts[1] = &t;
    ASSERT_TRUE(parts[1] && parts[2]);
    EXPECT_EQ(parts[1]->rect.left, both.left + 42);
    EXPECT_EQ(parts[2]->rect.left, both.left + 42 + 18);
    for (const RecordingContext::Text* t : parts)
        EXPECT_EQ(t->font, kFontBold) << t->text.toStdString(); // side by side in one font
    EXPECT_EQ(parts[0]->color, 0xFF0000u);
    EXPECT_EQ(parts[1]->color, 0x000000u);
    EXPECT_EQ(parts[2]->color, 0x0000FFu);
    EXPECT_EQ(rectOf("15.88 / 28.58 : 9.52 / 22.2"), CRect(10, 15 + 70 + 17, 10 + 6 * 27, 15 + 70 + 17 + 10));
    EXPECT_EQ(rectOf("10.0m ( 1 ) : 20.0m ( 4 )"), CRect(10, 15 + 70 + 10 + 17, 10 + 6 * 25, 15 + 70 + 10 + 17 + 10));

    // A pipe's length label just below the segment that reaches its device,
    // its size label just above it, both ending 20 before the segment's end.
    CPipeDevice* pipe = ControllerOf(s)->PipeAt(0);
    const C2Point seg = pipe->m_seg2;
    EXPECT_EQ(rectOf("7.5m ( 3 )"), CRect(seg.x1, seg.y1 + 5, seg.x2 - 20, seg.y2 + 10 + 5));
    EXPECT_EQ(rectOf("6.35 / 12.7"), CRect(seg.x1, seg.y1 - 10 - 5, seg.x2 - 20, seg.y2 - 5));
    EXPECT_EQ(gc.Find("7.5m ( 3 )")->format, kTextRight);
    EXPECT_EQ(gc.Find("7.5m ( 3 )")->font, kFontNormal2);
    m_project.reset();
}

TEST_F(LabelTest, ReplacementPipeSizesAreColouredByTheirMarks)
{
    // The outdoor record asks for the replacement-pipe check: the size label
    // is drawn part by part from its right end, each diameter coloured by its
    // mark word and written in the project's diameter unit, while the plain
    // size text follows the user's. The project's units are metric, the
    // user's imperial.
    SetUnits({0, 0, 0, 0, 1, 1});
    CSystem* s = BuildSystem("ZV", "TAZV-RP200YHM-ZUD-A");
    ASSERT_EQ(ControllerOf(s)->GetDeviceType(), kDeviceTypeJoint);
    SetValues(s);
    s_app->SetUnitInch(1); // after the project took its units
    s_app->SetUnitFeet(1);
    CDeviceAttribute* a = Unit(s)->GetAttribute();
    struct Case {
        int liquidMark, gasMark;
        COLORREF liquid, gas;
    } cases[] = {
        {0, 0, 0x000000, 0x000000},
        {0x1, 0x40, 0x0000FF, 0x008000},
        {0x41, 0x2, 0x0000FF, 0x000000}, // red wins over green; other bits colour nothing
    };
    CPipeDevice* pipe = ControllerOf(s)->PipeAt(0);
    const C2Point seg = pipe->m_seg2;
    for (const Case& c : cases) {
        a->m_nLiquidMark = c.liquidMark;
        a->m_nGasMark = c.gasMark;
        RecordingContext gc;
        pipe->Draw(gc);
        // gas, separator, liquid, from the right end leftwards
        const RecordingContext::Text* gas = gc.Find("12.7");
        const RecordingContext::Text* liquid = gc.Find("6.35");
        ASSERT_TRUE(gas && liquid) << gc.All().join(QLatin1Char('|')).toStdString();
        EXPECT_NE(gc.Find("7.5m ( 3 )"), nullptr); // the length label follows the project alone
        const int right = seg.x2 - 20;
        const int top = seg.y1 - 10 - 5;
        EXPECT_EQ(gas->rect, CRect(right - 24, top, right, seg.y2 - 5));
        EXPECT_EQ(liquid->rect, CRect(right - 24 - 18 - 24, top, right - 24 - 18, seg.y2 - 5));
        EXPECT_EQ(gas->color, c.gas);
        EXPECT_EQ(liquid->color, c.liquid);
        for (const RecordingContext::Text& t : gc.texts) {
            if (t.text == QLatin1String(" / ")) {
                EXPECT_EQ(t.color, 0x000000u);
            }
            if (t.text != QLatin1String("7.5m ( 3 )")) {
                EXPECT_EQ(t.format, kTextLeft) << t.text.toStdString();
                EXPECT_EQ(t.font, kFontNormal2) << t.text.toStdString();
            }
        }
    }
    QString plain;
    pipe->GetPipeSizeText(plain);
    EXPECT_EQ(plain, QStringLiteral(" 1/4 /  1/2"));
}

TEST_F(LabelTest, NameLabelsAndTheJointKitText)
{
    SetUnits({0, 0, 0, 0, 1, 1});
    // Twenty more units than a main controller's sixteen ports: a joint on
    // the main's extra branch forks to two sub controllers. On that port it
    // names its joint kits instead of its model, and its capacity labels
    // move right of that text.
    m_project = std::make_unique<CProject>();
    m_project->SetDocument(m_doc.get());
    CSystem* s = m_project->AddSystemOfType(QStringLiteral("Q3"));
    s->GetRoot()->SetModel(QString::fromLatin1(kOutdoor));
    BoxUnits(s, kSmall, 36);
    int index = 0;
    s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
    s->SetShowUnitName(1);
    s->SetShowCapacityCooling(1);
    auto* main = static_cast<CParentDevice*>(static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0));
    ASSERT_EQ(main->GetDeviceType(), kDeviceTypeMainController);
    auto* fork = static_cast<CJointDevice*>(main->ChildAt(main->ChildCount() - 1));
    ASSERT_EQ(fork->GetDeviceType(), kDeviceTypeJoint);
    fork->GetAttribute()->m_dCoolingCapacity = 1.5;
    fork->GetAttribute()->m_dSensibleCapacity = 1.25;
    static_cast<COutDoorAttribute*>(s->GetRoot()->GetAttribute())->m_bSeacoast = 1;

    RecordingContext gc;
    s->GetRoot()->Draw(gc);
    const CRect j = fork->Rect();
    const QString kits = fork->GetJointKitModels();
    const RecordingContext::Text* kit = gc.Find(kits);
    ASSERT_NE(kit, nullptr) << gc.All().join(QLatin1Char('|')).toStdString();
    const int kitWidth = 6 * int(kits.size());
    EXPECT_EQ(kit->rect, Moved(j, 0, -10, kitWidth));
    EXPECT_EQ(kit->format, kTextCenter);
    EXPECT_EQ(fork->m_nLabelOffset, kitWidth + 10);
    EXPECT_EQ(gc.Find(fork->GetAttribute()->GetModelName()), nullptr);
    const RecordingContext::Text* cooling = gc.Find("1.50kW");
    ASSERT_NE(cooling, nullptr);
    EXPECT_EQ(cooling->rect, Moved(j, kitWidth + 10, -10, 36));
    EXPECT_EQ(gc.Find("1.25kW")->rect.left, cooling->rect.right + 6); // one blank apart

    // The seacoast model's name ends in "-BS".
    EXPECT_NE(gc.Find("TAVQ-P550YGM-A-BS"), nullptr);

    // A joint anywhere else shows its model name centred above its top left.
    CSystem* k = BuildSystem("K", "TAVK-P200YHM-A");
    CDevice* joint = ControllerOf(k);
    RecordingContext gk;
    joint->Draw(gk);
    const QString model = joint->GetAttribute()->GetModelName();
    const RecordingContext::Text* name = gk.Find(model);
    ASSERT_NE(name, nullptr) << gk.All().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(name->rect, Moved(joint->Rect(), 0, -10, 6 * int(model.size())));
    EXPECT_EQ(name->format, kTextCenter);
    EXPECT_EQ(name->font, kFontNormal2);
}

TEST_F(LabelTest, UnitsShortOfTheirRoomsNeedsAreGoldenrod)
{
    SetUnits({0, 0, 0, 0, 1, 1});
    CSystem* s = BuildSystem();
    CDevice* unit = Unit(s);
    auto* a = static_cast<CIndoorAttribute*>(unit->GetAttribute());
    auto coloursOf = [&](void (CSystem::*show)(int)) {
        (s->*show)(1);
        SetValues(s);
        a->m_dRequiredCooling = 3.0;  // more than the 2.8 it gives
        a->m_dRequiredSensible = 2.0; // less than the 2.25 it gives
        RecordingContext gc;
        unit->Draw(gc);
        std::vector<COLORREF> colours;
        for (const RecordingContext::Text& t : gc.texts)
            if (t.text.endsWith(QLatin1String("kW")) || t.text == QLatin1String(" / "))
                colours.push_back(t.color);
        return colours;
    };
    constexpr COLORREF blue = 0xFF0000, gold = 0x20A5DA, red = 0x0000FF, black = 0x000000;
    // Outside the regional selection mode nothing is short.
    EXPECT_EQ(coloursOf(&CSystem::SetShowCapacityCooling), (std::vector<COLORREF>{blue, blue}));

    CQuorPipingApp::SetSelectionAccessCode(QStringLiteral("label-test"));
    ASSERT_EQ(s_app->SetSelectionUnlock(QStringLiteral("label-test")), 1);
    EXPECT_EQ(coloursOf(&CSystem::SetShowCapacityCooling), (std::vector<COLORREF>{gold, blue}));
    EXPECT_EQ(coloursOf(&CSystem::SetShowCapacityBoth), (std::vector<COLORREF>{gold, black, red}));
    a->m_dRequiredSensible = 2.5;
    RecordingContext gc;
    s->SetShowCapacityCooling(1);
    unit->DrawCoolingLabel(gc);
    ASSERT_EQ(gc.texts.size(), 2u);
    EXPECT_EQ(gc.texts[1].color, gold);
}

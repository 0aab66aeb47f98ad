#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "app/ui/PlainLabel.h"
#include "framework/SalesRegion.h"
#include "support/ShellFixture.h"
#include "services/SharedTables.h"
#include "calclib/interface/Corvalis.h"
#include "document/ProjectProperty.h"
#include "framework/QuorLocale.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTotalStatus.h"
#include "systems/DesignCondition.h"
#include "systems/Revision.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/PipingViewWidget.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

class CheckBoxDlgTest : public ShellTest {
protected:
    void TearDown() override
    {
        for (const char* name : {"unit_feet", "unit_cal", "unit_btu", "unit_celsius", "unit_kg", "unit_waterdrop"})
            SetUserSetting(name, QString());
        QuorPaths::SetProgramDir(QString());
        ShellTest::TearDown();
    }
    static void SetUnit(const char* name, int value)
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name), value);
    }
    // A system of the series in the control system, its records on the panel.
    CSystem* Show(const char* series)
    {
        CSystem* s = ControlSystem()->AddSystemOfType(QString::fromLatin1(series));
        Show(s);
        return s;
    }
    void Show(CSystem* s)
    {
        panel.SetSystemData(&totals, &revision, &condition);
        panel.Update(s);
    }
    QString Text(int id) const { return panel.CellText(id); }
    // Twelve units against a range of one to ten, 250 against 100 to 325, at 125 %.
    void SetRangeTotals()
    {
        totals.m_nIndoorCount = 12;
        totals.m_nFewestIndoorUnits = 1;
        totals.m_nMostIndoorUnits = 10;
        totals.m_nCapacityCodeSum = 250;
        totals.m_nSmallestRequired = 100;
        totals.m_dCapacityLimit = 325;
        totals.m_dConnectionRatio = 1.25;
    }

    CCheckBoxDlg panel;
    CDeviceTotalStatus totals;
    CRevision revision;
    CDesignCondition condition;
};

TEST_F(CheckBoxDlgTest, EveryCellIsNamedAndHasItsText)
{
    EXPECT_EQ(panel.objectName(), QStringLiteral("dlg228"));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Check Box"));
    EXPECT_TRUE(panel.windowFlags() & Qt::Tool);
    EXPECT_TRUE(panel.MissingTexts().isEmpty()) << panel.MissingTexts().join(' ').toStdString();
    for (int id : {1173, 1213, 1175, 1214, 1181, 1176, 1182, 1187, 1191, 1221, 1222, 1215, 1203, 1218, 1195, 1217})
        EXPECT_NE(qobject_cast<QLabel*>(Ctl(&panel, id)), nullptr) << id;
    auto* pdf = qobject_cast<QPushButton*>(Ctl(&panel, 1053));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->text(), QStringLiteral("PDF"));
    // The heating side of the factors in red, the cooling side in blue.
    for (int id : {1191, 1192, 1193, 1194, 1210, 1212, 1220, 1222, 1270})
        EXPECT_EQ(panel.CellColor(id), kRed) << id;
    for (int id : {1187, 1188, 1189, 1190, 1209, 1211, 1219, 1221})
        EXPECT_EQ(panel.CellColor(id), kBlue) << id;
}

TEST_F(CheckBoxDlgTest, ClosingOnlyHidesAndTellsTheView)
{
    int hidden = 0;
    panel.onHidden = [&hidden] { ++hidden; };
    panel.show();
    EXPECT_FALSE(panel.close()); // the panel lives as long as the view
    EXPECT_FALSE(panel.isVisible());
    panel.show();
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(hidden, 2);
}

TEST_F(CheckBoxDlgTest, CountsAgainstTheOutdoorUnitsRange)
{
    SetRangeTotals();
    Show(Current());
    EXPECT_EQ(Text(1173), QStringLiteral("12"));
    EXPECT_EQ(panel.CellColor(1173), kRed);
    EXPECT_EQ(Text(1213), QStringLiteral("1 to 10"));
    EXPECT_EQ(Text(1175), QStringLiteral("250"));
    EXPECT_EQ(panel.CellColor(1175), kBlack);
    EXPECT_EQ(Text(1214), QStringLiteral("100 to 325"));
    EXPECT_EQ(Text(1181), QStringLiteral("125.0%"));

    // Inside the range again; the capacity above it; the ratio still unknown.
    totals.m_nIndoorCount = 10;
    totals.m_nCapacityCodeSum = 326;
    totals.m_dConnectionRatio = -1.0;
    Show(Current());
    EXPECT_EQ(panel.CellColor(1173), kBlack);
    EXPECT_EQ(panel.CellColor(1175), kRed);
    EXPECT_EQ(Text(1181), QString());

    // Packaged series without a range show dashes.
    for (const char* series : {"LH", "LF", "DOA"}) {
        SCOPED_TRACE(series);
        Show(series);
        for (int id : {1173, 1213, 1175, 1214})
            EXPECT_EQ(Text(id), QStringLiteral("-")) << id;
        EXPECT_EQ(Text(1181), QString());
    }
}

TEST_F(CheckBoxDlgTest, WithoutTotalsOrSystemsTheRowsStayEmpty)
{
    totals.m_nIndoorCount = 3;
    panel.SetSystemData(nullptr, nullptr, nullptr);
    panel.Update(Current());
    EXPECT_EQ(Text(1173), QString());
    EXPECT_EQ(Text(1176), QString());
    EXPECT_EQ(Text(1187), QString());
    Show(Current());
    EXPECT_EQ(Text(1173), QStringLiteral("3"));
    panel.Update(nullptr); // no current system
    EXPECT_EQ(Text(1173), QString());
    EXPECT_EQ(Text(1221), QString());
}

TEST_F(CheckBoxDlgTest, LengthsInMetresAndFeetWithUlLimits)
{
    struct Case {
        bool feet;
        int ul;
        const char* total;
        const char* totalLimit;
        const char* furthest;
        const char* furthestLimit;
        const char* unit;
    };
    // Stored: total 100 m of 300 (m, or feet for a UL system), furthest 50 m of 150.
    const Case cases[] = {
        {false, 0, "100.0", "300.0", "50.0", "150.0", "m"},
        {true, 0, "328.1", "984.3", "164.0", "492.1", "feet"},
        {true, 1, "328.1", "300.0", "164.0", "150.0", "feet"},
        {false, 1, "100.0", "91.4", "50.0", "45.7", "m"},
    };
    totals.m_dPipeLengthSum = 100;
    totals.m_dAllowedPipeLength = 300;
    totals.m_dFurthestActualTotal = 50;
    totals.m_dOutdoorField19 = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.feet << " ul " << c.ul);
        SetUnit("unit_feet", c.feet ? 1 : 0);
        Current()->SetUlFlag(c.ul);
        Show(Current());
        EXPECT_EQ(Text(1176), QLatin1String(c.total));
        EXPECT_EQ(Text(1182), QLatin1String(c.totalLimit));
        EXPECT_EQ(Text(1177), QLatin1String(c.furthest));
        EXPECT_EQ(Text(1183), QLatin1String(c.furthestLimit));
        for (int id : {1300, 1301, 1302, 1303, 1304})
            EXPECT_EQ(Text(id), QLatin1String(c.unit)) << id;
        // 100 m exceed 300 feet (91.44 m); 50 m exceed 150 feet (cut to hundredths: 164.04).
        EXPECT_EQ(panel.CellColor(1176), c.ul == 1 ? kRed : kBlack);
        EXPECT_EQ(panel.CellColor(1177), c.ul == 1 ? kRed : kBlack);
    }
}

TEST_F(CheckBoxDlgTest, LengthLimitsColourTheirCells)
{
    Current()->SetUlFlag(0);
    totals.m_dPipeLengthSum = 120;
    totals.m_dAllowedPipeLength = 0; // unknown: a dash, never red
    totals.m_dFurthestActualTotal = 80.1;
    totals.m_dOutdoorField19 = 80;
    totals.m_dFurthestEquivalentTotal = 90;
    totals.m_dOutdoorField20 = 90; // at the limit is within it
    totals.m_dFurthestActual = 40.5;
    totals.m_dOutdoorField21 = 40;
    totals.m_dFurthestEquivalent = 45;
    totals.m_dOutdoorField22 = 0; // unknown: never red
    Show(Current());
    EXPECT_EQ(Text(1182), QStringLiteral("-"));
    EXPECT_EQ(panel.CellColor(1176), kBlack);
    EXPECT_EQ(panel.CellColor(1177), kRed);
    EXPECT_EQ(panel.CellColor(1178), kBlack);
    EXPECT_EQ(panel.CellColor(1179), kRed);
    EXPECT_EQ(panel.CellColor(1180), kBlack);

    // A UL system compares the limit in feet with the run cut to hundredths
    // of a foot: 30.48 m is 100.00 feet, 30.49 m is 100.03.
    Current()->SetUlFlag(1);
    totals.m_dFurthestActualTotal = 30.48;
    totals.m_dOutdoorField19 = 100;
    totals.m_dFurthestActual = 30.49;
    totals.m_dOutdoorField21 = 100;
    Show(Current());
    EXPECT_EQ(panel.CellColor(1177), kBlack);
    EXPECT_EQ(panel.CellColor(1179), kRed);
}

// A run past its limit never prints as the limit: where one decimal shows
// both alike, both take more until they differ; at the limit they may read
// alike. A UL limit is 100 feet = 30.48 m (x 0.3048), compared with the run
// cut to hundredths of a foot (x 328.084): 30.49 m is 100.03 feet, 30.4831 m
// is 100.01 (past by the least step), 30.48 m is 100.00 (at it). 12.22 m is
// 40.09 feet against 40 feet (12.192 m). Without UL 40 m is the limit.
TEST_F(CheckBoxDlgTest, ARunPastItsLimitNeverPrintsAsTheLimit)
{
    const struct {
        int ul;
        bool feet;
        double actual, limit;
        const char* actualText;
        const char* limitText;
        bool past;
    } cases[] = {
        {1, false, 30.48, 100, "30.5", "30.5", false},
        {1, false, 30.49, 100, "30.49", "30.48", true},
        {1, false, 30.4831, 100, "30.483", "30.480", true},
        {1, false, 12.22, 40, "12.22", "12.19", true},
        {0, false, 40.0, 40, "40.0", "40.0", false},
        {0, false, 40.04, 40, "40.04", "40.00", true},
        {0, true, 40.04, 40, "131.4", "131.2", true}, // 40.04 and 40 m in feet (x 3.28084) read apart already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ul " << c.ul << " feet " << c.feet << " " << c.actual);
        SetUnit("unit_feet", c.feet ? 1 : 0);
        Current()->SetUlFlag(c.ul);
        totals.m_dFurthestActualTotal = c.actual;
        totals.m_dOutdoorField19 = c.limit;
        totals.m_dFurthestActual = c.actual; // "After first branch"
        totals.m_dOutdoorField21 = c.limit;
        Show(Current());
        for (const auto& [actualCell, limitCell] : {std::pair{1177, 1183}, std::pair{1179, 1185}}) {
            EXPECT_EQ(Text(actualCell), QLatin1String(c.actualText)) << actualCell;
            EXPECT_EQ(Text(limitCell), QLatin1String(c.limitText)) << limitCell;
            EXPECT_EQ(panel.CellColor(actualCell), c.past ? kRed : kBlack) << actualCell;
        }
    }
}

TEST_F(CheckBoxDlgTest, AvailableCapacityInKwKcalAndBtu)
{
    CDeviceAttribute* a = Current()->GetRoot()->GetAttribute();
    ASSERT_NE(a, nullptr);
    a->m_dCoolingCapacity = 40.0;
    a->m_dHeatingCapacity = 0.0;
    const QString sep = QuorLocale::ThousandsSeparator();
    struct Case {
        int cal, btu;
        QString cooling;
        const char* unit;
    };
    const Case cases[] = {
        {0, 0, QStringLiteral("40.00"), "kW"},
        {1, 0, QStringLiteral("34") + sep + QStringLiteral("400"), "kcal/h"},  // 40 x 860
        {0, 1, QStringLiteral("136") + sep + QStringLiteral("480"), "BTU/h"},  // 40 x 3412
        {1, 1, QStringLiteral("34") + sep + QStringLiteral("400"), "kcal/h"},  // kcal wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        SetUnit("unit_cal", c.cal);
        SetUnit("unit_btu", c.btu);
        Show(Current());
        EXPECT_EQ(Text(1221), c.cooling);
        EXPECT_EQ(Text(1222), QStringLiteral("-"));
        EXPECT_EQ(Text(1313), QLatin1String(c.unit));
    }
}

TEST_F(CheckBoxDlgTest, CorrectionFactorsBySeries)
{
    // Stored: capacity 0.91/0.92, temperature 0.93/0.94, piping 0.95/0.96, defrost 0.97;
    // working: total derate 0.81/0.82.
    const double stored[] = {0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97};
    std::copy(std::begin(stored), std::end(stored), revision.m_stored);
    revision.m_working[4] = 0.81;
    revision.m_working[5] = 0.82;
    struct Case {
        const char* series;
        // 1187 1191 1188 1192 1189 1193 1190 1194 1219 1220
        const char* cells[10];
    };
    const Case cases[] = {
        {"K", {"0.91", "0.92", "0.93", "0.94", "0.95", "0.96", "-", "0.97", "0.81", "0.82"}},
        {"DOA", {"-", "-", "0.93", "0.94", "0.95", "0.96", "-", "0.97", "-", "-"}},
        {"LH", {"-", "-", "0.93", "-", "0.95", "-", "-", "-", "", "-"}},
        {"LF", {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    const int ids[] = {1187, 1191, 1188, 1192, 1189, 1193, 1190, 1194, 1219, 1220};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        CSystem* s = std::string(c.series) == "K" ? Current() : Show(c.series);
        Show(s);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Text(ids[i]), QLatin1String(c.cells[i])) << ids[i];
    }
}

TEST_F(CheckBoxDlgTest, RowsShownBySeries)
{
    struct Case {
        const char* series;
        // total, furthest, furthest eq., after first, after first eq., o/u capacity, defrost, derate, piping, water temp, pressure drop
        bool rows[11];
    };
    const int ids[] = {1176, 1177, 1178, 1179, 1180, 1187, 1190, 1219, 1189, 1209, 1215};
    const Case cases[] = {
        {"K", {true, true, true, true, true, true, true, true, true, false, false}},
        {"N", {true, true, false, true, false, true, true, true, true, false, false}},
        {"HVN", {false, false, false, true, true, true, true, true, true, false, false}},
        {"GUHU", {true, false, false, false, false, false, false, false, true, false, false}},
        {"TU", {true, false, false, false, false, false, false, false, true, false, false}},
        {"LF", {true, true, true, true, true, true, true, false, true, false, false}},
        {"WK", {true, true, true, true, true, true, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        Show(c.series);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(panel.IsRowShown(ids[i]), c.rows[i]) << ids[i];
    }
    // A DLV system without its outdoor flag has no piping length factor.
    CSystem* dlv = Show("DLV");
    EXPECT_EQ(panel.IsRowShown(1189), dlv->GetDlvOutdoorFlag() != 0);
}

TEST_F(CheckBoxDlgTest, WaterCooledSystemsShowTheirWaterRows)
{
    const double working[] = {0.71, 0.72, 0.73, 0.74, 0.81, 0.82, 50.0};
    std::copy(std::begin(working), std::end(working), revision.m_working);
    CSystem* k = Current();
    CSystem* wk = Show("WK");
    EXPECT_EQ(Text(1209), QStringLiteral("0.71"));
    EXPECT_EQ(Text(1210), QStringLiteral("0.72"));
    EXPECT_EQ(Text(1211), QStringLiteral("0.73"));
    EXPECT_EQ(Text(1212), QStringLiteral("0.74"));
    EXPECT_EQ(Text(1215), QStringLiteral("50.00"));
    EXPECT_EQ(Text(1305), QStringLiteral("kPa / module"));
    EXPECT_EQ(Text(1261), QStringLiteral("Room Temperature:"));
    SetUnit("unit_waterdrop", 1);
    Show(wk);
    EXPECT_EQ(Text(1215), QStringLiteral("7.25")); // 50 kPa = 7.2519 psi
    EXPECT_EQ(Text(1305), QStringLiteral("psi / module"));

    // An LH system is water-cooled by its packaged unit's pairing.
    CSystem* lh = ControlSystem()->AddSystemOfType(QStringLiteral("LH"));
    lh->GetRoot()->GetAttribute()->m_strModelName = QStringLiteral("QDHN-P250VM-EW");
    Show(lh);
    EXPECT_TRUE(panel.IsRowShown(1209));
    EXPECT_TRUE(panel.IsRowShown(1211));
    EXPECT_FALSE(panel.IsRowShown(1215));
    EXPECT_FALSE(panel.IsRowShown(1190));
    EXPECT_TRUE(panel.IsRowShown(1219));
    for (int id : {1210, 1212, 1188, 1189, 1219})
        EXPECT_EQ(Text(id), QStringLiteral("-")) << id;
    EXPECT_EQ(Text(1209), QString());
    EXPECT_EQ(Text(1261), QStringLiteral("Room Temperature:"));
    SaveScreenshot(&panel, QStringLiteral("checkbox_panel_lh_water"));

    // Air-cooled: no water rows, the plain temperature label.
    Show(k);
    EXPECT_FALSE(panel.IsRowShown(1209));
    EXPECT_EQ(Text(1261), QStringLiteral("Temperature:"));
}

TEST_F(CheckBoxDlgTest, DesignConditionsInCelsiusAndFahrenheit)
{
    condition.m_coolIndoorDb = 27.0;
    condition.m_coolIndoorRh = 47;
    condition.m_coolIndoorWb = 19.0;
    condition.m_coolOutdoorDb = 35.0;
    condition.m_coolOutdoorRh = 40;
    condition.m_coolOutdoorWb = 24.0;
    condition.m_heatIndoorDb = 20.0;
    condition.m_heatOutdoorDb = -5.0;
    condition.m_heatOutdoorRh = 87;
    condition.m_heatOutdoorWb = 6.0;
    condition.m_showOutdoorHumidity = 0;
    Show(Current());
    EXPECT_EQ(Text(1307), QStringLiteral("Celsius"));
    EXPECT_EQ(Text(1195), QStringLiteral("27.0"));
    EXPECT_EQ(Text(1196), QStringLiteral("47"));
    EXPECT_EQ(Text(1202), QStringLiteral("-5.0"));
    EXPECT_EQ(Text(1199), QString());
    EXPECT_FALSE(panel.IsRowShown(1199));
    EXPECT_FALSE(panel.IsRowShown(1216)); // water only for water-cooled systems

    SetUnit("unit_celsius", 0);
    condition.m_showOutdoorHumidity = 1;
    Show(Current());
    EXPECT_EQ(Text(1307), QStringLiteral("Fahrenheit"));
    EXPECT_EQ(Text(1195), QStringLiteral("80.6"));
    EXPECT_EQ(Text(1202), QStringLiteral("23.0"));
    EXPECT_EQ(Text(1200), QStringLiteral("75.2"));
    EXPECT_EQ(Text(1199), QStringLiteral("40"));
    EXPECT_TRUE(panel.IsRowShown(1199));

    // Temperatures per unit: the whole section goes, and comes back as it was.
    condition.m_perUnitTemperatures = 1;
    Show(Current());
    for (int id : {1484, 1307, 1195, 1199, 1202, 1217})
        EXPECT_FALSE(panel.IsRowShown(id)) << id;
    condition.m_perUnitTemperatures = 0;
    condition.m_showOutdoorHumidity = 0;
    Show(Current());
    EXPECT_TRUE(panel.IsRowShown(1195));
    EXPECT_FALSE(panel.IsRowShown(1199));
    EXPECT_FALSE(panel.IsRowShown(1216));
}

TEST_F(CheckBoxDlgTest, RefrigerantChargeInKgAndPounds)
{
    CSystem* s = Current();
    s->GetRoot()->GetAttribute()->m_strModelName = QStringLiteral("TAVK-P200");
    double total = 0;
    const double charge = GetRefrigerantCharge(s->GetRoot(), &total);
    Show(s);
    EXPECT_EQ(Text(1203), QString::asprintf("%.1f", charge));
    EXPECT_EQ(Text(1218), total > 0 ? QString::asprintf("%.1f", total) : QStringLiteral("-"));
    EXPECT_EQ(Text(1306), QStringLiteral("kg"));
    SetUnit("unit_kg", 0);
    Show(s);
    EXPECT_EQ(Text(1203), QString::asprintf("%.1f", charge * 2.2046226218487757));
    EXPECT_EQ(Text(1308), QStringLiteral("lb"));

    // The older refrigerant has no critical-concentration note.
    EXPECT_TRUE(panel.IsRowShown(1270));
    ControlSystem()->GetProjectProperty()->m_refrigerant = CProjectProperty::kRefrigerantOlder;
    Show(s);
    EXPECT_FALSE(panel.IsRowShown(1270));
    EXPECT_FALSE(panel.IsRowShown(1053));
    ControlSystem()->GetProjectProperty()->m_refrigerant = CProjectProperty::kRefrigerantCurrent;
}

TEST_F(CheckBoxDlgTest, AFilledPanel)
{
    SetRangeTotals();
    totals.m_dPipeLengthSum = 210.5;
    totals.m_dAllowedPipeLength = 300;
    totals.m_dFurthestActualTotal = 95;
    totals.m_dOutdoorField19 = 150;
    totals.m_dFurthestEquivalentTotal = 110;
    totals.m_dOutdoorField20 = 175;
    totals.m_dFurthestActual = 42;
    totals.m_dOutdoorField21 = 40;
    totals.m_dFurthestEquivalent = 44;
    totals.m_dOutdoorField22 = 40;
    const double stored[] = {1.0, 1.0, 0.98, 0.95, 0.96, 0.99, 0.9};
    std::copy(std::begin(stored), std::end(stored), revision.m_stored);
    revision.m_working[4] = 0.94;
    revision.m_working[5] = 0.85;
    CDeviceAttribute* a = Current()->GetRoot()->GetAttribute();
    a->m_strModelName = QStringLiteral("TAVK-P200");
    a->m_dCoolingCapacity = 21.07;
    a->m_dHeatingCapacity = 21.26;
    Show(Current());
    panel.show();
    SaveScreenshot(&panel, QStringLiteral("checkbox_panel_k"));
    // What the picture shows: every value in its cell, shown, the cells over
    // their limits in red (12 units of at most 10; 42 m and 44 m after the
    // first branch against 40).
    const struct {
        int id;
        const char* text;
        QColor color;
    } cells[] = {
        {1173, "12", kRed},        {1213, "1 to 10", kBlack}, {1175, "250", kBlack},
        {1214, "100 to 325", kBlack}, {1181, "125.0%", kBlack}, {1176, "210.5", kBlack},
        {1182, "300.0", kBlack},   {1177, "95.0", kBlack},    {1178, "110.0", kBlack},
        {1179, "42.0", kRed},      {1180, "44.0", kRed},      {1221, "21.07", kBlue},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(Text(c.id), QString::fromLatin1(c.text)) << c.id;
        EXPECT_EQ(panel.CellColor(c.id), c.color) << c.id;
        QWidget* cell = Ctl(&panel, c.id);
        ASSERT_NE(cell, nullptr) << c.id;
        EXPECT_TRUE(cell->isVisibleTo(&panel)) << c.id;
        EXPECT_TRUE(panel.rect().contains(cell->mapTo(&panel, cell->rect().center()))) << c.id;
    }
}

// Every one-line label of the panel measures itself once; its size must be
// QLabel's own, empty as built and filled by a refresh, or the panel's
// layout would differ from the one the plain labels gave.
TEST_F(CheckBoxDlgTest, EveryLabelMeasuresAsQLabelDoes)
{
    auto expectPlainSizes = [this](const char* step) {
        const QList<CPlainLabel*> labels = panel.findChildren<CPlainLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        for (const CPlainLabel* l : labels) {
            EXPECT_EQ(l->sizeHint(), l->QLabel::sizeHint()) << step << ' ' << l->objectName().toStdString();
            EXPECT_EQ(l->minimumSizeHint(), l->QLabel::minimumSizeHint()) << step << ' ' << l->objectName().toStdString();
        }
    };
    expectPlainSizes("built");
    SetRangeTotals();
    totals.m_dPipeLengthSum = 210.5;
    totals.m_dAllowedPipeLength = 300;
    Show(Current());
    ASSERT_EQ(Text(1214), QStringLiteral("100 to 325"));
    expectPlainSizes("filled");
    SetUnit("unit_feet", 1);
    Show(Current());
    expectPlainSizes("refilled in feet");
}

// The section captions are the panel's font in bold; the rest is not bold.
TEST_F(CheckBoxDlgTest, SectionCaptionsAreBold)
{
    panel.ensurePolished();
    const QList<int> bold = {1259, 1484, 1482, 1483};
    for (QLabel* l : panel.findChildren<QLabel*>()) {
        const int id = l->objectName().mid(3).toInt();
        const QFont f = l->font();
        EXPECT_EQ(f.bold(), bold.contains(id)) << id;
        EXPECT_EQ(f.family(), panel.font().family()) << id;
        if (id != 1501) {
            EXPECT_EQ(f.pointSizeF(), panel.font().pointSizeF()) << id;
        }
    }
}

// --- the unit data document ---

class UnitDataPdfTest : public CheckBoxDlgTest {
protected:
    void SetUp() override
    {
        CheckBoxDlgTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetUserSetting("Area", QStringLiteral("Europe"));
    }
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void ClickPdf()
    {
        m_ui.messages.clear();
        m_ui.filesOpened.clear();
        QTest::mouseClick(Ctl(&panel, 1053), Qt::LeftButton);
    }
    QTemporaryDir dir;
};

TEST_F(UnitDataPdfTest, TheDeliveredIndexNamesADocumentForEveryArea)
{
    // The build writes pdf.csv and its documents beside the program.
    QFile index(QDir(QuorPaths::ProgramDir()).filePath(QStringLiteral("pdf.csv")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = index.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), kSalesAreaCount);
    for (int i = 0; i < kSalesAreaCount; ++i) {
        SCOPED_TRACE(kSalesRegions[i].name);
        const QList<QByteArray> fields = lines[i].split(',');
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0], QByteArray(kSalesRegions[i].name));
        QFile pdf(QDir(QuorPaths::ProgramDir()).filePath(QString::fromLatin1(fields[1])));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-1.4\n"));
        EXPECT_TRUE(bytes.endsWith("%%EOF\n"));
        // The cross-reference table starts where startxref says.
        const qsizetype at = bytes.lastIndexOf("startxref\n");
        ASSERT_GT(at, 0);
        const int xref = bytes.mid(at + 10).split('\n').value(0).toInt();
        EXPECT_TRUE(bytes.mid(xref).startsWith("xref\n"));
    }

    SetUserSetting("Area", QStringLiteral("Canada"));
    ClickPdf();
    EXPECT_TRUE(m_ui.messages.empty());
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_EQ(m_ui.filesOpened[0], QuorPaths::ProgramDir() + QStringLiteral("/unitdata_am.pdf"));
}

TEST_F(UnitDataPdfTest, OnlyAPlainNameOfTheAreasLineOpens)
{
    QuorPaths::SetProgramDir(dir.path());
    WriteFile(QStringLiteral("eu.pdf"), "%PDF-1.4\n");
    struct Case {
        const char* index; // null: no pdf.csv
        bool opens;
    };
    const Case cases[] = {
        {"Oceania,ap.pdf\r\nEurope,eu.pdf\r\n", true},
        {"Europe , eu.pdf \n", true},
        {"Oceania,eu.pdf\n", false},             // no line for the area
        {nullptr, false},                        // no index
        {"", false},
        {"Europe\n", false},                     // no file name
        {"Europe,\n", false},
        {"Europe,missing.pdf\n", false},         // named file absent
        {"Europe,../eu.pdf\n", false},
        {"Europe,/etc/passwd\n", false},
        {"Europe,sub/eu.pdf\n", false},
        {"Europe,..\\eu.pdf\n", false},
        {"Europe,C:eu.pdf\n", false},
        {"Europe,.\n", false},
        {"Europe,..\n", false},
        {"europe,eu.pdf\n", false},              // the area's name as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index ? c.index : "(none)");
        QFile::remove(dir.filePath(QStringLiteral("pdf.csv")));
        if (c.index)
            WriteFile(QStringLiteral("pdf.csv"), c.index);
        ClickPdf();
        if (c.opens) {
            EXPECT_TRUE(m_ui.messages.empty());
            ASSERT_EQ(m_ui.filesOpened.size(), 1);
            EXPECT_EQ(m_ui.filesOpened[0], dir.filePath(QStringLiteral("eu.pdf")));
        } else {
            EXPECT_TRUE(m_ui.filesOpened.isEmpty()) << m_ui.filesOpened.join(' ').toStdString();
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to open."));
        }
    }

    // Nothing opened the document: where it lies, so it can be opened by hand.
    WriteFile(QStringLiteral("pdf.csv"), "Europe,eu.pdf\n");
    m_ui.SetOpenResult(false);
    ClickPdf();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("No program opened the file eu.pdf.\n\nIt is in the folder\n")
                                         + QDir::toNativeSeparators(dir.path())
                                         + QStringLiteral("\n\nOpen it from that folder with a program that reads it."));
}

} // namespace

namespace {

TEST_F(CheckBoxDlgTest, TheViewKeepsItsPanelCurrent)
{
    CPipingViewWidget* view = Frame()->PipingView();
    ASSERT_NE(view, nullptr);
    CCheckBoxDlg* p = view->CheckBoxPanel();
    ASSERT_NE(p, nullptr);
    Current()->AttachView(view); // hands the panel the system's records
    Current()->GetTotals().m_nIndoorCount = 7;
    // The panel follows once the edit's event is over (and its repaint
    // done), once however many steps of the edit asked for it.
    view->RefreshAfterEdit(0);
    view->RefreshAfterEdit(0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->CellText(1173), QStringLiteral("7"));

    // A repaint after a recalculation brings the panel up to date too.
    Current()->GetTotals().m_nIndoorCount = 8;
    view->viewport()->grab(); // paints
    QCoreApplication::processEvents();
    EXPECT_EQ(p->CellText(1173), QStringLiteral("8"));

    // The close button clears the View toggle; the toggle shows it again.
    view->SetCheckBoxShown(true);
    EXPECT_TRUE(p->isVisible());
    p->close();
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(view->IsCheckBoxShown());
    view->SetCheckBoxShown(true);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(view->IsCheckBoxShown());
}

} // namespace

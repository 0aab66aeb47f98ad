/*
 * Drives the height check through its fields and buttons without a real window. A test opens a
 * check on the system's outdoor unit and height condition, fills the text fields by position, then
 * calls a field, check or OK method and compares the return value. What the user would see is read
 * back from m_ui, which records message boxes and dialogs, and what was kept is read from the
 * system's height condition. The tests tell apart checking, which stores nothing, and OK, which
 * writes the heights unless a problem stops it.
 */
#include "SystemTestSupport.h"
#include "systems/HeightLimitationCheck.h"

using namespace systest;

namespace {

class HeightLimitationCheckTest : public SystemsTest {
protected:
    // InitTexts comes last because it fills the fields from the condition handed over just before:
    // a system holding 4.0 opens with the text "4.0". The condition is passed by address, so a
    // later OnOk on the returned check writes into the system itself and the system has to outlive
    // the check.
    CHeightLimitationCheck Open(CSystem* s)
    {
        CHeightLimitationCheck check;
        check.SetOutdoor(s->GetRoot());
        check.SetCondition(&s->GetHeightCondition());
        check.InitTexts();
        return check;
    }
    // Texts go to fields 0, 1, 2 and so on: outdoor, highest and lowest indoor unit first. Fields
    // beyond the end of the list are not touched and keep what InitTexts or an earlier call put
    // there.
    static void Type(CHeightLimitationCheck& c, std::initializer_list<const char*> texts)
    {
        int field = 0;
        for (const char* t : texts)
            c.SetText(field++, QString::fromLatin1(t));
    }
    // Returns the texts in the order they were shown, from every check opened in the test, because
    // they share one m_ui.
    QStringList Shown() const
    {
        QStringList texts;
        for (const auto& m : m_ui.messages)
            texts << m.text;
        return texts;
    }
};

} // namespace

TEST_F(HeightLimitationCheckTest, LayoutFollowsTheSeries)
{
    struct Case { const char* type; int kind; bool lowest; bool upper; bool lower; bool single; };
    // Several series share one layout: "ZV" and "DOA" use that of "K", "WQ3" and "HVN" that of
    // "Q3". No unit is hung and no model set here, so the series name alone has to decide.
    const Case cases[] = {
        {"K", kHeightLayoutK, true, false, false, false},   {"Q3", kHeightLayoutQ3, true, true, false, false},
        {"WQ3", kHeightLayoutQ3, true, true, false, false}, {"HVN", kHeightLayoutQ3, true, true, false, false},
        {"GUHU", kHeightLayoutGuHu, false, false, false, true}, {"LH", kHeightLayoutPackaged, false, false, false, true},
        {"LF", kHeightLayoutPackaged, false, false, false, true}, {"N", kHeightLayoutN, true, false, false, false},
        {"DLV", kHeightLayoutDlv, true, false, false, false}, {"TU", kHeightLayoutTu, true, false, false, false},
        {"ZV", kHeightLayoutK, true, false, false, false},   {"DOA", kHeightLayoutK, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CHeightLimitationCheck check = Open(AddSystem(c.type));
        EXPECT_EQ(check.GetLayoutKind(), c.kind);
        const CHeightLimitationCheck::Layout l = check.ComputeLayout();
        EXPECT_EQ(l.lowestRow, c.lowest);
        EXPECT_EQ(l.upperRow, c.upper);
        EXPECT_EQ(l.lowerRow, c.lower);
        // The single-unit layouts are those without a row for the lowest unit. With one indoor
        // unit there is nothing to rank, so the label also drops its "(Highest)".
        EXPECT_EQ(check.GetSingleUnit() != 0, c.single);
        EXPECT_EQ(check.HighestLabel(), c.single ? QStringLiteral("Indoor Unit:") : QStringLiteral("Indoor Unit(Highest):"));
    }
}

TEST_F(HeightLimitationCheckTest, EntryTextsHoldThreeDigitsAndOneDecimal)
{
    // At most three digits, then optionally one point and at most one decimal. Either side may be
    // empty, so "" and ".5" pass, while "12.34" has a decimal too many and "1.2." a second point.
    // Signs, exponents and blanks are refused, which leaves 999.9 as the largest text that passes.
    struct { const char* text; bool ok; } cases[] = {
        {"", true}, {"1", true}, {"123", true}, {"1234", false}, {"12.3", true}, {"12.34", false}, {"-1", false},
        {"1.2.", false}, {".5", true}, {"999.9", true}, {"1e2", false}, {" 1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHeightLimitationCheck::ValidateNumberText(QString::fromLatin1(c.text)), c.ok) << c.text;
}

TEST_F(HeightLimitationCheckTest, OutOfRangeFieldNamesItsLimits)
{
    CHeightLimitationCheck guhu = Open(AddSystem("GUHU"));
    // SetText takes a text that ValidateNumberText would refuse; the range is judged when the
    // field is left. A single-unit layout names the field "Indoor Unit", the "K" layout adds
    // "(Highest)".
    guhu.SetText(CHeightLimitationCheck::kHighest, QStringLiteral("1000"));
    EXPECT_EQ(guhu.LeaveField(CHeightLimitationCheck::kHighest), 0);
    CHeightLimitationCheck k = Open(AddSystem("K"));
    k.SetText(CHeightLimitationCheck::kOutdoor, QStringLiteral("1000"));
    EXPECT_EQ(k.LeaveField(CHeightLimitationCheck::kOutdoor), 0);
    k.SetText(CHeightLimitationCheck::kHighest, QStringLiteral("1000"));
    EXPECT_EQ(k.LeaveField(CHeightLimitationCheck::kHighest), 0);
    k.SetText(CHeightLimitationCheck::kUpper, QStringLiteral("1000"));
    EXPECT_EQ(k.LeaveField(CHeightLimitationCheck::kUpper), 0);
    // The upper limit is inclusive: 999.9 is accepted with 1, 1000 is not.
    k.SetText(CHeightLimitationCheck::kLowest, QStringLiteral("999.9"));
    EXPECT_EQ(k.LeaveField(CHeightLimitationCheck::kLowest), 1);
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Indoor Unit Limit Error  Min=0.0 Max=999.9"),
                                    QStringLiteral("OutDoor Unit Limit Error  Min=0.0 Max=999.9"),
                                    QStringLiteral("Indoor Unit(Highest) Limit Error  Min=0.0 Max=999.9"),
                                    QStringLiteral("Indoor Unit(Lowest) Limit Error  Min=0.0 Max=999.9")}));
}

TEST_F(HeightLimitationCheckTest, UnitLevelsDependOnWhereTheOutdoorUnitStands)
{
    // The accepted range runs from the smallest to the largest of the three heights, ends
    // included. With outdoor 0, highest 10 and lowest 5 it is 0 to 10, so 0.0 passes and 10.5 does
    // not.
    CHeightLimitationCheck c = Open(AddSystem("K"));
    Type(c, {"0", "10", "5"});     // outdoor below the lowest unit: [o, h]
    EXPECT_EQ(c.IsWithinUnitLevels(0.0), 1);
    EXPECT_EQ(c.IsWithinUnitLevels(10.5), 0);
    Type(c, {"20", "10", "5"});    // outdoor above the highest unit: [l, o]
    // 15 lies above the highest indoor unit at 10, yet it counts because the outdoor unit at 20
    // extends the range upwards; 4 is below the lowest unit at 5.
    EXPECT_EQ(c.IsWithinUnitLevels(15.0), 1);
    EXPECT_EQ(c.IsWithinUnitLevels(4.0), 0);
    Type(c, {"7", "10", "5"});     // in between: [l, h]
    EXPECT_EQ(c.IsWithinUnitLevels(8.0), 1);
    // The outdoor unit at 7 extends nothing here, so 12 is out although it was inside the range of
    // the previous case.
    EXPECT_EQ(c.IsWithinUnitLevels(12.0), 0);
}

TEST_F(HeightLimitationCheckTest, ButtonsReportOneProblemAtATime)
{
    CSystem* s = AddSystem("K");
    CHeightLimitationCheck c = Open(s);
    // Highest 2 is below lowest 3. Both buttons refuse with 0 and show one message apiece, hence
    // two in total, and the OK stores nothing.
    Type(c, {"0", "2", "3", "0", "0"});
    EXPECT_EQ(c.OnCheck(), 0);
    EXPECT_EQ(c.OnOk(), 0);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("The value in \"Indoor unit (Highest)\" must be larger than that in \"Indoor unit (Lowest)\"."));
    EXPECT_EQ(s->GetHeightCondition().m_indoorHighest, 0.0);
}

TEST_F(HeightLimitationCheckTest, NoOutdoorModelStillStoresTheHeights)
{
    CSystem* s = AddSystem("K");
    CHeightLimitationCheck c = Open(s);
    // A missing outdoor model is reported but is no failure: both buttons return 1, and OK still
    // writes the heights. A wrong order or an exceeded limit returns 0 instead.
    Type(c, {"12.5", "9", "3", "0", "0"});
    EXPECT_EQ(c.OnCheck(), 1);
    EXPECT_EQ(c.OnOk(), 1);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Outdoor unit is not selected. Try again after selecting outdoor unit."));
    EXPECT_EQ(s->GetHeightCondition().m_outdoor, 12.5);
    EXPECT_EQ(s->GetHeightCondition().m_indoorLowest, 3.0);
}

TEST_F(HeightLimitationCheckTest, FeetAreEnteredAndShownButMetresStored)
{
    // The unit is switched before Open, so the fields are filled and read in feet from the start.
    m_app->SetUnitFeet(1);
    CSystem* s = AddSystem("K");
    CHeightLimitationCheck c = Open(s);
    EXPECT_TRUE(c.IsFeet());
    EXPECT_EQ(c.UnitLabel(), QStringLiteral("feet"));
    EXPECT_EQ(c.NoticeText(), QStringLiteral("*Notice: Hex unit to Comp unit limit is 0.1 f"));
    Type(c, {"32.8", "10", "0", "0", "0"});
    ASSERT_EQ(c.OnOk(), 1);
    // The condition holds metres whatever the user types: 32.8 feet become 9.99744. Opening again
    // converts back and rounds to one decimal, which must give the typed 32.8.
    EXPECT_DOUBLE_EQ(s->GetHeightCondition().m_outdoor, 32.8 * 0.3048);
    CHeightLimitationCheck again = Open(s);
    EXPECT_EQ(again.GetText(CHeightLimitationCheck::kOutdoor), QStringLiteral("32.8"));
    m_app->SetUnitFeet(0);
    EXPECT_EQ(Open(s).UnitLabel(), QStringLiteral("m"));
}

TEST_F(HeightLimitationCheckTest, CancelLeavesTheSystemUntouched)
{
    CSystem* s = AddSystem("K");
    s->GetHeightCondition().m_outdoor = 4.0;
    CHeightLimitationCheck c = Open(s);
    EXPECT_EQ(c.GetText(CHeightLimitationCheck::kOutdoor), QStringLiteral("4.0"));
    // Cancelling amounts to never calling OnOk. Until then the new heights live in the check's
    // texts alone.
    Type(c, {"9", "1", "0"});
    EXPECT_EQ(c.OnCheck(), 1);   // a check alone stores nothing
    EXPECT_EQ(s->GetHeightCondition().m_outdoor, 4.0);
}

// Exceeded limits come as one line each; the two limits that depend on the
// models and design conditions open the explaining dialog instead.
TEST_F(HeightLimitationCheckTest, ExceededLimitsAreListedLineByLine)
{
    SYSTEST_NEEDS_LIBRARY();
    // Up 50 m, down 40 m, 15 m between indoor units; extended up limit per case.
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P160", {{8, "61"}, {10, "160"}, {30, "50"}, {31, "40"}, {32, "15"}, {40, "50"}, {44, "40"}})
                      .Outdoor("K", "TAVK-P200", {{8, "61"}, {10, "200"}, {30, "50"}, {31, "40"}, {32, "15"}, {40, "70"}, {44, "40"}}));
    // TAVK-P160: 20 - 0 = 20 m between indoor units is over 15, and 60 - 0 = 60 m up to the
    // outdoor unit is over 50, with no extension to fall back on. TAVK-P200: 10 m between units
    // fits, and 60 m is over 50 but within the extended 70, so the dialog replaces the text. The
    // distance counts from the lowest unit; from the highest, neither case would be over 50.
    const struct {
        const char* outdoor;
        const char* heights[3];
        QString text;
        bool dialog;
    } cases[] = {
        {"TAVK-P160", {"60", "20", "0"},
         QStringLiteral("Height difference between the highest indoor unit and lowest indoor unit exceeds the limit.\n"
                        "Height difference between the indoor unit and outdoor unit (higher) exceeds the limit.\n"),
         false},
        {"TAVK-P200", {"60", "10", "0"}, QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outdoor);
        // Both cases share m_ui, and the OnOk at the end of the first would otherwise leave its
        // output in the second.
        m_ui.messages.clear();
        m_ui.dialogsRun.clear();
        CSystem* s = AddSystem("K");
        s->GetRoot()->SetModel(QString::fromLatin1(c.outdoor));
        CHeightLimitationCheck check = Open(s);
        Type(check, {c.heights[0], c.heights[1], c.heights[2], "0", "0"});
        EXPECT_EQ(check.RunCheck(), 0);
        // The lines arrive joined in one message, so a single list entry is expected, not one per
        // limit.
        EXPECT_EQ(Shown(), c.text.isEmpty() ? QStringList() : QStringList{c.text});
        EXPECT_EQ(!m_ui.dialogsRun.empty(), c.dialog);
        // Nothing is stored by a check that found a limit exceeded.
        EXPECT_EQ(check.OnOk(), 0);
        EXPECT_EQ(s->GetHeightCondition().m_outdoor, 0.0);
    }
}

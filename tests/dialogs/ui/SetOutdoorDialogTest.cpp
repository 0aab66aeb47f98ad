/*
 * Checks the dialog for packaged outdoor sets together with the rules class that lists the sets
 * and lays out their pipe runs. The fixture loads outdoor unit rows and then rows that combine
 * outdoor and indoor units into sets, and a test opens the dialog on an attribute, fills in
 * controls by id and presses OK or Cancel. What OK wrote is read back from the attribute, and
 * refusals are read from the messages the scripted interface collected. Area, length unit and
 * frequency are settings outside the dialog, so the tests change them before opening the dialog
 * that depends on them.
 */
#include "OutdoorTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "catalogue/PackagedUnitCatalogue.h"
#include "dialogs/ui/SetOutdoorDialog.h"
#include "dialogs/PackagedOutdoorRules.h"
#include "document/ProjectProperty.h"
#include "model/OutdoorAttribute.h"

using namespace dlgtest;

namespace {

// A packaged set: its outdoor and indoor names, frequency, area and release.
void SetRow(CatalogueText& t, const char* series, const char* model, int sort, std::vector<const char*> outdoors,
            std::vector<const char*> indoors, const char* hz = "50", int area = 1, int released = 1)
{
    // Columns 9 and 15 hold the counts, and the names follow from columns 10 and 16. Two equal
    // outdoor names count as two units: column 9 gets "2" and columns 10 and 11 the same name.
    // Five names is the most either list can take, since a sixth outdoor name would land on column
    // 15 and a sixth indoor name on column 21.
    std::map<int, std::string> cols{{8, std::to_string(sort)},
                                    {9, std::to_string(outdoors.size())},
                                    {15, std::to_string(indoors.size())},
                                    {21, "1"},
                                    {40, std::to_string(released)}};
    for (size_t i = 0; i < outdoors.size(); ++i)
        cols[int(10 + i)] = outdoors[i];
    for (size_t i = 0; i < indoors.size(); ++i)
        cols[int(16 + i)] = indoors[i];
    PutAreas(cols, 22, area);
    // The frequency is stored as text and defaults to "50"; a row with "60" stays out of the 50 Hz
    // lists.
    cols[5] = hz;
    t.Any(41, series, "setsubipac", "Close control", model, "ITEM_IDU14", "0", cols);
}

// Fixture with one small catalogue shared by the tests below. The expected texts, counts and flow
// limits in them come from the rows in SetUp, so changing a row means checking those tests too.
class SetOutdoorDialogTest : public OutdoorTest {
protected:
    void SetUp() override
    {
        OutdoorTest::SetUp();
        CatalogueText t;
        OutdoorRow(t, "K", "TAVK-P250YHM-A", {.capacity = 250});
        OutdoorRow(t, "K", "TAVK-P250YHM-B", {.capacity = 250});
        OutdoorRow(t, "WK", "TAWK-P250YLM-A", {.capacity = 250});
        OutdoorRow(t, "LH", "QDHN-P250VM-E", {.type = "OD12", .item = "ITEM_ODU12", .capacity = 250, .hp = 10.0});
        OutdoorRow(t, "LH", "QDHN-P500VM-E_C", {.type = "OD27", .item = "ITEM_ODU27", .capacity = 500, .hp = 20.0});
        // The water-cooled unit. Its limits of 4.3 and 8.6 are the ones quoted in the flow range
        // message, and the tests enter 5 and 6 inside them and 9 above them.
        OutdoorRow(t, "LH", "QDHN-P250VM-EW",
                   {.type = "OD15", .item = "ITEM_ODU15", .capacity = 260, .brine = 1, .flow = 6.45, .flowMin = 4.3,
                    .flowMax = 8.6});
        OutdoorRow(t, "LF", "LFD-P250VM-E", {.type = "OD11", .item = "ITEM_ODU11", .capacity = 250});
        OutdoorRow(t, "LF", "LFD-P500VM-E", {.type = "OD12", .item = "ITEM_ODU12", .capacity = 500});
        OutdoorRow(t, "LF", "LFD-P300VM-E", {.type = "OD11", .item = "ITEM_ODU11", .capacity = 300});
        LoadCatalogue(t);
        // The packaged catalogue is the run's one list: emptied for each test.
        GetPackagedUnitCatalogue()->Clear();
        {
            CatalogueText p;
            // The first set repeats one outdoor unit and the second joins two different ones, so
            // the composition can be checked both as one line "x 2" and as two lines "x 1".
            SetRow(p, "LH", "QDHN-P250VM-E", 1, {"TAVK-P250YHM-A", "TAVK-P250YHM-A"}, {"QDCC-P250VM-E"});
            SetRow(p, "LH", "QDHN-P500VM-E_C", 2, {"TAVK-P250YHM-A", "TAVK-P250YHM-B"},
                   {"QDCC-P500VM-E_C", "QDCC-P500VM-E_C"});
            SetRow(p, "LH", "QDHN-P250VM-EW", 3, {"TAWK-P250YLM-A"}, {"QDCC-P250VM-E"});
            SetRow(p, "LH", "QDHN-P300VM-U", 4, {"TAVK-P250YHM-A"}, {"QDCC-P250VM-E"}, "60");
            SetRow(p, "LF", "LFD-P250VM-E", 1, {"TAVK-P250YHM-A"}, {"LFI-P250VM-E"});
            SetRow(p, "LF", "LFD-P500VM-E", 2, {"TAVK-P250YHM-A", "TAVK-P250YHM-A"}, {"LFI-P500VM-E"});
            // Frequency and area repeat their defaults just to reach the last argument, released =
            // 0. LF is left with two listed sets at 50 Hz, or three when this model is the unit's
            // own.
            SetRow(p, "LF", "LFD-P300VM-E", 3, {"TAVK-P250YHM-A"}, {"LFI-P250VM-E"}, "50", 1, 0);
            LoadCatalogue(p);
        }
    }
    // Follows the order the dialog expects: system, attribute and panel flag first, then
    // OnInitDialog, which fills the controls from them. OK writes through the attribute pointer,
    // so the caller keeps the attribute alive as long as the dialog.
    std::unique_ptr<CSetOutdoorDialog> Open(CSystem* s, COutDoorAttribute* a, int panel = 0)
    {
        auto dlg = std::make_unique<CSetOutdoorDialog>();
        dlg->m_pSystem = s;
        dlg->SetAttribute(a);
        dlg->m_nDesignPanel = panel;
        dlg->OnInitDialog();
        return dlg;
    }
    static std::unique_ptr<COutDoorAttribute> Attribute(const char* model)
    {
        auto a = std::make_unique<COutDoorAttribute>();
        a->SetModelName(QString::fromLatin1(model));
        return a;
    }
    // Gives the text of whichever of the three control types the widget is. A null widget fails
    // all the casts and gives an empty string.
    static QString Text(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return {};
    }
    // Uses isHidden because it reports the control's own state even while the dialog has not been
    // shown; isVisible would be false for every child until then.
    static bool Shown(QWidget* w) { return w && !w->isHidden(); }
};

TEST_F(SetOutdoorDialogTest, ListBySeriesAreaAndFrequencyWithoutTheCloseControlMark)
{
    using P = CPackagedOutdoorRules;
    auto texts = [](const std::vector<P::Entry>& entries) {
        QStringList out;
        for (const auto& e : entries)
            out << e.text;
        return out;
    };
    // The series is matched without regard to case, the entries come in the order of the sort
    // column, and the "_C" ending is dropped from the listed text.
    EXPECT_EQ(texts(P::Models(QStringLiteral("lh"), 50, {})), L({"QDHN-P250VM-E", "QDHN-P500VM-E", "QDHN-P250VM-EW"}));
    EXPECT_EQ(texts(P::Models(QStringLiteral("LH"), 60, {})), L({"QDHN-P300VM-U"}));
    // The unreleased set only as the unit's own model.
    EXPECT_EQ(texts(P::Models(QStringLiteral("LF"), 50, {})), L({"LFD-P250VM-E", "LFD-P500VM-E"}));
    EXPECT_EQ(texts(P::Models(QStringLiteral("LF"), 50, QStringLiteral("LFD-P300VM-E"))).size(), 3);
    const auto lh = P::Models(QStringLiteral("LH"), 50, {});
    // Goes back from the listed text to the catalogue name: the entry that lost its "_C" gets it
    // back, and a name that had none is returned unchanged.
    EXPECT_EQ(P::CatalogueName(lh, QStringLiteral("QDHN-P500VM-E")), QStringLiteral("QDHN-P500VM-E_C"));
    EXPECT_EQ(P::CatalogueName(lh, QStringLiteral("QDHN-P250VM-E")), QStringLiteral("QDHN-P250VM-E"));
}

TEST_F(SetOutdoorDialogTest, PipeTableBySeriesAndKind)
{
    using P = CPackagedOutdoorRules;
    // A row is picked by series, item kind and number of outdoor units. Compared with the dialog
    // in OkMapsTheRunsByTheTable, 0 goes with a hidden column, while 1 and -1 both go with a shown
    // one: LF 69 with one unit has 0 for the labels and both runs, and the dialog then shows the
    // main column alone.
    struct Case {
        const char* series;
        int kind, outdoors;
        int labels, runA, runB, main;
    } cases[] = {
        // runs A and B join two outdoor units: a set of one has only its main run
        {"LH", 70, 2, 1, 1, 1, 1},  {"LH", 70, 1, 0, 0, 0, 1},
        {"LH", 80, 2, 1, -1, 1, 0}, {"LH", 80, 1, -1, -1, -1, 0},
        {"LF", 69, 1, 0, 0, 0, -1}, {"LF", 70, 2, 1, 1, 1, -1}, {"LF", 70, 1, 0, 0, 0, 1},
        {"LF", 85, 2, -1, -1, -1, -1}, {"LF", 85, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const P::PipeRows r = P::PipeTable(QString::fromLatin1(c.series), c.kind, c.outdoors);
        EXPECT_EQ(r.labels, c.labels) << c.series << c.kind;
        EXPECT_EQ(r.runA, c.runA) << c.series << c.kind;
        EXPECT_EQ(r.runB, c.runB) << c.series << c.kind;
        EXPECT_EQ(r.main, c.main) << c.series << c.kind;
    }
    // Kind 70 is the one whose picture is checked against the number of outdoor units: 443 for two
    // or when the count is left out, 388 for one. A kind without a picture, such as 44, gives 0.
    EXPECT_EQ(P::PictureId(69), 388);
    EXPECT_EQ(P::PictureId(85), 388);
    EXPECT_EQ(P::PictureId(80), 389);
    EXPECT_EQ(P::PictureId(103), 389);
    EXPECT_EQ(P::PictureId(70), 443);
    EXPECT_EQ(P::PictureId(70, 2), 443);
    EXPECT_EQ(P::PictureId(70, 1), 388); // one outdoor unit: no runs A and B to draw
    EXPECT_EQ(P::PictureId(44), 0);
    // Accepted are 51 to 100 plus the two values -1 and 0. The refused values 50 and 101 sit
    // directly outside the range.
    for (int a : {-1, 0, 51, 100})
        EXPECT_TRUE(P::IsAddressAccepted(a)) << a;
    for (int a : {1, 50, 101})
        EXPECT_FALSE(P::IsAddressAccepted(a)) << a;
}

TEST_F(SetOutdoorDialogTest, CompositionLinesAndSpecification)
{
    CSystem* s = System("LH");
    auto a = Attribute("QDHN-P500VM-E_C");
    auto dlg = Open(s, a.get());
    EXPECT_TRUE(dlg->MissingTexts().isEmpty()) << dlg->MissingTexts().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Text(Ctl(dlg.get(), 1000)), QStringLiteral("QDHN-P500VM-E"));
    // Different outdoor names take a line each, while the indoor name given twice in the row is
    // folded into "x 2". The indoor name is shown without its "_C" as well.
    EXPECT_EQ(Text(Ctl(dlg.get(), 1001)), QStringLiteral("TAVK-P250YHM-A x 1"));
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1003)));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1003)), QStringLiteral("TAVK-P250YHM-B x 1"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1004)), QStringLiteral("QDCC-P500VM-E x 2"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1043)), QStringLiteral("20HP"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1014)), QStringLiteral("22.4kW [Cooling]"));
    EXPECT_EQ(dlg->PictureId(), 389);
    EXPECT_TRUE(Ctl(dlg.get(), 2)->isEnabled());

    // Choosing another set refreshes the composition at once, without OK. The new set repeats one
    // outdoor name, so the first line becomes "x 2", the second line is hidden and the picture
    // changes from 389 to 443.
    qobject_cast<QComboBox*>(Ctl(dlg.get(), 1000))->setCurrentText(QStringLiteral("QDHN-P250VM-E"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1001)), QStringLiteral("TAVK-P250YHM-A x 2"));
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1003)));
    EXPECT_EQ(dlg->PictureId(), 443);
}

TEST_F(SetOutdoorDialogTest, OkMapsTheRunsByTheTable)
{
    SetFeet(1);
    // LH item kind 70: every run; the third column is the main pipe.
    CSystem* s = System("LH");
    auto a = Attribute("QDHN-P250VM-E");
    // 3.048 m is exactly 10 feet, hence the "10.0" expected in the main column. The circuit length
    // of 9.0 is there to show that OK clears it for this layout.
    a->m_dPipeLength = 3.048;
    a->m_dCircuitLength = 9.0;
    auto dlg = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(dlg.get(), 1008)), QStringLiteral("10.0"));
    for (int id : {1230, 1231, 1006, 1007, 1008})
        EXPECT_TRUE(Shown(Ctl(dlg.get(), id))) << id;
    // Three different lengths reveal a swapped column: 10 feet must arrive as 3.048 m in run A, 20
    // as 6.096 m in run B and 30 as 9.144 m in the main pipe.
    SetText(Ctl(dlg.get(), 1006), "10");
    SetText(Ctl(dlg.get(), 1007), "20");
    SetText(Ctl(dlg.get(), 1008), "30");
    SetText(Ctl(dlg.get(), 1049), "2");
    SetText(Ctl(dlg.get(), 1054), "0");
    ASSERT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_NEAR(a->m_dPipeLength1, 3.048, 1e-9);
    EXPECT_NEAR(a->m_dPipeLength2, 6.096, 1e-9);
    EXPECT_NEAR(a->m_dPipeLength, 9.144, 1e-9);
    EXPECT_EQ(a->m_nBends, 2);
    EXPECT_EQ(a->m_dCircuitLength, 0.0);
    // Back to metres, because the lengths in the rest of the test are entered and compared without
    // conversion.
    SetFeet(0);

    // LH of another kind with two outdoor units: run A is the main pipe, run B the second circuit.
    auto b = Attribute("QDHN-P500VM-E_C");
    b->m_dPipeLength = 4.0;
    b->m_dCircuitLength = 6.0;
    auto two = Open(s, b.get());
    EXPECT_EQ(Text(Ctl(two.get(), 1006)), QStringLiteral("4.0"));
    EXPECT_EQ(Text(Ctl(two.get(), 1007)), QStringLiteral("6.0"));
    EXPECT_FALSE(Shown(Ctl(two.get(), 1008)));
    // Run B is left untouched, so OK has to write its 6.0 back to the circuit length unchanged
    // while run A replaces 4.0 by 5.0. The model must keep its "_C" although the list shows it
    // without.
    SetText(Ctl(two.get(), 1006), "5");
    ASSERT_EQ(Drive(*two, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_EQ(b->GetModelName(), QStringLiteral("QDHN-P500VM-E_C"));
    EXPECT_EQ(two->GetModelName(), QStringLiteral("QDHN-P500VM-E_C"));
    EXPECT_DOUBLE_EQ(b->m_dPipeLength, 5.0);
    EXPECT_DOUBLE_EQ(b->m_dCircuitLength, 6.0);
    EXPECT_EQ(b->m_dPipeLength1, 0.0);

    // LF of kind 69: only the third column, stored as the main pipe.
    CSystem* lf = System("LF");
    auto c = Attribute("LFD-P250VM-E");
    // A length in a run this layout does not show. OK must reset it to 0, so that no hidden value
    // stays with the unit.
    c->m_dPipeLength1 = 7.0;
    auto one = Open(lf, c.get());
    for (int id : {1230, 1231, 1006, 1007})
        EXPECT_FALSE(Shown(Ctl(one.get(), id))) << id;
    EXPECT_TRUE(Shown(Ctl(one.get(), 1008)));
    EXPECT_EQ(Text(Ctl(one.get(), 1070)), QStringLiteral("Cooling/heating capacity is the value under the rated condition."));
    SetText(Ctl(one.get(), 1008), "12.5");
    ASSERT_EQ(Drive(*one, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_DOUBLE_EQ(c->m_dPipeLength, 12.5);
    EXPECT_EQ(c->m_dPipeLength1, 0.0);
    EXPECT_EQ(c->m_dPipeLength2, 0.0);
}

TEST_F(SetOutdoorDialogTest, WaterRowsBrineAndFlowRange)
{
    SetArea("Canada");
    CSystem* s = System("LH");
    auto a = Attribute("QDHN-P250VM-EW");
    a->m_dWaterFlow = 5.0;
    auto dlg = Open(s, a.get(), 1);
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1052)));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1052)), QStringLiteral("5.00"));   // the unit's flow, not the default
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1464)));
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1501)));   // Methanol in Canada
    EXPECT_EQ(dlg->PictureId(), 388);
    SaveScreenshot(dlg.get(), QStringLiteral("packaged_outdoor_unit"));
    // 9 is above the unit's maximum of 8.6, so OK reports the range, with both limits to two
    // decimals, and the attribute keeps its 5.0.
    SetText(Ctl(dlg.get(), 1052), "9");
    Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); });
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("Error in the range of water flow rate: Enter value between 4.30 and 8.60"));
    EXPECT_DOUBLE_EQ(a->m_dWaterFlow, 5.0);

    // Without the design panel the inlet group stays hidden, even for water-cooled sets.
    SetArea("Europe");
    // The first dialog stays alive for the width comparison, and the same attribute is used again,
    // still holding the flow of 5.0 that the refused OK left.
    auto narrow = Open(s, a.get(), 0);
    EXPECT_FALSE(Shown(Ctl(narrow.get(), 1464)));
    EXPECT_FALSE(Shown(Ctl(narrow.get(), 1461)));
    EXPECT_FALSE(Shown(Ctl(narrow.get(), 1501)));
    EXPECT_LT(narrow->width(), dlg->width());
    // The radio button is what turns the stored brine value into 1, and it is written by the same
    // OK that stores the flow of 6.0.
    qobject_cast<QRadioButton*>(Ctl(narrow.get(), 1498))->setChecked(true);
    SetText(Ctl(narrow.get(), 1052), "6");
    ASSERT_EQ(Drive(*narrow, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_DOUBLE_EQ(a->m_dWaterFlow, 6.0);
    EXPECT_EQ(a->m_nBrine, 1);
}

TEST_F(SetOutdoorDialogTest, NewUnitTakesTheFirstSetAndAnEmptyListCanBeLeft)
{
    CSystem* s = System("LH");
    auto a = Attribute("");
    // Built by hand instead of with Open, because the empty model name has to be set between
    // SetAttribute and OnInitDialog. Cancel is then disabled, and the first set by sort order is
    // selected.
    auto dlg = std::make_unique<CSetOutdoorDialog>();
    dlg->m_pSystem = s;
    dlg->SetAttribute(a.get());
    dlg->SetModelName(QString());
    dlg->OnInitDialog();
    EXPECT_FALSE(Ctl(dlg.get(), 2)->isEnabled());
    EXPECT_EQ(Text(Ctl(dlg.get(), 1000)), QStringLiteral("QDHN-P250VM-E"));

    // No LF set at 60 Hz (every one is a 50 Hz set): Cancel stays enabled,
    // OK says where the series is sold and how to get there.
    SetArea("Europe");
    // The project's frequency decides which sets are listed, so it is changed before the dialog
    // opens; the LF rows are all 50 Hz and the list comes out empty.
    Project().GetProjectProperty()->m_frequency = 60;
    CSystem* lf = System("LF");
    auto b = Attribute("");
    auto empty = Open(lf, b.get());
    EXPECT_TRUE(Items(Ctl(empty.get(), 1000)).isEmpty());
    EXPECT_TRUE(Ctl(empty.get(), 2)->isEnabled());
    // OK must leave the dialog open for the second click to count. If OK closed it, the result
    // would not be kIdCancel.
    EXPECT_EQ(Drive(*empty, [](QDialog* d) {
                  Click(Ctl(d, 1));
                  Click(Ctl(d, 2));
              }),
              kIdCancel);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("No outdoor unit of LF is sold in \"Europe\" at 60 Hz, only at 50 Hz.\nThe frequency is "
                             "chosen in the Project Property of a new project: start again with File > New Project and "
                             "choose 50 Hz there."));
}

TEST_F(SetOutdoorDialogTest, AddressAndConditionChecks)
{
    CSystem* s = System("LH");
    auto a = Attribute("QDHN-P250VM-E");
    auto dlg = Open(s, a.get());
    // 50 is the last value below the accepted range of 51 to 100.
    SetText(Ctl(dlg.get(), 1054), "50");
    Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); });
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The Q-BUS address must be between 51 and 100"));

    // With Celsius off the limits are shown in Fahrenheit: -10 °C is 14.0 and 52 °C is 125.6, so
    // 126 is just too high.
    SetSetting("unit_celsius", 0);
    m_ui.messages.clear();
    auto f = Open(s, a.get(), 1);
    SetText(Ctl(f.get(), 1467), "126");
    // Leaving the edit is signalled by a direct call. Together with the OK that follows it may
    // produce one message in total, not one each.
    f->OnDesignEditLeft(1467);
    Drive(*f, [](QDialog* d) { Click(Ctl(d, 1)); });
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Range Error  Min=14.0 Max=125.6"));
    EXPECT_DOUBLE_EQ(a->m_dCoolingDryBulb, 35.0);
}

TEST_F(SetOutdoorDialogTest, AddressReferenceAndTheSheetOfTheCatalogueModel)
{
    CSystem* s = System("LH");
    auto a = Attribute("QDHN-P500VM-E_C");
    a->SetAddress(0, 60);
    a->SetRefText(QStringLiteral("Roof"));
    auto dlg = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(dlg.get(), 1054)), QStringLiteral("60"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1386)), QStringLiteral("Roof"));
    QString sheet;
    // Answers the data sheet dialog, number 170, in place of a user. It receives a pointer to the
    // model name, which is copied so that it can be compared after the dialog has closed.
    m_ui.OnDialog(170, [&](void* data) {
        sheet = *static_cast<QString*>(data);
        return kIdOk;
    });
    SetText(Ctl(dlg.get(), 1386), "Hall");
    ASSERT_EQ(Drive(*dlg,
                    [](QDialog* d) {
                        Click(Ctl(d, 1053));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    // The sheet of the catalogue model, not of the listed name without its mark.
    EXPECT_EQ(sheet, QStringLiteral("QDHN-P500VM-E_C"));
    EXPECT_EQ(a->GetRefText(), QStringLiteral("Hall"));
    EXPECT_EQ(a->GetAddress(0), 60);
}

TEST_F(SetOutdoorDialogTest, AreaChoiceFillsTheConditionsOkWrites)
{
    CSystem* s = System("LH");
    auto a = Attribute("QDHN-P250VM-E");
    auto dlg = Open(s, a.get(), 1);
    // The helper returns the area it selected, and the dialog's results are compared with that
    // record rather than with fixed numbers. The heating humidity is read from the dialog before
    // OK, the temperatures from the attribute after it.
    const _area_data first = ChooseFirstArea(dlg.get());
    ASSERT_FALSE(first.name.isEmpty());
    EXPECT_EQ(dlg->HeatingHumidity(), first.heatOutdoorRh);
    ASSERT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_DOUBLE_EQ(a->m_dCoolingDryBulb, first.coolOutdoorDb);
    EXPECT_DOUBLE_EQ(a->m_dHeatingDryBulb, first.heatOutdoorDb);
    EXPECT_DOUBLE_EQ(a->m_dHeatingWetBulb, first.heatOutdoorWb);
}

TEST_F(SetOutdoorDialogTest, EscapeAndCloseDoNotCancelANewUnit)
{
    CSystem* s = System("LH");
    auto a = Attribute("");
    auto dlg = Open(s, a.get());
    ASSERT_FALSE(Ctl(dlg.get(), 2)->isEnabled());
    // The dialog has to be shown first, since staying visible is the proof that Escape and close
    // were ignored.
    dlg->show();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    // With the Cancel button enabled and nothing else changed, reject goes through, so the state
    // of that button is what decides.
    Ctl(dlg.get(), 2)->setEnabled(true);
    dlg->reject();
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(SetOutdoorDialogTest, EditFiltersOfRunsAddressAndConditions)
{
    CSystem* s = System("LH");
    auto a = Attribute("QDHN-P250VM-E");
    auto dlg = Open(s, a.get(), 1);
    // The same keys into every edit: each keeps what its filter lets through.
    const char* const keys = "-12345.678";
    // Keys are filtered one at a time, and a refused key does not end the input. For 1006 the
    // minus is dropped, 1, 2 and 3 are taken, 4 and 5 exceed three digits, the point and 6 are
    // taken, and 7 and 8 exceed one decimal, which leaves "123.6". The address edit drops just the
    // minus and the point.
    const std::pair<int, const char*> kept[] = {
        {1006, "123.6"},  {1008, "123.6"},  {1021, "12"},  {1049, "12"},         {1054, "12345678"},
        {1467, "-12345"}, {1243, "-12345"}, {1244, "123"}, {1386, "-12345.678"},
    };
    for (const auto& [id, shown] : kept)
        ExpectTyped(dlg.get(), {{id, keys, shown}});
    // The reference takes twenty characters.
    ExpectTyped(dlg.get(), {{1386, "abcdefghijklmnopqrstuv", "abcdefghijklmnopqrst"}});
}

} // namespace

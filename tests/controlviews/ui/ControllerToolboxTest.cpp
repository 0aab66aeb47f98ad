// The controller toolbox from fixture catalogues and by control system, the
// drag payload, the drop source, the legend box, and a drag from the
// toolbox dropped on a block of the hosted sheet.
#include <QDrag>
#include <QScreen>
#include <QTest>
#include <QLabel>
#include <QMimeData>
#include <gtest/gtest.h>

#include "control/ui/ControlUiTestSupport.h"
#include "controlviews/DragPayload.h"
#include "app/ui/DialogPlacement.h"
#include "controlviews/ui/ControllerToolbox.h"
#include "controlviews/ui/DescriptionBoxDlg.h"
#include "controlviews/ui/SheetFixture.h"
#include "document/ProjectProperty.h"

namespace {

using ctlui::Row;

// A catalogue of the test's own, so that the areas come from known rows.
class Catalogue {
public:
    // The calls can be chained, and the rows enter the catalogue in the order of the calls. A
    // released value of 0 keeps a row from being offered; family and unitFamily go into the row as
    // text under the numbers 9 and 36.
    Catalogue& Rc(const char* type, const char* model, const char* key = "ITEM_RC1", int released = 1, int family = 0,
                  int unitFamily = 0)
    {
        c.AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(Row(
            "remcon", type, model, key, 40, 18, 38, 1, released,
            {{9, std::to_string(family)}, {36, std::to_string(unitFamily)}, {39, "0"}}))));
        return *this;
    }
    Catalogue& Sc(const char* type, const char* model, const char* key = "ITEM_SC5", int released = 1)
    {
        c.AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(
            CCsvRow(Row("syscon", type, model, key, 41, 16, 34, 1, released, {{8, "50"}, {9, "50"}, {10, "1"}}))));
        return *this;
    }
    // The frequency ties a row to projects of the same frequency: ShownByControlSystem expects the
    // 50 row to give way to the 60 row when the project changes from 50 to 60.
    Catalogue& Aw(const char* type, const char* model, int frequency = 50)
    {
        c.AddAerwynSpec(std::make_unique<CAerwynSpec>(
            CCsvRow(Row("aerwyn", type, model, "ITEM_AERWYN", 40, 16, 34, 1, 1, {{39, "1"}}, frequency))));
        return *this;
    }
    Catalogue& Dd(const char* type, const char* model)
    {
        c.AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(
            CCsvRow(Row("dcmc", type, model, "ITEM_DCMC2", 31, 11, 29, 1, 1, {{30, "1"}}))));
        return *this;
    }
    // Make passes the address of this member to the toolbox, so a Catalogue must stay in scope
    // while a test uses the box. The box belongs to the fixture and is destroyed after the test's
    // local Catalogue, so its destructor must not read these rows.
    CGeneralSpecCatalogue c;
};

// Uses isHidden() rather than isVisible(): it tells whether the area itself was hidden, so the
// result is right even while the toolbox window has not been shown.
QStringList Shown(const CControllerToolbox& box)
{
    QStringList out;
    for (const CODAToolbox::CArea* a : box.Areas())
        if (!a->isHidden())
            out << a->Spec().GetModelName();
    return out;
}

// Ignores the hidden state, so it can be asked straight after Make, before UpdateForProject has
// chosen what the control system shows.
QStringList Built(const CControllerToolbox& box)
{
    QStringList out;
    for (const CODAToolbox::CArea* a : box.Areas())
        out << a->Spec().GetModelName();
    return out;
}

class ToolboxTest : public ctlui::ControlUiTest {
protected:
    void SetUp() override
    {
        ControlUiTest::SetUp();
        // Every area of the fixture rows counts as sold here.
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
    }
    // The catalogue is set before DoDataExchange because the areas built from it already exist
    // when this returns. A second call in the same test destroys the earlier box and leaves its
    // pointer dangling.
    CControllerToolbox* Make(const Catalogue& cat)
    {
        m_box = std::make_unique<CControllerToolbox>();
        m_box->SetCatalogue(&cat.c);
        m_box->DoDataExchange();
        return m_box.get();
    }
    std::unique_ptr<CControllerToolbox> m_box;
};

} // namespace

TEST_F(ToolboxTest, AreasPerTypeFromTheCatalogue)
{
    Catalogue cat;
    cat.Rc("Remote A", "RA-1").Rc("Remote A", "RA-2").Rc("Remote K10", "RK10", "ITEM_RC10");
    // Central has two records. The unreleased SC-OLD comes first but does not pass, so the area of
    // that type carries SC-NEW.
    cat.Sc("Central", "SC-OLD", "ITEM_SC5", 0).Sc("Central", "SC-NEW").Sc("Honeywell", "SC-HN", "ITEM_SC14")
        .Sc("Central15", "SC-15", "ITEM_SC15");
    cat.Aw("Lossnay", "AW-1").Aw("Lossnay", "AW-2");
    cat.Dd("PI", "PI-1").Dd("DIDO", "DD-1");
    CControllerToolbox* box = Make(cat);
    // One area per type, carrying the first record that passes; kinds 190,
    // 117 and 130 give none; one area for every PI/AI/DIDO controller.
    EXPECT_EQ(Built(*box), ctlui::L({"RA-1", "SC-NEW", "AW-1", "PI-1"}));
    EXPECT_EQ(box->Areas().back()->toolTip(), QStringLiteral("PI/AI/DIDO"));
    EXPECT_EQ(box->Areas().front()->toolTip(), QStringLiteral("Remote A"));
}

TEST_F(ToolboxTest, TenRemoteTypesGiveNineAreas)
{
    Catalogue cat;
    // Ten different type names would give ten areas without the limit. T10 is the one left out, so
    // the last area carries M9.
    for (int i = 1; i <= 10; ++i) {
        const std::string type = "T" + std::to_string(i);
        const std::string model = "M" + std::to_string(i);
        cat.Rc(type.c_str(), model.c_str());
    }
    CControllerToolbox* box = Make(cat);
    EXPECT_EQ(int(box->Areas().size()), 9);
    EXPECT_EQ(box->Areas().back()->Spec().GetModelName(), QStringLiteral("M9"));
    // Two to a row: the second of a row starts two pixels after the first.
    box->UpdateForProject(&P());
    const QRect a = box->Areas()[0]->geometry();
    const QRect b = box->Areas()[1]->geometry();
    EXPECT_EQ(a.top(), b.top());
    EXPECT_EQ(b.left(), a.width() + 2);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a top of 0 and a
    // height of 48, bottom() is 47 and the third area is expected at 47 + 1 + 2 = 50.
    EXPECT_EQ(box->Areas()[2]->geometry().top(), a.bottom() + 1 + a.height() / 24);
    SaveScreenshot(box, QStringLiteral("toolbox_remotes"));
}

TEST_F(ToolboxTest, NothingVisibleLeavesAHundredPixels)
{
    Catalogue cat;
    // Both rows have released set to 0, so no area is left to give the toolbox its height and it
    // takes the fixed empty height.
    cat.Rc("Remote", "R-OFF", "ITEM_RC1", 0).Sc("Central", "S-OFF", "ITEM_SC5", 0);
    CControllerToolbox* box = Make(cat);
    box->UpdateForProject(&P());
    EXPECT_TRUE(Shown(*box).isEmpty());
    EXPECT_EQ(box->height(), CControllerToolbox::kEmptyHeight);
}

TEST_F(ToolboxTest, ShownByControlSystem)
{
    Catalogue cat;
    // R-V has the family value 2, which lets it stay in the ventilation-only step below, where R-1
    // goes.
    cat.Rc("Remote", "R-1").Rc("Vent remote", "R-V", "ITEM_RC6", 1, 2, 0);
    cat.Sc("Central", "S-1").Sc("Expansion", "S-82", "ITEM_SC8");
    cat.Aw("Lossnay", "AW-50", 50).Aw("Lossnay60", "AW-60", 60);
    cat.Dd("PI", "PI-1");
    CControllerToolbox* box = Make(cat);

    box->UpdateForProject(&P());
    EXPECT_EQ(Shown(*box), ctlui::L({"R-1", "R-V", "S-1", "AW-50", "PI-1"}));

    // The settings add up from step to step on the same box. The LAN connection stays on below, so
    // S-82 remains until the ventilation-only step hides the system controllers.
    P().GetProjectProperty()->m_lanConnection = 1;
    box->UpdateForProject(&P());
    EXPECT_EQ(Shown(*box), ctlui::L({"R-1", "R-V", "S-1", "S-82", "AW-50", "PI-1"}));

    P().GetProjectProperty()->m_frequency = 60;
    box->UpdateForProject(&P());
    EXPECT_EQ(Shown(*box), ctlui::L({"R-1", "R-V", "S-1", "S-82", "AW-60", "PI-1"}));

    // Ventilation only: ventilation remote controllers, no system
    // controllers and no PI/AI/DIDO controllers.
    P().m_aerwynWithoutQBus = 1;
    box->UpdateForProject(&P());
    EXPECT_EQ(Shown(*box), ctlui::L({"R-V", "AW-60"}));
    SaveScreenshot(box, QStringLiteral("toolbox_ventilation_only"));
}

// A shown toolbox that grows (the LAN connection adds an area) keeps its
// frame on the screen: one standing with its bottom on the screen's bottom
// is moved up by what it grew, not left hanging past the edge.
TEST_F(ToolboxTest, AShownToolboxThatGrowsStaysOnTheScreen)
{
    Catalogue cat;
    cat.Rc("Remote", "R-1").Sc("Central", "S-1").Sc("Expansion", "S-82", "ITEM_SC8");
    CControllerToolbox* box = Make(cat);
    // Makes the box a framed window of its own. setWindowFlags() hides a widget, so it has to come
    // before show().
    box->setWindowFlags(Qt::Tool);
    box->UpdateForProject(&P());
    box->show();
    // The positions below are computed from the frame, whose size can be relied on only once the
    // window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    const QRect screen = box->screen()->availableGeometry();
    const int before = WindowFrameRect(box).height();
    // With a last screen row of 1079 and a frame 200 high, the top goes to 1079 + 1 - 200 = 880,
    // so the frame's last row is 1079 as well.
    MoveWindowFrameTo(box, QPoint(screen.left() + 10, screen.bottom() + 1 - before));
    ASSERT_EQ(WindowFrameRect(box).bottom(), screen.bottom()); // at the edge

    P().GetProjectProperty()->m_lanConnection = 1;
    box->UpdateForProject(&P());
    ASSERT_GT(WindowFrameRect(box).height(), before); // it grew
    EXPECT_EQ(WindowFrameRect(box).bottom(), screen.bottom()) << "past the edge by "
                                                               << WindowFrameRect(box).bottom() - screen.bottom();
}

// The key is the kind text, type name and model name run together without a separator: remcon,
// Wired and KIR-1 give remconWiredKIR-1.
TEST(DragPayloadTest, WriterAndReader)
{
    CGeneralSpec spec;
    spec.m_kindText = QStringLiteral("remcon");
    spec.m_typeName = QStringLiteral("Wired");
    spec.m_modelName = QStringLiteral("KIR-1");
    QMimeData data;
    WriteDragPayload(&data, spec);
    EXPECT_EQ(data.formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(data.text(), QStringLiteral("__QUOR_ODA_remconWiredKIR-1__"));

    // The reader drops the 11 characters of the prefix and the last 2 characters without comparing
    // them. A text of exactly 13 characters therefore leaves an empty key, and so does a shorter
    // one.
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"__QUOR_ODA_remconWiredKIR-1__", "remconWiredKIR-1"},
        {"__QUOR_ODA___", ""},                  // exactly prefix + 2
        {"short", ""},                          // shorter than prefix + 2
        {"XXXXXXXXXXXsysconCentralR-50EYY", "sysconCentralR-50E"}, // the prefix is not compared
    };
    for (const Case& c : cases) {
        QMimeData d;
        d.setText(QString::fromLatin1(c.text));
        // The preset word shows that the key is overwritten even when the result is empty.
        QString key = QStringLiteral("untouched");
        EXPECT_TRUE(ReadDragPayload(&d, &key)) << c.text;
        EXPECT_EQ(key, QString::fromLatin1(c.key)) << c.text;
    }
    // Data without text is refused and the key keeps its old value, which sets this case apart
    // from a text that yields an empty key.
    QMimeData none;
    none.setData(QStringLiteral("application/x-other"), "x");
    QString key = QStringLiteral("untouched");
    EXPECT_FALSE(ReadDragPayload(&none, &key));
    EXPECT_EQ(key, QStringLiteral("untouched"));
    EXPECT_FALSE(ReadDragPayload(nullptr, &key));
}

// Escape or both buttons together cancel. One button alone continues, even where no drop is
// allowed. With no button down, the allowed flag decides between drop and cancel.
TEST(DropSourceTest, ContinueQueryAndCursors)
{
    CDropController::CMyDropSouce s;
    using S = CDropController::CMyDropSouce;
    struct Case {
        bool escape, left, right;
        int allowed;
        int expect;
    } cases[] = {
        {true, true, false, 1, S::kCancel},  {false, true, true, 1, S::kCancel},   {false, true, false, 0, S::kContinue},
        {false, false, true, 0, S::kContinue}, {false, false, false, 1, S::kDrop}, {false, false, false, 0, S::kCancel},
    };
    for (const Case& c : cases) {
        s.SetDropAllowed(c.allowed);
        EXPECT_EQ(s.QueryContinueDrag(c.escape, c.left, c.right), c.expect);
    }
    // The two pixmaps differ in size, so the width alone tells which cursor came back.
    QPixmap yes(8, 8), no(4, 4);
    s.SetAllowedCursor(yes);
    s.SetRefusedCursor(no);
    s.SetDropAllowed(1);
    EXPECT_EQ(s.GiveFeedback().width(), 8);
    s.SetDropAllowed(0);
    EXPECT_EQ(s.GiveFeedback().width(), 4);
    // Reset clears the flag and the refused cursor too: with the flag at 0, GiveFeedback would
    // otherwise still return the 4-pixel pixmap.
    s.Reset();
    EXPECT_EQ(s.IsDropAllowed(), 0);
    EXPECT_TRUE(s.GiveFeedback().isNull());
}

TEST(DescriptionBoxTest, ClosingHidesAndTellsTheOwner)
{
    CDescriptionBoxDlg box;
    int closed = 0;
    // The count checks that the owner is told once per closing: 1 after close(), 2 after Esc on
    // the window shown again.
    box.SetOnClosed([&closed] { ++closed; });
    box.show();
    auto* picture = box.findChild<QLabel*>(QStringLiteral("ctl1000"));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Description Box"));
    EXPECT_TRUE(box.MissingTexts().isEmpty());
    SaveScreenshot(&box, QStringLiteral("description_box"));
    box.close();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(closed, 1);
    // The same window shows again.
    box.show();
    EXPECT_TRUE(box.isVisible());
    // Esc hides it as the close button does.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(closed, 2);
}

#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/HangDevice.h"
#include "support/ShellFixture.h"
#include "app/DialogRegistry.h"
#include "systems/DesignCondition.h"
#include "document/ProjectProperty.h"
#include "document/ui/DocumentDialogs.h"
#include "services/GraphicsContext.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"
#include "model/Device.h"
#include "systems/System.h"

namespace {

class PipingViewTest : public ShellTest {
protected:
    CPipingViewWidget* View() const { return Frame()->PipingView(); }
    // The outdoor Detail dialog as the component dispatch will run it: recorded, answered.
    void AnswerDetail(int answer)
    {
        View()->GetHooks().openOutdoorDetail = [this, answer](CSystem* s) {
            detailFor.push_back(s->GetTypeName());
            // The dialog opens on the selected outdoor unit.
            EXPECT_EQ(View()->MouseUI()->GetCurrent(), s->GetRoot());
            EXPECT_TRUE(s->GetRoot()->IsSelected());
            return answer;
        };
    }
    // A new system of the series, as the New System command leaves it before its notification.
    void NewSystem(const char* series)
    {
        m_doc->AddNewSystem(QString::fromLatin1(series), 1);
        Current()->SetSeriesConfirmed(1);
        m_doc->NotifyChanged();
    }
    QStringList detailFor;
};

TEST_F(PipingViewTest, ANewSystemAsksForItsOutdoorUnitBySeriesAndSetting)
{
    struct Case {
        const char* series;
        int ouSelect; // -1 missing
        bool detail;  // the Detail dialog opens
    };
    const Case cases[] = {{"TU", 1, true}, {"DLV", 1, true}, {"K", 1, false}, {"K", 0, true}, {"Q3", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        if (c.ouSelect < 0)
            SetUserSetting("ou_select", QString());
        else
            CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), "ou_select", c.ouSelect);
        detailFor.clear();
        AnswerDetail(0); // cancelled
        NewSystem(c.series);
        EXPECT_EQ(detailFor.size(), c.detail ? 1 : 0);
        if (c.detail) {
            EXPECT_EQ(View()->MouseUI()->GetCurrent(), Current()->GetRoot());
        }
        // Cancelled or automatic: the system waits for the automatic selection.
        EXPECT_EQ(Current()->GetAutoSelectRequest(), 1);
        EXPECT_FALSE(m_doc->GetChangeFlags() & kHintChanged);
    }
    AnswerDetail(1);
    NewSystem("LH");
    EXPECT_EQ(Current()->GetAutoSelectRequest(), 0);
}

TEST_F(PipingViewTest, HintFourWaitsWhileTheSeriesIsNotConfirmed)
{
    detailFor.clear();
    AnswerDetail(1);
    Current()->SetSeriesConfirmed(0);
    m_doc->NotifyChanged();
    EXPECT_TRUE(m_doc->GetChangeFlags() & kHintChanged);
    EXPECT_TRUE(detailFor.isEmpty());
}

TEST_F(PipingViewTest, AnOpenedFileSkipsTheInputTasksAndGoesToTheSeries)
{
    for (int task : {kStartIndoorInput, kStartRoomInput, kStartAutoIndoorSelection}) {
        SCOPED_TRACE(task);
        m_app->StartMode = task;
        Current()->SetSeriesConfirmed(1);
        m_doc->ClearChangeFlags(kHintNotPainted);
        m_doc->SetChangeFlags(kHintStartFlow | kHintOpenedFromFile);
        m_doc->UpdateAllViews();
        EXPECT_TRUE(m_dialogs.shown.isEmpty()) << m_dialogs.shown.join(' ').toStdString();
        EXPECT_EQ(m_app->StartMode, kStartProjectOpened);
        EXPECT_FALSE(m_doc->GetChangeFlags() & kHintStartFlow);
    }
    // A new project with such a task goes back to the task selection.
    m_app->StartMode = kStartRoomInput;
    m_doc->ClearChangeFlags(kHintOpenedFromFile);
    m_doc->SetChangeFlags(kHintStartFlow);
    m_doc->UpdateAllViews(); // the task selection is cancelled by the seam: the program closes
    EXPECT_EQ(m_dialogs.shown, QStringList{"dlg270"});
}

TEST_F(PipingViewTest, TheStartFlowsPropertyDialogFixesTheStartsOwnChoices)
{
    RegisterDocumentDialogs();
    m_ui.OnDialog(CQuorProjectDoc::kPropertyDialogId,
                  [](void* data) { return CDialogRegistry::Run(CQuorProjectDoc::kPropertyDialogId, data); });
    // What the dialog offers: the temperature setting's radios (1450
    // collective, 1451 individual), the area list (1059) and the refrigerant
    // radios (1048, 1049).
    struct Seen {
        bool individual = false;
        std::map<int, bool> enabled;
    };
    auto look = [](Seen* seen) {
        return [seen](QDialog* d) {
            seen->individual = FindChildNamed<QRadioButton>(d, "ctl1451")->isChecked();
            for (int id : {1450, 1451, 1059, 1048, 1049})
                seen->enabled[id] = Ctl(d, id)->isEnabled();
            return int(kIdOk);
        };
    };
    struct Case {
        int task;
        bool opened; // the project came from a file
        bool fixed;  // individual setting, area and refrigerant fixed
    };
    const Case cases[] = {
        {kStartMainView, false, true}, {kStartIndoorInput, false, true}, {kStartProjectOpened, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        m_doc->GetDesignCondition()->m_perUnitTemperatures = 0;
        Seen seen;
        m_dialogs.Add(look(&seen));
        m_app->StartMode = c.task;
        m_doc->ClearChangeFlags(kHintNotPainted | kHintOpenedFromFile);
        m_doc->SetChangeFlags(kHintStartFlow | (c.opened ? kHintOpenedFromFile : kHintEditProperty));
        m_doc->UpdateAllViews();
        ASSERT_EQ(seen.enabled.size(), 5u);
        EXPECT_EQ(seen.individual, c.fixed);
        // An opened project's refrigerant and area are its own (fixed anyway).
        const std::vector<int> ids = c.opened ? std::vector<int>{1450, 1451} : std::vector<int>{1450, 1451, 1059, 1048, 1049};
        for (int id : ids)
            EXPECT_EQ(seen.enabled[id], !c.fixed) << id;
        // The flag lives only as long as the dialog.
        EXPECT_FALSE(m_doc->GetChangeFlags() & kHintPropertyFromStartFlow);
    }
}

TEST_F(PipingViewTest, KeysScrollByPagesAndLinesAndAnEmptyControlSystemPaintsWhite)
{
    Frame()->resize(900, 600);
    Frame()->show();
    View()->SetScrollSizes(CSize(5000, 4000));
    QScrollBar* h = View()->horizontalScrollBar();
    QScrollBar* v = View()->verticalScrollBar();
    const int page = h->pageStep();
    QTest::keyClick(View(), Qt::Key_End);
    EXPECT_EQ(h->value(), page);
    QTest::keyClick(View(), Qt::Key_Home);
    EXPECT_EQ(h->value(), 0);
    QTest::keyClick(View(), Qt::Key_PageDown);
    EXPECT_EQ(v->value(), v->pageStep());
    QTest::keyClick(View(), Qt::Key_Up);
    EXPECT_EQ(v->value(), v->pageStep() - v->singleStep());
    QTest::keyClick(View(), Qt::Key_A); // ignored
    EXPECT_EQ(h->value(), 0);

    m_doc->RemoveCurrentSystem();
    const QImage shot = View()->viewport()->grab().toImage();
    EXPECT_EQ(View()->ScrollSize(), QSize(0, 0));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
    Frame()->hide();
}

// A paint of part of the view leaves out what lies elsewhere; what it does
// draw matches the whole paint pixel for pixel, also where bitmaps, pipes
// and labels cross the edge of the part.
TEST_F(PipingViewTest, APaintOfPartOfTheViewDrawsThatPartAsTheWholePaintDoes)
{
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    s->GetRoot()->SetModel(QStringLiteral("TAVK-P400YHM-A"));
    CDevice* joint = HangDevice(s->GetRoot(), 0, 7, QStringLiteral("BQJ-Y102S-G2"));
    for (int i = 0; i < 10; ++i) {
        HangDevice(joint, 0, 12, QStringLiteral("ROLA-P40DGQ-N"));
        joint = HangDevice(joint, 1, 7, QStringLiteral("BQJ-Y102S-G2"));
    }
    HangDevice(joint, 0, 12, QStringLiteral("ROLA-P50DGQ-N"));
    HangDevice(joint, 1, 12, QStringLiteral("ROLA-P40DGQ-N"));
    s->Relayout();
    s->Recalculate(nullptr, 0);
    View()->resize(900, 700);
    QWidget* port = View()->viewport();
    port->grab(); // the first paint sets the scroll sizes, which may take room from the viewport
    QImage whole(port->size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::magenta);
    port->render(&whole);
    ASSERT_NE(whole.pixelColor(5, 5), QColor(Qt::magenta));
    int inked = 0; // the diagram is really there to be cut
    for (int y = 0; y < whole.height(); y += 3)
        for (int x = 0; x < whole.width(); x += 3)
            inked += whole.pixel(x, y) != QColor(Qt::white).rgb() ? 1 : 0;
    EXPECT_GT(inked, 200);
    const QRect parts[] = {QRect(0, 0, 150, 700), QRect(120, 60, 90, 90), QRect(0, 200, 900, 37),
                           QRect(333, 111, 222, 333), QRect(600, 0, 300, 700)};
    for (const QRect& r : parts) {
        QImage part(port->size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::magenta);
        port->render(&part, r.topLeft(), QRegion(r));
        EXPECT_EQ(part.copy(r), whole.copy(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
}

// A scrolled view draws each device where its hit test finds it: the pixels
// of a unit shown at a scroll offset are those of the unit drawn unscrolled,
// moved by the offset, and a hit at the shown place names that unit.
TEST_F(PipingViewTest, AScrolledViewDrawsDevicesWhereItsHitTestFindsThem)
{
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    s->SetShowDescriptionBox(0);
    s->GetRoot()->SetModel(QStringLiteral("TAVK-P400YHM-A"));
    CDevice* joint = HangDevice(s->GetRoot(), 0, 7, QStringLiteral("BQJ-Y102S-G2"));
    std::vector<CDevice*> units;
    for (int i = 0; i < 24; ++i) {
        units.push_back(HangDevice(joint, 0, 12, QStringLiteral("ROLA-P40DGQ-N")));
        joint = HangDevice(joint, 1, 7, QStringLiteral("BQJ-Y102S-G2"));
    }
    units.push_back(HangDevice(joint, 0, 12, QStringLiteral("ROLA-P50DGQ-N")));
    View()->resize(420, 320);
    QWidget* port = View()->viewport();
    port->grab(); // the view shows the system from its first paint on
    s->Relayout(); // and takes the diagram's size as its scroll size
    s->Recalculate(nullptr, 0);

    // The whole diagram, unscrolled.
    const CRect& e = s->GetExtent();
    QImage whole(e.right + 1, e.bottom + 1, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        s->DrawTo(painter, CRect(0, 0, whole.width(), whole.height()), CPoint(0, 0));
    }
    CDevice* unit = units[units.size() - 3];
    const CRect r = unit->GetRect();
    QScrollBar* h = View()->horizontalScrollBar();
    QScrollBar* v = View()->verticalScrollBar();
    h->setValue(r.left - 60);
    v->setValue(r.top - 60);
    const QPoint offset(h->value(), v->value());
    ASSERT_GT(offset.x() + offset.y(), 200) << r.left << "," << r.top << " in " << e.right << "x" << e.bottom;
    const QImage shot = port->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    SaveScreenshot(port, QStringLiteral("piping_view_scrolled"));
    const QRect onScreen = r.ToQRect().translated(-offset);
    ASSERT_TRUE(port->rect().contains(onScreen));
    EXPECT_EQ(shot.copy(onScreen), whole.copy(r.ToQRect()));
    bool inked = false;
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
        for (int x = onScreen.left(); x <= onScreen.right(); ++x)
            inked = inked || shot.pixel(x, y) != QColor(Qt::white).rgb();
    EXPECT_TRUE(inked);

    const QPoint c = onScreen.center();
    CRect hit;
    MakeHitRect(CPoint(c.x() + offset.x(), c.y() + offset.y()), &hit);
    CDevice* found = nullptr;
    s->HitTest(hit, found);
    EXPECT_EQ(found, unit);
}

} // namespace

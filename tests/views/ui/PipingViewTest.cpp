#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "views/ui/PipingViewWidget.h"

namespace {

class PipingViewTest : public ShellTest {
protected:
    CPipingViewWidget* View() const { return Frame()->PipingView(); }
    // The outdoor Detail dialog as the component dispatch will run it: recorded, answered.
    void AnswerDetail(int answer)
    {
        View()->GetHooks().openOutdoorDetail = [this, answer](CSystem* s) {
            detailFor.push_back(s->GetTypeName());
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

} // namespace

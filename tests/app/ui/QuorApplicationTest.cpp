/*
 * Checks how exceptions thrown in event handlers turn into message boxes while the program keeps
 * running. Buttons and timers throw from their slots, CQuorApplication reports what it catches,
 * and the scripted UI records each box in its messages instead of waiting for a user. The tests
 * then compare the recorded boxes with the growth of ReportedCount, which also counts an exception
 * that got no box of its own.
 */
#include <stdexcept>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/QuorApplication.h"
#include "services/QuorError.h"
#include "framework/ScriptedUi.h"
#include "support/GuiTestSupport.h"

namespace {

TEST(QuorApplicationTest, ExceptionInASlotIsReportedAndTheProgramGoesOn)
{
    ASSERT_NE(qobject_cast<CQuorApplication*>(QCoreApplication::instance()), nullptr);
    CScriptedUi ui;
    QPushButton button(QStringLiteral("Go"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (clicks == 1)
            throw CQuorError(QStringLiteral("The system could not be drawn."), kMbOk | kMbIconError);
        if (clicks == 2)
            throw std::runtime_error("plain failure");
    });
    button.show();
    // The count is not reset between tests, so only its growth from here is compared.
    const int before = CQuorApplication::ReportedCount();

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("The system could not be drawn."));
    EXPECT_EQ(ui.messages[0].style, unsigned(kMbOk | kMbIconError));

    // The same handler again, then a timer through the event loop: the
    // program still runs and still delivers events.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("plain failure"));
    // A CQuorError brings its own style; a plain standard exception is shown with the warning
    // icon.
    EXPECT_EQ(ui.messages[1].style, unsigned(kMbOk | kMbIconWarning));
    // The third click throws nothing, so clicks rises to 3 while the messages stay at 2.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(ui.messages.size(), 2u);

    bool timerThrew = false;
    bool later = false;
    QTimer::singleShot(0, [&] {
        // Set before the throw, so that the flag proves the timer ran.
        timerThrew = true;
        throw CQuorError(QStringLiteral("from the loop"));
    });
    QTimer::singleShot(0, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 2000));
    EXPECT_TRUE(timerThrew);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[2].text, QStringLiteral("from the loop"));
    EXPECT_EQ(CQuorApplication::ReportedCount(), before + 3);
}

// A message box whose own events throw again, as a failing paint handler
// would under its box.
class ReenteringUi : public CScriptedUi {
public:
    QPushButton* button = nullptr;
    int ShowMessage(const QString& text, const QString& caption, unsigned style) override
    {
        // The message is recorded first; the click then throws while the first report is still
        // under way.
        const int answer = CScriptedUi::ShowMessage(text, caption, style);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        return answer;
    }
};

TEST(QuorApplicationTest, AnExceptionWhileReportingShowsNoSecondBox)
{
    ReenteringUi ui;
    QPushButton button(QStringLiteral("Paint"));
    ui.button = &button;
    int throws = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++throws;
        throw CQuorError(QStringLiteral("cannot draw"));
    });
    button.show();
    const int before = CQuorApplication::ReportedCount();
    QTest::mouseClick(&button, Qt::LeftButton);
    // The first click throws, its box clicks again and that throws too: two throws, two counted,
    // one box. A second box would click once more and never end.
    EXPECT_EQ(throws, 2);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(CQuorApplication::ReportedCount(), before + 2);
    // Reporting works again afterwards.
    ui.button = nullptr;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(ui.messages.size(), 2u);
}

} // namespace

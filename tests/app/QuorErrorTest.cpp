/*
 * Checks how a thrown object becomes a message box. CQuorError carries a text or a string table id
 * together with a style; ReportException() and ReportCurrentException() choose text and icon by
 * the kind of exception and show them through the current user interface, here a CScriptedUi that
 * records each message. They return the box's answer, or 0 when nothing could be shown. Texts are
 * cut to 1023 bytes of the current code page.
 */
#include <gtest/gtest.h>
#include <new>

#include "services/QuorError.h"
#include "framework/ScriptedUi.h"
#include "framework/TextCodec.h"

TEST(QuorErrorTest, TextOrStringIdWithItsStyle)
{
    CQuorError byText(QStringLiteral("The name is already used."));
    // -1 marks an error made from a text, which has no string id. The style was left out, so the
    // default of 48 applies.
    EXPECT_EQ(byText.StringId(), -1);
    EXPECT_EQ(byText.Style(), 48u);
    EXPECT_EQ(byText.GetErrorMessage(), QStringLiteral("The name is already used."));

    CQuorError byId(192u, kMbIconError);
    EXPECT_EQ(byId.GetErrorMessage(), QStringLiteral("Fatal error occured! Please save current document and exit."));
    EXPECT_EQ(byId.Style(), unsigned(kMbIconError));
    // An id the table lacks shows an empty text.
    EXPECT_EQ(CQuorError(999999u).GetErrorMessage(), QString());
}

TEST(QuorErrorTest, ReporterShowsEachKindThroughTheUiHook)
{
    CScriptedUi ui;
    ui.QueueAnswer(kIdOk);
    try {
        throw CQuorError(QStringLiteral("Select an outdoor unit first."));
    } catch (const std::exception& e) {
        EXPECT_EQ(ReportException(e), kIdOk);
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Select an outdoor unit first."));
    EXPECT_EQ(ui.messages[0].style, 48u);

    // Memory exhaustion shows the fixed message with the error icon, not the exception's text.
    const QString fatal = QStringLiteral("Fatal error occured! Please save current document and exit.");
    try {
        throw CMemoryException();
    } catch (...) {
        // Takes no argument and works on the exception being handled, so it has to be called from
        // inside the catch block.
        ReportCurrentException();
    }
    try {
        throw std::bad_alloc();
    } catch (...) {
        ReportCurrentException();
    }
    ASSERT_EQ(ui.messages.size(), 3u);
    // Starts at 1 because message 0 is the outdoor unit text from above. The mask leaves the icon
    // bits only, so the buttons chosen do not matter here.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(ui.messages[i].text, fatal);
        EXPECT_EQ(ui.messages[i].style & kMbIconMask, unsigned(kMbIconError));
    }

    // Any other framework exception: its own message with the warning icon.
    try {
        throw CFileException(CFileException::accessDenied, QStringLiteral("plan.vdz"));
    } catch (const std::exception& e) {
        ReportException(e);
    }
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[3].text, CFileException(CFileException::accessDenied, QStringLiteral("plan.vdz")).GetErrorMessage());
    EXPECT_EQ(ui.messages[3].style, unsigned(kMbIconWarning));
    EXPECT_EQ(ui.messages[3].text.toStdString(), "plan.vdz: Access to the file was denied.");

    // A cancel was the user's own answer: nothing more is shown.
    try {
        throw CUserException();
    } catch (const std::exception& e) {
        EXPECT_EQ(ReportException(e), 0);
    }
    EXPECT_EQ(ui.messages.size(), 4u);

    // An error with its own style keeps it.
    try {
        throw CQuorError(QStringLiteral("x"), kMbIconInformation);
    } catch (const std::exception& e) {
        ReportException(e);
    }
    EXPECT_EQ(ui.messages.back().style, unsigned(kMbIconInformation));

    // Something that is no exception object shows nothing.
    try {
        throw 42;
    } catch (...) {
        EXPECT_EQ(ReportCurrentException(), 0);
    }
    EXPECT_EQ(ui.messages.size(), 5u);
}

TEST(QuorErrorTest, MessagesAreCutAt1023Bytes)
{
    CScriptedUi ui;
    const QString exact(1023, QLatin1Char('a'));
    ReportException(CQuorError(exact));
    ReportException(CQuorError(exact + QLatin1Char('b')));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, exact);
    EXPECT_EQ(ui.messages[1].text, exact);

    // A double-byte character that would straddle the limit is dropped whole.
    const QByteArray previous = CTextCodec::Current().CodePage();
    CTextCodec::SetCurrent("GBK");
    // In GBK the character 0x4E2D takes two bytes, the 1023rd and 1024th. A limit of 1023
    // therefore leaves the 1022 letters, and a limit of 1024 lets it in and drops just the z.
    const QString wide = QString(1022, QLatin1Char('a')) + QChar(0x4E2D) + QLatin1Char('z');
    EXPECT_EQ(TruncateToCodePageBytes(wide, 1023), QString(1022, QLatin1Char('a')));
    EXPECT_EQ(TruncateToCodePageBytes(wide, 1024), QString(1022, QLatin1Char('a')) + QChar(0x4E2D));
    CTextCodec::SetCurrent(previous);
}

TEST(QuorErrorTest, AFailingUiIsSwallowed)
{
    // The reporter runs inside catch blocks, so an exception from the message box itself must not
    // leave it; the result is 0, as when nothing is shown.
    class ThrowingUi : public CScriptedUi {
    public:
        int ShowMessage(const QString&, const QString&, unsigned) override { throw CUserException(); }
    } ui;
    EXPECT_EQ(ReportException(CQuorError(QStringLiteral("x"))), 0);
}

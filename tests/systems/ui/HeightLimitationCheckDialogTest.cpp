/*
 * Drives the height limitation dialog against a real system, with no event loop except where the
 * dialog registry runs it. Each test points a check object at a system's outdoor unit and height
 * condition and builds the dialog on that check. Text typed into an edit goes through the dialog
 * into the check, and OK carries it on into the system's condition, where the tests read it back.
 * The fixture supplies the active project document that the systems are added to.
 */
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "app/DialogRegistry.h"
#include "framework/ScriptedUi.h"
#include "support/GuiTestSupport.h"
#include "systems/ui/SystemsDialogs.h"
#include "systems/System.h"
#include "systems/ui/HeightLimitationCheckDialog.h"

namespace {

class HeightLimitationCheckDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
    }
    void TearDown() override
    {
        // The document goes before the application it was registered with, the reverse of SetUp.
        m_doc.reset();
        m_app.reset();
    }
    CSystem* System(const char* type) { return m_doc->GetCurrentProject()->AddSystemOfType(QString::fromLatin1(type)); }
    // QLineEdit::setText emits textChanged but not textEdited, so the signal of a user's typing is
    // sent by hand.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->textEdited(text);
    }

    CScriptedUi m_ui;
    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
};

} // namespace

TEST_F(HeightLimitationCheckDialogTest, SingleUnitLayoutShowsOneIndoorRow)
{
    CSystem* s = System("GUHU");
    CHeightLimitationCheck check;
    check.SetOutdoor(s->GetRoot());
    check.SetCondition(&s->GetHeightCondition());
    CHeightLimitationCheckDialog dialog(check);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Height Limitation Check"));
    // The dialog is never shown, so isVisible would be false for every edit; isVisibleTo tells
    // which ones would appear with it.
    EXPECT_FALSE(dialog.Edit(CHeightLimitationCheck::kLowest)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Edit(CHeightLimitationCheck::kUpper)->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.Edit(CHeightLimitationCheck::kHighest)->isVisibleTo(&dialog));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("ctl1288"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Indoor Unit:"));
    EXPECT_EQ(dialog.Edit(CHeightLimitationCheck::kOutdoor)->objectName(), QStringLiteral("ctl1064"));
}

TEST_F(HeightLimitationCheckDialogTest, RefusedTypingPutsThePreviousTextBack)
{
    CSystem* s = System("K");
    CHeightLimitationCheck check;
    check.SetOutdoor(s->GetRoot());
    check.SetCondition(&s->GetHeightCondition());
    CHeightLimitationCheckDialog dialog(check);
    QLineEdit* edit = dialog.Edit(CHeightLimitationCheck::kOutdoor);
    Type(edit, QStringLiteral("12.3"));
    // By the time the signal arrives the edit already holds 12.34, so a refusal has to restore
    // 12.3 as well as leave the check alone.
    Type(edit, QStringLiteral("12.34"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.3"));
    Type(edit, QStringLiteral("-12.3"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.3"));
    EXPECT_EQ(check.GetText(CHeightLimitationCheck::kOutdoor), QStringLiteral("12.3"));
}

TEST_F(HeightLimitationCheckDialogTest, OkStoresTheHeightsAndCloses)
{
    CSystem* s = System("K");
    CHeightLimitationCheck check;
    check.SetOutdoor(s->GetRoot());
    // The condition is passed by address, so OK writes into the system's own heights; the system
    // must outlive the check.
    check.SetCondition(&s->GetHeightCondition());
    CHeightLimitationCheckDialog dialog(check);
    Type(dialog.Edit(CHeightLimitationCheck::kOutdoor), QStringLiteral("20"));
    Type(dialog.Edit(CHeightLimitationCheck::kHighest), QStringLiteral("9.5"));
    // The click runs its slots before returning, so the result and the stored heights can be read
    // at once.
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(s->GetHeightCondition().m_outdoor, 20.0);
    EXPECT_EQ(s->GetHeightCondition().m_indoorHighest, 9.5);
}

// Dialog 169 by its id: this dialog, on the dialog base; OK keeps the heights,
// Cancel answers as such.
TEST_F(HeightLimitationCheckDialogTest, ItsIdOpensItWithOkAndCancel)
{
    RegisterSystemsDialogs();
    CSystem* s = System("K");
    CHeightLimitationCheck check;
    check.SetOutdoor(s->GetRoot());
    check.SetCondition(&s->GetHeightCondition());
    ScopedModalAnswers answers;
    // Both answers are queued before the first Run, which returns only when its dialog has been
    // answered.
    answers.Add([](QDialog* d) {
        auto* dialog = qobject_cast<CHeightLimitationCheckDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        // ASSERT_NE would not compile in a lambda that returns int, so a wrong dialog type leaves
        // by hand before the pointer is used.
        if (!dialog)
            return int(QDialog::Rejected);
        EXPECT_EQ(dialog->DialogId(), 169);
        Type(dialog->Edit(CHeightLimitationCheck::kOutdoor), QStringLiteral("15"));
        dialog->OkButton()->click();
        return CModalSeam::kDialogResult;
    });
    answers.Click(QStringLiteral("Cancel"));
    EXPECT_EQ(CDialogRegistry::Run(CHeightLimitationCheck::kDialogId, &check), kIdOk);
    EXPECT_EQ(s->GetHeightCondition().m_outdoor, 15.0);
    EXPECT_EQ(CDialogRegistry::Run(CHeightLimitationCheck::kDialogId, &check), kIdCancel);
    EXPECT_TRUE(answers.Done());
}

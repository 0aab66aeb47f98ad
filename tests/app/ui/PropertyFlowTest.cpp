#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "document/ProjectProperty.h"
#include "document/ui/ProjectPropertyDlg.h"
#include "systems/DesignCondition.h"

namespace {

class PropertyFlowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The diagram on screen: the dialog's end refreshes it.
        Frame()->show();
        QTest::qWait(10);
        // File > Change Project Property runs the real dialog.
        m_ui.OnDialog(CQuorProjectDoc::kPropertyDialogId,
                      [](void* data) { return RunProjectPropertyDialog(data, nullptr); });
    }
    void TearDown() override
    {
        SetUserSetting("unit_celsius", QString());
        QuorPaths::SetProgramDir(QString());
        ShellTest::TearDown();
    }
};

// OK on the values as shown leaves nothing to save; a typed change does.
TEST_F(PropertyFlowTest, OkWithoutAChangeLeavesTheProjectUnmodified)
{
    const struct {
        const char* celsius; // the "unit_celsius" setting; null: missing
        int typedId;         // 0: nothing typed
        const char* typed;
        bool modified;
    } cases[] = {
        {nullptr, 0, "", false},
        {"0", 0, "", false}, // shown in degrees F and read back
        {"1", 1060, "C-7", true},
        {nullptr, 1088, "21.5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.celsius)
            CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_celsius"),
                                                  QByteArray(c.celsius).toInt());
        else
            SetUserSetting("unit_celsius", QString());
        // A value of two places, as a design-climate area or an older file holds it.
        m_doc->GetDesignCondition()->m_coolIndoorDb = 26.67;
        m_doc->MarkModified(0, 1);
        m_dialogs.Add([&c](QDialog* d) {
            if (c.typedId) {
                auto* e = qobject_cast<QLineEdit*>(Ctl(d, c.typedId));
                e->selectAll();
                TypeKeys(e, QString::fromLatin1(c.typed));
            }
            qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
            return CModalSeam::kDialogResult;
        });
        ASSERT_EQ(m_doc->EditProjectProperty(), 1);
        EXPECT_TRUE(m_dialogs.Done());
        EXPECT_EQ(m_doc->IsModified(), c.modified);
        EXPECT_DOUBLE_EQ(m_doc->GetDesignCondition()->m_coolIndoorDb, 26.67);
    }
}

// Help > Help: a manual that nothing opens is named with its folder and the
// advice every hand-over gives, a missing one as missing.
TEST_F(PropertyFlowTest, HelpTellsAMissingManualFromOneNothingOpens)
{
    QTemporaryDir dir;
    QuorPaths::SetProgramDir(dir.path());
    const QString manual = QDir(dir.path()).absoluteFilePath("Manual.pdf");
    const QString shown = QDir::toNativeSeparators(manual);
    m_ui.SetOpenResult(false);
    Frame()->Router().Execute(20240);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "FileNotFound Error\n\n" + shown);

    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    m_ui.messages.clear();
    Frame()->Router().Execute(20240);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "No program opened the file Manual.pdf.\n\nIt is in the folder\n"
                                         + QDir::toNativeSeparators(QDir(dir.path()).absolutePath())
                                         + "\n\nOpen it from that folder with a program that reads it.");
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconInformation));

    m_ui.SetOpenResult(true);
    m_ui.messages.clear();
    m_ui.filesOpened.clear();
    Frame()->Router().Execute(20240);
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.filesOpened, QStringList{manual});
}

} // namespace

// Export Proposal File as a user reaches it: a placed K system of the
// reference catalogue, Switch > Control view and Proposal > Export Proposal
// File from the control view's own menu.
#include "support/ShellFixture.h"
#include "ProposalShellFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/ProjectProperty.h"
#include "framework/SettingsStore.h"
#include "support/HangDevice.h"

namespace {

class ProposalRouteTest : public ProposalShellTest {
public:
    // The item of the frame's current menu bar, as the user opens it.
    QAction* MenuItem(const QString& top, int id) const
    {
        for (QAction* a : Frame()->menuBar()->actions()) {
            if (!a->menu() || a->text().remove(QLatin1Char('&')) != top)
                continue;
            emit a->menu()->aboutToShow();
            for (QAction* item : a->menu()->actions())
                if (!item->menu() && item->data().toInt() == id)
                    return item;
        }
        return nullptr;
    }
    std::string LastMessage() const
    {
        return m_ui.messages.empty() ? std::string() : m_ui.messages.back().text.toStdString();
    }
    QString Work(const char* name) const
    {
        return m_suite.filePath(QStringLiteral("Ombrelis/work/")) + QString::fromLatin1(name);
    }
};

} // namespace

TEST_F(ProposalRouteTest, ExportProposalFileFromTheControlViewMenu)
{
    PassingSystem();
    m_ui.SetDefaultAnswer(kIdYes);
    QAction* control = MenuItem(QStringLiteral("Switch"), 20146);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isEnabled());
    control->trigger();
    ASSERT_EQ(Frame()->Mode(), IFrameModes::kControlView) << LastMessage();
    auto* view = qobject_cast<CQuorOptionalDeviceArrangementView*>(Frame()->ModeView());
    ASSERT_NE(view, nullptr);
    GiveEveryGroupARemoteController(view);
    const int dialogsBefore = int(m_dialogs.shown.size());

    // Without proposal data: message 739, and No writes nothing.
    QAction* exportItem = MenuItem(QStringLiteral("Proposal"), 20236);
    ASSERT_NE(exportItem, nullptr);
    EXPECT_TRUE(exportItem->isEnabled());
    NoProposalData();
    m_ui.messages.clear();
    m_ui.QueueAnswer(kIdNo);
    exportItem->trigger();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("Some data of the proposal file is not exist. Do you want to continue?"));
    EXPECT_FALSE(QFile::exists(Work("temp.csv")));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());

    // With the sample data beside the program: Option Proposal first, then
    // the data file, one picture per system, and the workbook handed over.
    const QString sample = QuorPaths::ProgramDir() + QStringLiteral("/proposal");
    ASSERT_TRUE(QFile::exists(sample + QStringLiteral("/CSV/propspec.csv")));
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    CSettingsStore::Instance().WriteDword(key, QStringLiteral("plan_select"), 1);
    SetUserSetting("plan_path", sample);
    // Metric units but for the charge in lb; one output per control system.
    for (const char* name : {"unit_feet", "unit_inch", "unit_btu", "unit_cal", "unit_kg", "unit_waterflow",
                             "unit_waterdrop", "unit_airflow", "productfeature"})
        CSettingsStore::Instance().WriteDword(key, QLatin1String(name), 0);
    CSettingsStore::Instance().WriteDword(key, QStringLiteral("unit_celsius"), 1);
    CProjectProperty* property = m_doc->GetProjectProperty();
    property->SetContractNumber(QStringLiteral("C-1"));
    property->SetCustomerName1(QStringLiteral("Plant"));
    property->SetDate(QStringLiteral("20261214"));
    property->m_refrigerant = 3;
    m_ui.messages.clear();
    m_dialogs.Accept([](QDialog* d) { SaveScreenshot(d, QStringLiteral("route_option_proposal")); });
    MenuItem(QStringLiteral("Proposal"), 20236)->trigger();
    EXPECT_EQ(int(m_dialogs.shown.size()), dialogsBefore + 1);
    EXPECT_TRUE(m_ui.messages.empty()) << LastMessage();
    QFile f(Work("temp.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The whole <common> section; the file ends with its last section.
    const QByteArray common = "<common>\r\nC-1\r\nPlant\r\n" + QByteArray(9, '\r').replace("\r", "\r\n")
                            + "2026/12/14\r\nR410A\r\n1\t1\t1\t1\t2\t1\t1\t1\r\n" + sample.toLocal8Bit()
                            + "\r\n1\r\n0\r\n</common>\r\n";
    EXPECT_EQ(bytes.left(common.size()).toStdString(), common.toStdString());
    EXPECT_TRUE(bytes.endsWith("</summarylist>\r\n"));
    EXPECT_TRUE(QFile::exists(Work("System1.bmp")));
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_TRUE(QFileInfo(m_ui.filesOpened[0]).fileName().startsWith(QStringLiteral("PipingFormat")));
    // The control view is still up.
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kControlView);
    for (const char* name : {"unit_feet", "unit_inch", "unit_btu", "unit_cal", "unit_kg", "unit_waterflow",
                             "unit_waterdrop", "unit_airflow", "productfeature", "unit_celsius"})
        CSettingsStore::Instance().Remove(key, QLatin1String(name));
}

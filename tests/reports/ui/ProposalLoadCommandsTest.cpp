// Proposal > C/H load and model information (20310) and Actual Cooling
// Heating Schedule (20354) through the main frame, and the arrangement
// sheet shown again after the proposal exports that set addresses.
#include "support/ShellFixture.h"
#include "ProposalShellFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "catalogue/CatalogueLookup.h"
#include "control/Group.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "framework/SettingsStore.h"
#include "model/Device.h"
#include "support/HangDevice.h"

namespace {

class ProposalLoadCommands : public ProposalShellTest {
public:
    QString Work(const char* name) const { return m_suite.filePath(QStringLiteral("Ombrelis/work/")) + QLatin1String(name); }
    // The text of the unit's row in the arrangement sheet that equals the text.
    static bool RowShows(CODAViewFpSpread* sheet, CGroup* group, CIndoorDevice* unit, const QString& text)
    {
        CSheetCell block, row;
        if (!sheet->FindGroupBlock(group, &block) || !sheet->FindUnitRowInBlock(block, unit, &row))
            return false;
        for (int col = 0; col < sheet->GetMaxCols(); ++col)
            if (sheet->GetText(col, row.row) == text)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ProposalLoadCommands, BothCommandsAreLiveAndWriteTheirFiles)
{
    PassingSystem();
    ControlSystem()->SetName(QStringLiteral("CC-1"));
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    for (const char* name : {"unit_btu", "unit_cal"})
        CSettingsStore::Instance().WriteDword(key, QLatin1String(name), 0);
    CCommandRouter& r = Frame()->Router();
    EXPECT_TRUE(r.IsEnabled(20310));
    EXPECT_TRUE(r.IsEnabled(20354));

    ASSERT_TRUE(r.Execute(20310));
    const QByteArray load = [this] {
        QFile f(Work("temp2.csv"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // No rooms: both units under "No Name", no room loads, their models
    // with their rated cooling and heating kW from the catalogue.
    const QList<QByteArray> lines = load.split('\n');
    ASSERT_EQ(lines.size(), 6) << load.toStdString(); // the last one empty
    EXPECT_EQ(lines[0], "<room>\r");
    EXPECT_EQ(lines[1], "<projectname>,\"CC-1\",</projectname>\r");
    EXPECT_TRUE(lines[2].startsWith("\"No Name\",0.00,0.00,0.00,\"\",\"ROLA-P50DJQ-N\",5.60,6.30,")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("\"No Name\",0.00,0.00,0.00,\"\",\"ROLB-P63DWFT-N\",7.10,8.00,")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "</room>\r");
    for (const char* name : {"unit_btu", "unit_cal"})
        CSettingsStore::Instance().Remove(key, QLatin1String(name));
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_TRUE(m_ui.filesOpened[0].endsWith(QStringLiteral("PipingFormat2.xlsx")));

    // No proposal data: the schedule asks, and No writes nothing.
    NoProposalData();
    m_ui.QueueAnswer(kIdNo);
    ASSERT_TRUE(r.Execute(20354));
    EXPECT_FALSE(QFile::exists(Work("temp3.csv")));
    m_ui.QueueAnswer(kIdYes);
    ASSERT_TRUE(r.Execute(20354));
    EXPECT_TRUE(QFile::exists(Work("temp3.csv")));
    ASSERT_EQ(m_ui.filesOpened.size(), 2);
    EXPECT_TRUE(m_ui.filesOpened[1].endsWith(QStringLiteral("PipingFormat3.xlsx")));
}

TEST_F(ProposalLoadCommands, TheLoadFileSetsAddressesAndTheSheetShowsThem)
{
    PassingSystem();
    m_ui.SetDefaultAnswer(kIdYes);
    ASSERT_TRUE(Frame()->Router().Execute(20146));
    auto* view = qobject_cast<CQuorOptionalDeviceArrangementView*>(Frame()->ModeView());
    ASSERT_NE(view, nullptr);
    CProject* p = ControlSystem();
    ASSERT_GE(p->GetGroupCount(), 1);
    CGroup* group = p->GetGroup(0);
    CIndoorDevice* unit = group->GetFirstIndoorUnit();
    ASSERT_NE(unit, nullptr);

    // Reset Address empties the unit's address; the load file sets it again
    // and the sheet shows the new one without another command.
    ASSERT_TRUE(Frame()->Router().Execute(20160));
    QCoreApplication::processEvents();
    ASSERT_EQ(unit->Attribute()->GetAddress(0), -1);
    m_ui.SetDefaultAnswer(kIdOk);
    ASSERT_TRUE(Frame()->Router().Execute(20310));
    const int address = unit->Attribute()->GetAddress(0);
    ASSERT_GE(address, 1);
    EXPECT_TRUE(RowShows(view->Sheet(), group, unit, QString::asprintf("%03d", address)));
    SaveScreenshot(Frame(), QStringLiteral("reports_load_info_control_view"));
    EXPECT_TRUE(QFile::exists(Work("temp2.csv")));
}

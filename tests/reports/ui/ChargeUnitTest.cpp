// One design, one refrigerant charge unit: the Check Box panel, the system
// CSV, the proposal's temp.csv and its workbook agree in value and unit, in
// every sales area, with fresh settings and with the charge set to lb.
#include "support/ShellFixture.h"
#include "ProposalShellFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "services/FileNameRequest.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "services/SharedTables.h"
#include "framework/SettingsDefaults.h"
#include "model/DeviceTotalStatus.h"
#include "reports/SystemExport.h"
#include "systems/DesignCondition.h"
#include "systems/Revision.h"
#include "support/WorkbookReadBack.h"
#include "views/ui/CheckBoxDlg.h"

namespace {

const char* const kUnitSettings[] = {"unit_feet", "unit_inch", "unit_cal",       "unit_btu",       "unit_celsius",
                                     "unit_kg",   "unit_waterflow", "unit_waterdrop", "unit_airflow"};

class ChargeUnit : public ProposalShellTest {
public:
    void TearDown() override
    {
        ClearUnits();
        ProposalShellTest::TearDown();
    }
    static void ClearUnits()
    {
        for (const char* name : kUnitSettings)
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QLatin1String(name));
    }
    // The panel's charge and its unit.
    std::pair<QString, QString> Panel(CSystem* s)
    {
        CCheckBoxDlg panel;
        CDeviceTotalStatus totals;
        CRevision revision;
        CDesignCondition condition;
        panel.SetSystemData(&totals, &revision, &condition);
        panel.Update(s);
        return {panel.CellText(1203), panel.CellText(1306)};
    }
    // The system CSV's additional charge and its unit, as Export CSV writes them.
    std::pair<QString, QString> SystemCsv(CSystem* s)
    {
        const QString path = m_suite.filePath(QStringLiteral("system.csv"));
        QFile::remove(path);
        m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = path;
            return kIdOk;
        });
        CSystemExport::ExportCsv(*s);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString charge, unit;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(',');
            if (fields[0] == "<Additional Refrigerant charge>" && fields.size() > 2)
                charge = QString::fromLatin1(fields[2]);
            if (fields[0] == "<Unit>" && fields.size() > 5)
                unit = QString::fromLatin1(fields[5]);
        }
        return {charge, unit};
    }
};

} // namespace

TEST_F(ChargeUnit, ThePanelTheSystemCsvTheProposalAndItsWorkbookSayOneCharge)
{
    PassingSystem();
    NoProposalData();
    // Every group gets a remote controller, so the control system passes
    // the proposal's check.
    m_ui.SetDefaultAnswer(kIdYes);
    ASSERT_TRUE(Frame()->Router().Execute(20146));
    auto* view = qobject_cast<CQuorOptionalDeviceArrangementView*>(Frame()->ModeView());
    ASSERT_NE(view, nullptr);
    GiveEveryGroupARemoteController(view);
    CSystem* s = Current();

    struct Case {
        int area;
        int unitKg; // -1: no setting stored
        const char* unit;
    };
    std::vector<Case> cases;
    for (int area = 0; area < kSalesAreaCount; ++area)
        cases.push_back({area, -1, "kg"});
    cases.push_back({0, 0, "lb"});
    cases.push_back({10, 0, "lb"});
    cases.push_back({14, 0, "lb"});
    cases.push_back({13, 1, "kg"});
    for (const Case& c : cases) {
        const QString area = SalesRegionName(c.area);
        SCOPED_TRACE(area.toStdString() + " unit_kg " + std::to_string(c.unitKg));
        ClearUnits();
        SetUserSetting("Area", area);
        if (c.unitKg >= 0)
            CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_kg"),
                                                  c.unitKg);
        const QString unit = QString::fromLatin1(c.unit);
        // The charge in kg as the library gives it for the area, shown with
        // one decimal, in lb at 2.2046226218487757 lb a kg.
        s->Recalculate(nullptr, 0);
        double total = 0;
        const double kg = GetRefrigerantCharge(s->GetRoot(), &total);
        ASSERT_GT(kg, 0.0);
        const QString charge = QString::asprintf("%.1f", c.unitKg == 0 ? kg * 2.2046226218487757 : kg);

        EXPECT_EQ(Panel(s), std::make_pair(charge, unit));
        // The reference K system is a design of the other markets: in the
        // American ones its check fails and nothing is exported, so the
        // files are compared where the design is complete.
        BYTE flags[kCheckResultFlagCount] = {};
        if (CSystemExport::RunCheck(*s, flags) != CSystemExport::kCheckPassed) {
            EXPECT_TRUE(c.area >= 10 && c.area <= 13);
            EXPECT_EQ(ReadSettingIntOrDefault(QStringLiteral("unit_kg")) != 0, c.unitKg != 0);
            continue;
        }
        EXPECT_EQ(SystemCsv(s), std::make_pair(charge, unit))
            << (m_ui.messages.empty() ? std::string() : m_ui.messages.back().text.toStdString());

        m_ui.messages.clear();
        m_ui.filesOpened.clear();
        m_ui.SetDefaultAnswer(kIdYes);
        ASSERT_TRUE(Frame()->Router().Execute(20236));
        QFile temp(m_suite.filePath(QStringLiteral("Ombrelis/work/temp.csv")));
        ASSERT_TRUE(temp.open(QIODevice::ReadOnly))
            << (m_ui.messages.empty() ? std::string() : m_ui.messages.back().text.toStdString());
        const QList<QByteArray> lines = temp.readAll().split('\n');
        // Line 15 of the file is the unit line; its fifth code is the charge
        // unit (1 kg, 2 lb). A system line: name, picture, charge, total.
        ASSERT_GT(lines.size(), 15);
        EXPECT_EQ(lines[14].trimmed().split('\t').value(4), QByteArray(c.unitKg == 0 ? "2" : "1"));
        QByteArray systemLine;
        for (const QByteArray& line : lines)
            if (line.startsWith("<system>\t"))
                systemLine = line.trimmed();
        EXPECT_EQ(QString::fromLatin1(systemLine.split('\t').value(3)), charge);

        ASSERT_EQ(m_ui.filesOpened.size(), 1);
        const workbook_read_back::Workbook w(m_ui.filesOpened[0]);
        ASSERT_TRUE(w.IsValid());
        const QStringList sheets = w.SheetNames();
        const int common = int(sheets.indexOf(QStringLiteral("common"))) + 1;
        const int system = int(sheets.indexOf(QStringLiteral("system"))) + 1;
        ASSERT_GT(common, 0);
        ASSERT_GT(system, 0);
        QString bookUnit;
        for (int row = 2; row < 40; ++row)
            if (w.At(common, QStringLiteral("A%1").arg(row)).value == QLatin1String("Refrigerant charge unit"))
                bookUnit = w.At(common, QStringLiteral("B%1").arg(row)).value;
        EXPECT_EQ(bookUnit, unit);
        EXPECT_EQ(w.At(system, QStringLiteral("C1")).value, QStringLiteral("Additional refrigerant charge (%1)").arg(unit));
        EXPECT_EQ(w.At(system, QStringLiteral("C2")).value.toDouble(), charge.toDouble());
    }
}

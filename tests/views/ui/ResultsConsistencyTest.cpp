#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorDevice.h"
#include "model/DeviceFactory.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"

// One diagram gives one set of results: the check-box panel shows the same
// figures whatever display switch was clicked before, and a new outdoor
// model's limits as soon as its dialog is closed.

namespace {

struct Family {
    const char* series;
    const char* outdoor;
    std::vector<const char*> indoors;
};

// Systems of each family of the reference catalogue, small enough to pass.
const Family kFamilies[] = {
    {"K", "TAVK-P200YHM-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}},
    {"ZV", "TAZV-RP200YHM-ZUD-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}},
    {"N", "TAVN-P140YHM", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N"}},
    {"Q3", "TAVQ-P200YGM-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}},
    {"WK", "TAWK-P200YLM-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}},
};

// Every display switch of the View menu, 20130 (no menu entry) and the four
// label modes.
const int kSwitches[] = {20083, 20084, 20237, 20085, 20086, 20114, 20138, 20130, 20111, 20101, 20102, 20110, 20221};

class ResultsConsistencyTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        View()->GetHooks().openOutdoorDetail = [](CSystem*) { return 1; };
        Frame()->resize(1000, 700);
        Frame()->show();
        QTest::qWait(10);
        View()->setFocus();
        Frame()->SetActiveView(View());
    }
    CPipingViewWidget* View() const { return Frame()->PipingView(); }

    // The family's system, piped by the program, 10 m main pipe and 20 m to
    // the last unit, recalculated and shown.
    CSystem* Build(const Family& f)
    {
        CSystem* s = ControlSystem()->AddSystemOfType(QString::fromLatin1(f.series));
        if (s->GetNetworkFlag() < 0)
            s->SetNetworkFlag(1);
        s->SetSeriesConfirmed(1);
        s->GetRoot()->SetModel(QString::fromLatin1(f.outdoor));
        for (const char* m : f.indoors) {
            auto* d = static_cast<CIndoorDevice*>(CreateDevice(s, nullptr, 17, CRect(0, 0, 72, 16), QString::fromLatin1(m)));
            d->SetModel(QString::fromLatin1(m));
            s->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(d));
        }
        int index = 0;
        s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
        s->GetRoot()->GetAttribute()->m_dPipeLength = 10.0;
        s->AttachView(View());
        s->LoadOutdoorTotals();
        s->Relayout();
        s->Recalculate(nullptr, 0);
        Settle();
        return s;
    }
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Every value cell of the panel, by its control id.
    QMap<QString, QString> Panel() const
    {
        QMap<QString, QString> cells;
        QWidget* panel = View()->findChild<QWidget*>(QStringLiteral("dlg228"));
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return cells;
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->objectName().startsWith(QLatin1String("ctl")))
                cells.insert(l->objectName(), l->text());
        return cells;
    }
    // The panel after a recalculation with nothing else before it.
    QMap<QString, QString> PlainRecalculation(CSystem* s)
    {
        s->Recalculate(nullptr, 0);
        View()->RefreshCheckBox();
        Settle();
        return Panel();
    }
    void Run(int id)
    {
        ASSERT_TRUE(Frame()->Router().Execute(id)) << id;
        Settle();
    }
};

std::string Diff(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
{
    std::string out;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            out += qPrintable(QStringLiteral(" %1: %2 -> %3").arg(it.key(), it.value(), b.value(it.key())));
    return out;
}

TEST_F(ResultsConsistencyTest, EveryDisplaySwitchLeavesThePanelOfAPlainRecalculation)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.series);
        CSystem* s = Build(f);
        ASSERT_EQ(Current(), s);
        const QMap<QString, QString> plain = PlainRecalculation(s);
        // The library's figures are on it: the outdoor unit's available capacity.
        EXPECT_FALSE(plain.value(QStringLiteral("ctl1221")).isEmpty());
        for (int id : kSwitches) {
            SCOPED_TRACE(id);
            Run(id);
            EXPECT_EQ(Panel(), plain) << Diff(plain, Panel());
            Run(id);
            EXPECT_EQ(Panel(), plain) << Diff(plain, Panel());
        }
        // And a plain recalculation after all of them still agrees.
        EXPECT_EQ(PlainRecalculation(s), plain);
    }
}

// Outdoor unit, Change: the new model's range and capacity are on the panel
// as soon as the dialog is closed, as after a drop.
TEST_F(ResultsConsistencyTest, OutdoorDialogOkLoadsTheNewModelsLimitsBeforeTheRepaint)
{
    CSystem* s = Build(kFamilies[0]);
    View()->GetHooks().openOutdoorDetail = {};
    const QMap<QString, QString> before = Panel();
    // TAVK-P200YHM-A: 1 to 17 units; TAVK-P500YHM-A: 1 to 41 (csvdata.csv).
    EXPECT_EQ(before.value(QStringLiteral("ctl1213")), QStringLiteral("1 to 17"));
    View()->MouseUI()->Select(s->GetRoot());
    {
        ScopedModalAnswers answers;
        answers.Accept([](QDialog* d) {
            qobject_cast<QComboBox*>(Ctl(d, 1000))->setCurrentText(QStringLiteral("TAVK-P500YHM-A"));
        });
        ASSERT_EQ(View()->OpenComponentDialog(2), 1);
        EXPECT_TRUE(answers.Done());
        EXPECT_TRUE(answers.unanswered.isEmpty());
    }
    // Before any repaint: the new model's totals and the library's figures.
    EXPECT_EQ(s->GetRoot()->GetAttribute()->GetModelName(), QStringLiteral("TAVK-P500YHM-A"));
    EXPECT_EQ(s->GetTotals().m_nMostIndoorUnits, 41);
    const double capacity = s->GetRoot()->GetAttribute()->m_dCoolingCapacity;
    // The panel follows the repaint.
    Settle();
    const QMap<QString, QString> after = Panel();
    EXPECT_EQ(after.value(QStringLiteral("ctl1213")), QStringLiteral("1 to 41"));
    EXPECT_NE(after.value(QStringLiteral("ctl1221")), before.value(QStringLiteral("ctl1221")));
    const QMap<QString, QString> plain = PlainRecalculation(s);
    EXPECT_EQ(after, plain) << Diff(after, plain);
    EXPECT_DOUBLE_EQ(capacity, s->GetRoot()->GetAttribute()->m_dCoolingCapacity);
}

} // namespace

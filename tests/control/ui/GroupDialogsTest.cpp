/*
 * Drives the group and power supply dialogs through their numeric control ids and checks both the
 * controls and the data left after closing. A dialog is built on the stack, filled by id, then
 * closed either by a direct accept() or by DoModal() with an answer queued beforehand. The group
 * dialog edits its own record and hands it out through GetResult, while the power supply dialog
 * takes and returns its values in public fields that must be set before OnInitDialog. Texts of
 * message boxes are read from a Messages object created just before accept().
 */
#include <QRadioButton>
#include <QTest>

#include "control/ui/GroupDlg.h"
#include "control/ui/PowerSupplyDlg.h"
#include "control/ui/ControlUiTestSupport.h"

using namespace ctlui;

namespace {

// Owns the groups and also offers them as the raw pointer list the dialog takes, so an instance
// has to outlive the dialogs that are given its list.
struct Groups {
    std::vector<std::unique_ptr<CGroup>> owned;
    std::vector<CGroup*> list;
    explicit Groups(QStringList names)
    {
        for (const QString& n : names) {
            owned.push_back(std::make_unique<CGroup>());
            owned.back()->SetName(n);
            // The size is read after push_back, so numbers start at 1: Hall gets 1, Office 2,
            // Lobby 3.
            owned.back()->m_nNumber = int(owned.size());
            list.push_back(owned.back().get());
        }
    }
};

} // namespace

TEST(GroupDialog, NameChecks)
{
    Groups groups(L({"Hall", "Office", "Lobby"}));
    struct Case {
        bool withList;
        const char* name;
        QStringList messages;
    } cases[] = {
        {true, "", L({"Group Description is empty."})},
        {true, "Office", L({"Group name is duplicated."})},
        {true, "Hall", {}},     // its own name
        {true, "office", {}},   // another group's name in other case
        {true, "Kitchen", {}},
        {false, "Office", {}},  // no list: any name
        {false, "", L({"Group Description is empty."})},
    };
    for (const Case& c : cases) {
        CGroup source;
        // The edited record is a separate object that shares name and number 1 with the first list
        // entry, so the dialog can't find its own entry by comparing pointers.
        source.SetName(QStringLiteral("Hall"));
        source.m_nNumber = 1;
        CGroupDlg dlg(nullptr, source, c.withList ? &groups.list : nullptr);
        auto* edit = As<QLineEdit>(&dlg, 1296);
        EXPECT_EQ(edit->text(), QStringLiteral("Hall"));
        edit->setText(QString::fromLatin1(c.name));
        Messages m;
        dlg.accept();
        EXPECT_EQ(m.Texts(), c.messages) << c.name;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.messages.isEmpty()) << c.name;
        // A refused OK leaves no result to fetch, so only the box style is checked before the next
        // case.
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(m.Style(0), unsigned(kMbOk | kMbIconError));
            continue;
        }
        CGroup target;
        // 9 differs from the source's 1, so reading 1 afterwards proves that GetResult writes the
        // number and not just the name.
        target.m_nNumber = 9;
        EXPECT_EQ(dlg.GetResult(target), 1);
        EXPECT_EQ(target.GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(target.m_nNumber, 1);
    }
}

TEST(GroupDialog, FortyCharactersAndNothingOwnedShared)
{
    CScriptedUi ui;
    CGroup source;
    source.SetName(QStringLiteral("Hall"));
    source.m_nNumber = 2;
    source.AddRemoteController(std::make_unique<CRemoteController>());
    CGroupDlg dlg(nullptr, source);
    dlg.setWindowTitle(dlg.windowTitle());
    auto* edit = As<QLineEdit>(&dlg, 1296);
    edit->clear();
    // 41 keys are typed and the last one has to be dropped, which leaves 40.
    QTest::keyClicks(edit, QString(41, QLatin1Char('x')));
    EXPECT_EQ(edit->text().size(), 40);
    EXPECT_TRUE(dlg.Record().GetRemoteControllers().empty());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Group"));
    EXPECT_TRUE(dlg.MissingTexts().isEmpty());
    edit->setText(QStringLiteral("Main hall"));
    SaveScreenshot(&dlg, QStringLiteral("control_group_dialog"));
    ScopedModalAnswers answers;
    // DoModal blocks until the dialog closes, so the click on button 1 has to be queued before the
    // call.
    answers.Accept([](QDialog* d) { qobject_cast<QAbstractButton*>(Ctl(d, 1))->click(); });
    ASSERT_EQ(dlg.DoModal(), kIdOk);
    CGroup target;
    // The target brings one controller of its own. A count of 0 afterwards would mean that the
    // dialog's empty list replaced it, and 2 that the source's controller was added.
    target.AddRemoteController(std::make_unique<CRemoteController>());
    dlg.GetResult(target);
    EXPECT_EQ(target.GetName(), QStringLiteral("Main hall"));
    EXPECT_EQ(target.m_nNumber, 2);
    EXPECT_EQ(target.GetRemoteControllers().size(), 1u);   // its own items stay
    EXPECT_EQ(source.GetRemoteControllers().size(), 1u);
}

TEST(PowerSupplyDialog, EnablingRules)
{
    {   // The use choice fixed: Use and Not use disabled, the models enabled.
        CPowerSupplyDlg dlg;
        dlg.m_nOptional = 0;
        // The field values follow the button order from zero: m_nUse 0 checks 1496 and 1 stands
        // for 1497, and m_nModel 1 checks 1047.
        dlg.m_nUse = 0;
        dlg.m_nModel = 1;
        dlg.OnInitDialog();
        EXPECT_FALSE(Ctl(&dlg, 1496)->isEnabled());
        EXPECT_FALSE(Ctl(&dlg, 1497)->isEnabled());
        EXPECT_TRUE(As<QRadioButton>(&dlg, 1496)->isChecked());
        EXPECT_TRUE(Ctl(&dlg, 1046)->isEnabled());
        EXPECT_TRUE(As<QRadioButton>(&dlg, 1047)->isChecked());
        EXPECT_TRUE(dlg.MissingTexts().isEmpty());
        SaveScreenshot(&dlg, QStringLiteral("control_power_supply_dialog"));
    }
    {   // Optional and not used: the models wait for "Use".
        CPowerSupplyDlg dlg;
        dlg.m_nOptional = 1;
        dlg.m_nUse = 1;
        dlg.OnInitDialog();
        EXPECT_TRUE(Ctl(&dlg, 1496)->isEnabled());
        EXPECT_FALSE(Ctl(&dlg, 1046)->isEnabled());
        EXPECT_FALSE(Ctl(&dlg, 1047)->isEnabled());
        As<QRadioButton>(&dlg, 1496)->click();
        EXPECT_TRUE(Ctl(&dlg, 1046)->isEnabled());
        EXPECT_TRUE(Ctl(&dlg, 1047)->isEnabled());
        // The model is chosen before use is switched off and on again, so m_nModel 1 at the end
        // shows that the choice survives being disabled.
        As<QRadioButton>(&dlg, 1047)->click();
        As<QRadioButton>(&dlg, 1497)->click();
        EXPECT_FALSE(Ctl(&dlg, 1046)->isEnabled());
        As<QRadioButton>(&dlg, 1496)->click();
        dlg.accept();
        EXPECT_EQ(dlg.m_nUse, 0);
        EXPECT_EQ(dlg.m_nModel, 1);
    }
    {   // Cancel leaves the fields as they were.
        CPowerSupplyDlg dlg;
        dlg.m_nUse = 1;
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            // Both radio groups are moved away from their starting values before button 2 is
            // clicked, otherwise unchanged fields would prove nothing about Cancel.
            qobject_cast<QAbstractButton*>(Ctl(d, 1496))->click();
            qobject_cast<QAbstractButton*>(Ctl(d, 1047))->click();
            qobject_cast<QAbstractButton*>(Ctl(d, 2))->click();
            return CModalSeam::kDialogResult;
        });
        EXPECT_EQ(dlg.DoModal(), kIdCancel);
        EXPECT_EQ(dlg.m_nUse, 1);
        EXPECT_EQ(dlg.m_nModel, 0);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Power supply unit"));
    }
}

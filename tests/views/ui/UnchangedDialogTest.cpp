#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/ui/BmpRadioButton.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "support/GuiTestSupport.h"
#include "support/ByteDifference.h"
#include "support/PassingSystem.h"
#include "support/DiagramShellFixture.h"
#include "support/ShellFixture.h"
#include "systems/System.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

namespace {

// A saved project of two systems made in the diagram: K (outdoor unit, a
// joint on the main pipe, two grouped units) and Q3 (outdoor unit, a main
// branch controller dropped from the palette on the main pipe). The main
// pipes are 10 m long with 2 bends; the joint and the controller keep no
// length of their own; no address is set anywhere.
class UnchangedDialogTest : public DiagramShellTest {
protected:
    void TearDown() override
    {
        DiagramShellTest::TearDown();
        // An American case leaves 60 Hz mains on the shared catalogue.
        m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
    }
    void DropFromPalette(int kind, QPoint at)
    {
        CToolBox* tb = View()->ToolBox();
        CBmpRadioButton* b = nullptr;
        for (int i = 0; i < CToolBox::kButtons; ++i)
            if (!tb->Button(i)->isHidden() && tb->Button(i)->GetIndex() == kind)
                b = tb->Button(i);
        ASSERT_NE(b, nullptr) << kind;
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseMove(View()->viewport(), at);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, at);
    }
    static CDevice* Child(CDevice* d, int i) { return (*d->GetChildren())[size_t(i)]; }

    // The next dialog answered as a user would: OK (a dialog that refuses
    // stays open, and is then cancelled, which the checks afterwards show)
    // or Cancel; `shown` takes its name.
    void AnswerNextDialog(bool ok, QString* shown)
    {
        m_dialogs.Add([shown, ok](QDialog* dlg) {
            *shown = dlg->objectName();
            if (auto* button = qobject_cast<QAbstractButton*>(Ctl(dlg, ok ? 1 : 2)))
                button->click();
            EXPECT_FALSE(dlg->isVisible()) << dlg->objectName().toStdString();
            if (dlg->isVisible())
                dlg->reject();
            return CModalSeam::kDialogResult;
        });
    }
    // No message came up, and the project is stored as `saved`, unmarked.
    void ExpectAsSaved(const QByteArray& saved)
    {
        for (const auto& m : m_ui.messages)
            ADD_FAILURE() << "message: " << m.text.toStdString();
        m_ui.messages.clear();
        EXPECT_EQ(ByteDifference(m_doc->StoredContent(), saved), "");
        EXPECT_FALSE(m_doc->IsModified());
    }

    void Build()
    {
        CSystem* k = NewSystem("K", "TAVK-P200YHM-A");
        m_index[0] = ControlSystem()->GetCurrentIndex();
        BuildPassingKSystem(k);
        CSystem* q3 = NewSystem("Q3", "TAVQ-P400YGM-A");
        m_index[1] = ControlSystem()->GetCurrentIndex();
        m_dialogs.Accept();
        DropFromPalette(kItemKindDvMain, At(Child(q3->GetRoot(), 0)));
        ASSERT_TRUE(m_dialogs.Done());
        ASSERT_TRUE(Child(q3->GetRoot(), 0)->GetDeviceType() & kDeviceTypeMainController);
        Save({k, q3});
    }
    // The main pipes 10 m with 2 bends, the first device below none of its
    // own, recalculated as a unit's dialog does; then saved.
    void Save(std::initializer_list<CSystem*> systems)
    {
        for (CSystem* s : systems) {
            // Shown, as a system is when the user edits it: one not shown
            // does not recalculate.
            for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i)
                if (ControlSystem()->GetSystem(i) == s)
                    ControlSystem()->SetCurrentSystem(i);
            m_doc->NotifyChanged();
            s->GetRoot()->GetAttribute()->m_dPipeLength = 10;
            s->GetRoot()->GetAttribute()->m_nBends = 2;
            Child(s->GetRoot(), 0)->GetAttribute()->m_dPipeLength = 0;
            Child(s->GetRoot(), 0)->GetAttribute()->m_nBends = 0;
            // As an edit of a unit recalculates: from the unit.
            s->Recalculate(s->GetIndoorBox().empty() ? s->GetRoot() : s->GetIndoorBox().front().get(), 1);
        }
        m_path = m_dir.filePath(QStringLiteral("unchanged.vdz"));
        ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1);
        ASSERT_FALSE(m_doc->IsModified());
    }

    // The region as the user chose it, with the mains it sells at.
    void UseArea(const char* area, int hz)
    {
        SetUserSetting("Area", QString::fromLatin1(area));
        m_doc->GetProjectProperty()->m_frequency = hz;
        m_doc->ApplyCatalogueFilters();
    }
    // A controller or box from the palette on the outdoor unit's place, and
    // units (the palette's ceiling-concealed kind, as its dialog preselects
    // it) on its first places; every dialog answered OK.
    CDevice* DropParentWithUnits(CSystem* s, int parentKind, int units, const char* size = nullptr)
    {
        m_dialogs.Accept();
        DropFromPalette(parentKind, At(Child(s->GetRoot(), 0)));
        EXPECT_TRUE(m_dialogs.Done());
        CDevice* parent = Child(s->GetRoot(), 0);
        for (int i = 0; i < units; ++i) {
            // Where the preselected size is below the outdoor unit's smallest,
            // the size given, from the model list.
            m_dialogs.Accept([size](QDialog* d) {
                auto* models = qobject_cast<QComboBox*>(Ctl(d, 1016));
                for (int m = 0; size && models && m < models->count(); ++m)
                    if (models->itemText(m).contains(QLatin1String(size)))
                        models->setCurrentIndex(m);
            });
            DropFromPalette(15, At(Child(parent, i)));
            EXPECT_TRUE(m_dialogs.Done());
            EXPECT_EQ(Child(parent, i)->GetDeviceType(), int(kDeviceTypeIndoor)) << parentKind << " " << i;
        }
        return parent;
    }
    // Europe: the K and Q3 systems above, two units on the Q3 main branch
    // controller, a hybrid (HVN) system (outdoor unit, hybrid branch
    // controller, two units) and an N system with two units on a branch box.
    void BuildEurope()
    {
        UseArea("Europe", 50);
        Build();
        ControlSystem()->SetCurrentSystem(m_index[1]);
        m_doc->NotifyChanged();
        DropUnits(Child(Current()->GetRoot(), 0), 2);
        CSystem* hvn = NewSystem("HVN", "TAVH-P200YNM-A");
        m_index[2] = ControlSystem()->GetCurrentIndex();
        DropParentWithUnits(hvn, kItemKindHdv, 2);
        CSystem* n = NewSystem("N", "TAVN-P100VHM");
        m_index[3] = ControlSystem()->GetCurrentIndex();
        DropParentWithUnits(n, kItemKindBranchBox, 2);
        Save({hvn, n});
    }
    // USA (UL): a UL heat-recovery system with two units on a main branch
    // controller, the UL choice as the series selection makes it there.
    void BuildUsaUl()
    {
        UseArea("USA (UL)", 60);
        CSystem* q3 = NewSystem("Q3", "TAVQ-P72TKMU-A");
        q3->SetUlFlag(1);
        m_index[4] = ControlSystem()->GetCurrentIndex();
        DropParentWithUnits(q3, kItemKindDvMain, 2, "P18");
        Save({q3});
    }
    void DropUnits(CDevice* parent, int units)
    {
        for (int i = 0; i < units; ++i) {
            m_dialogs.Accept();
            DropFromPalette(15, At(Child(parent, i)));
            EXPECT_TRUE(m_dialogs.Done());
            EXPECT_EQ(Child(parent, i)->GetDeviceType(), int(kDeviceTypeIndoor)) << i;
        }
    }
    // The units of the system's box in its order, with their numbers.
    static std::vector<std::pair<const CDevice*, int>> Numbers(CSystem* s)
    {
        std::vector<std::pair<const CDevice*, int>> out;
        for (const auto& u : s->GetIndoorBox())
            out.emplace_back(u.get(), u->IndoorAttribute()->m_nSequence);
        return out;
    }
    static std::vector<int> Sequence(const std::vector<std::pair<const CDevice*, int>>& numbers)
    {
        std::vector<int> out;
        for (const auto& [unit, n] : numbers)
            out.push_back(n);
        return out;
    }

    QTemporaryDir m_dir;
    QString m_path;
    int m_index[5] = {-1, -1, -1, -1, -1}; // of K, Q3, HVN, N (Europe) and Q3 (USA (UL))
};

} // namespace

// Detail (20088) of each kind of device, accepted with nothing changed and
// cancelled: the project keeps every byte and stays unmarked.
TEST_F(UnchangedDialogTest, DetailOkWithNothingChangedAndCancelLeaveTheProjectAsItWas)
{
    Build();
    const struct {
        const char* what;
        int system;
        std::function<CDevice*(CSystem*)> device;
    } cases[] = {
        {"K outdoor unit", 0, [](CSystem* s) { return s->GetRoot(); }},
        {"Q3 outdoor unit", 1, [](CSystem* s) { return s->GetRoot(); }},
        {"joint on the main pipe", 0, [](CSystem* s) { return Child(s->GetRoot(), 0); }},
        {"indoor unit on the joint", 0, [](CSystem* s) { return Child(Child(s->GetRoot(), 0), 0); }},
        {"main branch controller on the main pipe", 1, [](CSystem* s) { return Child(s->GetRoot(), 0); }},
    };
    for (bool ok : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ok ? ", OK" : ", Cancel"));
            ControlSystem()->SetCurrentSystem(m_index[c.system]);
            m_doc->NotifyChanged();
            // Each case from a saved project, whatever the one before did.
            ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1);
            const QByteArray before = m_doc->StoredContent();
            CDevice* d = c.device(Current());
            ASSERT_NE(d, nullptr);
            View()->MouseUI()->Select(d);
            QString shown;
            AnswerNextDialog(ok, &shown);
            // The outdoor unit's own dialog, not the fixture's stand-in
            // (which stays for the refresh of a changed system above).
            const auto standIn = std::exchange(View()->GetHooks().openOutdoorDetail, {});
            View()->OnCmdMsg(20088);
            View()->GetHooks().openOutdoorDetail = standIn;
            EXPECT_FALSE(shown.isEmpty());
            ExpectAsSaved(before);
        }
    }
}

namespace {
// A device of the table: which system, which device, in which region.
struct ParentCase {
    const char* what;
    int system; // index into m_index
    std::function<CDevice*(CSystem*)> device;
};
CDevice* First(CSystem* s) { return (*s->GetRoot()->GetChildren())[0]; }
CDevice* UnitOnFirst(CSystem* s, int i) { return (*First(s)->GetChildren())[size_t(i)]; }
} // namespace

// Units under each kind of parent, and the parents: Detail (20088) or Change
// Component (20080) accepted with nothing changed, or cancelled, each from
// the saved project. The file keeps every byte, each unit its object and
// sequence number (the lowest picks a group's lead unit in the pipe sizing),
// and the project stays unmarked.
class UnchangedParentTest : public UnchangedDialogTest {
protected:
    void Run(const std::vector<ParentCase>& cases)
    {
        for (const auto& c : cases) {
            for (int command : {20088, 20080}) {
                for (bool ok : {true, false}) {
                    SCOPED_TRACE(std::string(c.what) + (command == 20088 ? ", Detail" : ", Change Component")
                                 + (ok ? ", OK" : ", Cancel"));
                    ControlSystem()->SetCurrentSystem(m_index[c.system]);
                    m_doc->NotifyChanged();
                    ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1);
                    const QByteArray saved = m_doc->StoredContent();
                    CSystem* s = Current();
                    ASSERT_NE(s, nullptr);
                    const auto before = Numbers(s);
                    CDevice* d = c.device(s);
                    ASSERT_NE(d, nullptr);
                    View()->MouseUI()->Select(d);
                    QString shown;
                    AnswerNextDialog(ok, &shown);
                    View()->OnCmdMsg(command);
                    EXPECT_FALSE(shown.isEmpty());
                    ExpectAsSaved(saved);
                    EXPECT_EQ(Numbers(s), before);
                    EXPECT_EQ(Sequence(Numbers(s)), m_numbers[c.system]);
                    EXPECT_EQ(c.device(s), d);
                }
            }
        }
    }
    // The numbers each system's units had when it was built.
    void KeepNumbers()
    {
        for (int i = 0; i < 5; ++i)
            if (m_index[i] >= 0)
                m_numbers[i] = Sequence(Numbers(ControlSystem()->GetSystem(m_index[i])));
    }
    std::vector<int> m_numbers[5];
};

TEST_F(UnchangedParentTest, EuropeHybridControllerAndTheBranchParentsKeepTheirUnits)
{
    BuildEurope();
    KeepNumbers();
    ASSERT_EQ(m_numbers[2].size(), 2u);
    Run({
        {"unit on the hybrid branch controller (HVN)", 2, [](CSystem* s) { return UnitOnFirst(s, 0); }},
        {"second unit on the hybrid branch controller (HVN)", 2, [](CSystem* s) { return UnitOnFirst(s, 1); }},
        {"hybrid branch controller (HVN)", 2, First},
        {"unit on the main branch controller (Q3)", 1, [](CSystem* s) { return UnitOnFirst(s, 0); }},
        {"main branch controller with units (Q3)", 1, First},
        {"branch box with units (N)", 3, First},
        {"unit on the branch box (N)", 3, [](CSystem* s) { return UnitOnFirst(s, 0); }},
        {"unit on the joint (K)", 0, [](CSystem* s) { return UnitOnFirst(s, 0); }},
    });
}

TEST_F(UnchangedParentTest, UsaUlMainControllerKeepsItsUnits)
{
    BuildUsaUl();
    KeepNumbers();
    ASSERT_EQ(m_numbers[4].size(), 2u);
    Run({
        {"unit on the UL main branch controller (Q3)", 4, [](CSystem* s) { return UnitOnFirst(s, 0); }},
        {"second unit on the UL main branch controller (Q3)", 4, [](CSystem* s) { return UnitOnFirst(s, 1); }},
        {"UL main branch controller with units (Q3)", 4, First},
    });
    // Opened again as the user opens it: a UL heat-recovery file rebuilds its
    // branch controllers, which leaves the units below them as they were,
    // the same numbers in the same order of the box, and every byte: the
    // controllers' capacities and where their places and pipes are drawn.
    const QByteArray beforeOpen = m_doc->StoredContent();
    ASSERT_EQ(m_doc->OnOpenDocument(m_path), 1);
    EXPECT_EQ(ByteDifference(m_doc->StoredContent(), beforeOpen), "");
    CSystem* opened = ControlSystem()->GetSystem(m_index[4]);
    EXPECT_EQ(Sequence(Numbers(opened)), m_numbers[4]);
    ASSERT_EQ(opened->GetIndoorBox().size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(UnitOnFirst(opened, i), opened->GetIndoorBox()[size_t(i)].get()) << i;
    // The opened file is saved as it is; a unit's Detail OK with nothing
    // changed then leaves every byte of it.
    m_numbers[4] = Sequence(Numbers(opened));
    Run({{"unit on the reopened UL main branch controller (Q3)", 4, [](CSystem* s) { return UnitOnFirst(s, 0); }}});
}

// Change Component of the main branch controller to its larger model: the
// controller is replaced (another device of the new model), and its units
// come over themselves, with their numbers, in the box's order.
TEST_F(UnchangedParentTest, AnotherModelReplacesTheControllerAndKeepsItsUnits)
{
    BuildEurope();
    KeepNumbers();
    ControlSystem()->SetCurrentSystem(m_index[1]);
    m_doc->NotifyChanged();
    CSystem* s = Current();
    CDevice* old = First(s);
    ASSERT_EQ(old->GetAttribute()->GetModelName(), QStringLiteral("BQD-P8V-GB1"));
    const std::vector<CDevice*> units = {UnitOnFirst(s, 0), UnitOnFirst(s, 1)};
    View()->MouseUI()->Select(old);
    QStringList offered;
    m_dialogs.Accept([&offered](QDialog* d) {
        auto* models = qobject_cast<QComboBox*>(Ctl(d, 1016));
        for (int i = 0; i < models->count(); ++i)
            offered << models->itemText(i);
        models->setCurrentText(QStringLiteral("BQD-P16V-GB1"));
    });
    View()->OnCmdMsg(20080);
    ASSERT_TRUE(m_dialogs.Done());
    CDevice* now = First(s);
    ASSERT_EQ(now->GetAttribute()->GetModelName(), QStringLiteral("BQD-P16V-GB1")) << offered.join(' ').toStdString();
    EXPECT_NE(now, old);
    for (int i = 0; i < 2; ++i) {
        // Compared before it is read: a copy would have deleted the unit.
        EXPECT_EQ(UnitOnFirst(s, i), units[size_t(i)]) << i;
        EXPECT_EQ(UnitOnFirst(s, i)->GetParent(), now) << i;
    }
    EXPECT_EQ(Sequence(Numbers(s)), m_numbers[1]);
    EXPECT_TRUE(m_doc->IsModified());
}



namespace {
// Each system's stored bytes after a recalculation from one of its units (as
// a unit's Detail OK starts it), then after every other start: from nothing
// (as a build from a list does), from each unit, and the relayout an open
// runs when it rebuilds a UL system's controllers. Every start leaves the
// same bytes: a branching device holds the sums of what its units hold,
// whichever pass stored it last.
class RecalculationStartTest : public UnchangedDialogTest {
protected:
    void ExpectSameBytesFromEveryStart(std::initializer_list<std::pair<const char*, int>> systems)
    {
        for (const auto& [what, index] : systems) {
            SCOPED_TRACE(what);
            ControlSystem()->SetCurrentSystem(m_index[index]);
            m_doc->NotifyChanged();
            CSystem* s = Current();
            ASSERT_FALSE(s->GetIndoorBox().empty());
            s->Recalculate(s->GetIndoorBox().front().get(), 0);
            const QByteArray reference = m_doc->StoredContent();
            std::vector<std::pair<std::string, std::function<void()>>> starts;
            starts.emplace_back("from nothing", [s] { s->Recalculate(nullptr, 0); });
            for (size_t i = 0; i < s->GetIndoorBox().size(); ++i)
                starts.emplace_back("from unit " + std::to_string(i),
                                    [s, i] { s->Recalculate(s->GetIndoorBox()[i].get(), 0); });
            starts.emplace_back("relayout", [s] { s->Relayout(); });
            for (const auto& [start, run] : starts) {
                SCOPED_TRACE(start);
                run();
                EXPECT_EQ(ByteDifference(m_doc->StoredContent(), reference), "");
            }
        }
    }
};
} // namespace

TEST_F(RecalculationStartTest, EuropeSystemsStoreTheSameFiguresFromEveryStart)
{
    BuildEurope();
    ExpectSameBytesFromEveryStart({{"K on joints", 0}, {"Q3 on a main branch controller", 1},
                                   {"HVN on a hybrid branch controller", 2}});
}

TEST_F(RecalculationStartTest, UsaUlSystemStoresTheSameFiguresFromEveryStart)
{
    BuildUsaUl();
    ExpectSameBytesFromEveryStart({{"Q3 (UL) on a main branch controller", 4}});
}


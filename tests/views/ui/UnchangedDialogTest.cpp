#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/ui/BmpRadioButton.h"
#include "document/Project.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/ItemKind.h"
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
        for (CSystem* s : {k, q3}) {
            s->GetRoot()->GetAttribute()->m_dPipeLength = 10;
            s->GetRoot()->GetAttribute()->m_nBends = 2;
            Child(s->GetRoot(), 0)->GetAttribute()->m_dPipeLength = 0;
            Child(s->GetRoot(), 0)->GetAttribute()->m_nBends = 0;
            s->Recalculate(nullptr, 1);
        }
        m_path = m_dir.filePath(QStringLiteral("unchanged.vdz"));
        ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1);
        ASSERT_FALSE(m_doc->IsModified());
    }

    QTemporaryDir m_dir;
    QString m_path;
    int m_index[2] = {-1, -1}; // of K and Q3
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
            m_dialogs.Add([&shown, ok](QDialog* dlg) {
                shown = dlg->objectName();
                // OK as a user presses it: a dialog that refuses stays open,
                // and is then cancelled, which the checks below would show.
                if (auto* button = qobject_cast<QAbstractButton*>(Ctl(dlg, ok ? 1 : 2)))
                    button->click();
                EXPECT_FALSE(dlg->isVisible()) << dlg->objectName().toStdString();
                if (dlg->isVisible())
                    dlg->reject();
                return CModalSeam::kDialogResult;
            });
            // The outdoor unit's own dialog, not the fixture's stand-in
            // (which stays for the refresh of a changed system above).
            const auto standIn = std::exchange(View()->GetHooks().openOutdoorDetail, {});
            View()->OnCmdMsg(20088);
            View()->GetHooks().openOutdoorDetail = standIn;
            EXPECT_FALSE(shown.isEmpty());
            for (const auto& m : m_ui.messages)
                ADD_FAILURE() << "message: " << m.text.toStdString();
            m_ui.messages.clear();
            EXPECT_EQ(ByteDifference(m_doc->StoredContent(), before), "");
            EXPECT_FALSE(m_doc->IsModified());
        }
    }
}

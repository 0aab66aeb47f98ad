// Text the project's code page cannot hold is refused on every route a user
// types it: the message names the characters and nothing is stored.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "app/DialogRegistry.h"
#include "app/ui/CustomMsgDialog.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/ModalSeam.h"
#include "app/ui/QuorDialog.h"
#include "RegisteredDialogs.h"
#include "autocad/AcPrint.h"
#include "controlviews/ui/LanHelpDlg.h"
#include "document/ProjectProperty.h"
#include "reports/ui/UnitDataPdfDialog.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/InitIndoorRow.h"
#include "rooms/RoomListBuild.h"
#include "rooms/RoomListRow.h"
#include "rooms/ui/InputIndoorMultiDlg.h"
#include "rooms/ui/RoomIndoorDlg.h"
#include "systems/HeightLimitationCheck.h"
#include "views/ui/EcListView.h"
#include "views/ui/QuorProjectView.h"

namespace {

// Two characters no single-byte page of the west holds.
const QString kUnstorable = QString::fromUtf16(u"\u65e5\u672c");

void Key(int key)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key(key));
    QApplication::processEvents();
}

QString TextOf(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    return {};
}

void SetText(QWidget* w, const QString& text)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(text);
}

// The fields a user types into that go into the project: line edits of their
// own, editable combo boxes and text boxes, shown, enabled and writable;
// folder fields are exempt.
QList<QWidget*> TextFields(QDialog* d)
{
    QList<QWidget*> fields;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != d || w->property("quorAnyText").toBool())
            continue;
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable() && c->lineEdit() && !c->lineEdit()->isReadOnly())
                fields.append(c);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())
                && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                fields.append(e);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            if (!p->isReadOnly())
                fields.append(p);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (!t->isReadOnly())
                fields.append(t);
        }
    }
    return fields;
}

// The button that takes the dialog's texts: OK by its id, or by its role.
QAbstractButton* OkOf(QDialog* d)
{
    if (auto* ok = d->findChild<QAbstractButton*>(QStringLiteral("ctl1")))
        return ok;
    for (auto* box : d->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                return b;
    for (auto* b : d->findChildren<QPushButton*>())
        if (b->isDefault())
            return b;
    return nullptr;
}

class TypedText : public ShellTest {
protected:
    // Types the unstorable text into each field of the dialog in turn and
    // presses OK: told each time, naming the characters, and the dialog
    // stays open, so it stored nothing. Each field gets its text back.
    void WalkFields(QDialog* d)
    {
        QApplication::processEvents();
        const QString name = d->objectName() + QStringLiteral(" \"") + d->windowTitle() + QLatin1Char('"');
        walked.insert(d->objectName(), 0);
        QAbstractButton* ok = OkOf(d);
        for (QWidget* field : TextFields(d)) {
            if (!ok || !d->isVisible())
                break;
            const QString before = TextOf(field);
            field->setFocus(Qt::TabFocusReason);
            if (auto* c = qobject_cast<QComboBox*>(field))
                c->lineEdit()->selectAll();
            else if (auto* e = qobject_cast<QLineEdit*>(field))
                e->selectAll();
            TypeCharacters(field, kUnstorable);
            // A field that takes digits only cannot hold the text.
            if (!TextOf(field).contains(kUnstorable)) {
                SetText(field, before);
                continue;
            }
            const size_t told = m_ui.messages.size();
            QTest::mouseClick(ok, Qt::LeftButton);
            QApplication::processEvents();
            const QString what = name + QLatin1Char(' ') + field->objectName();
            ASSERT_TRUE(d->isVisible()) << qPrintable(what) << ": OK took the text";
            ASSERT_EQ(m_ui.messages.size(), told + 1) << qPrintable(what);
            EXPECT_TRUE(m_ui.messages.back().text.contains(QString::fromUtf16(u"\"\u65e5\" \"\u672c\"")))
                << qPrintable(what) << ": " << qPrintable(m_ui.messages.back().text);
            EXPECT_TRUE(TextOf(field).contains(kUnstorable)) << qPrintable(what) << ": the field lost the text";
            SetText(field, before);
            ++walked[d->objectName()];
        }
    }

    int Escape(QDialog* d)
    {
        WalkFields(d);
        d->reject();
        return int(QDialog::Rejected);
    }

    QMap<QString, int> walked;
};

TEST_F(TypedText, EveryDialogHoldsAnUnstorableTextAtOk)
{
    Frame()->show();
    IQuorUi* previous = QuorUi();
    InstallGuiHooks();
    SetQuorUi(previous);
    const CModalSeam::Handler outer = CModalSeam::SetHandler([this](QDialog* d) { return Escape(d); });

    SRegisteredDialogs registered(m_doc.get(), ControlSystem(), Current());
    for (const auto& d : registered.entries) {
        ASSERT_TRUE(CDialogRegistry::Contains(d.id)) << d.id;
        CDialogRegistry::Run(d.id, d.data, Frame());
    }
    const QString customer = m_doc->GetProjectProperty()->GetCustomerName1();
    EXPECT_FALSE(customer.contains(QLatin1Char('?'))) << qPrintable(customer);

    // Single Input of the room list: its Outdoor field and the rest; the
    // room keeps no unit.
    CRoomListRows rooms(1);
    rooms[0].m_strName = QStringLiteral("Office");
    rooms[0].m_dLoad[0] = 10.0;
    {
        CRoomIndoorDlg single(&rooms, 0, -1, -1, Frame());
        single.DoModal();
        EXPECT_GT(walked.value(single.objectName()), 2) << qPrintable(single.objectName());
    }
    EXPECT_TRUE(rooms[0].m_units.empty());
    // Multi Input of the indoor unit list: its group, outdoor and
    // description combo boxes; no row is added.
    CInitIndoorRows rows;
    {
        CInputIndoorMultiDlg multi(&rows, Frame());
        multi.DoModal();
        EXPECT_GT(walked.value(multi.objectName()), 2) << qPrintable(multi.objectName());
    }
    EXPECT_TRUE(rows.empty());
    CModalSeam::SetHandler(outer);
    // The walk saw the fields it was written for.
    EXPECT_GT(walked.value(QStringLiteral("dlg168")), 5);
}

// Comment 1 typed, Tab to its check box, a click into Customer line 2, OK:
// the comment is not forgotten on the way.
TEST_F(TypedText, AFieldLeftThroughACheckBoxIsHeldAtOk)
{
    Frame()->show();
    IQuorUi* previous = QuorUi();
    InstallGuiHooks();
    SetQuorUi(previous);
    const QString comment = m_doc->GetProjectProperty()->GetComment(1);
    QString shownComment;
    bool stayed = false;
    const CModalSeam::Handler outer = CModalSeam::SetHandler([&](QDialog* d) {
        auto* comment1 = qobject_cast<QLineEdit*>(Ctl(d, 1062));
        auto* customer2 = qobject_cast<QLineEdit*>(Ctl(d, 1102));
        EXPECT_TRUE(comment1 && customer2);
        if (!comment1 || !customer2)
            return int(QDialog::Rejected);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        comment1->setFocus(Qt::MouseFocusReason);
        comment1->selectAll();
        TypeCharacters(comment1, QStringLiteral("Note ") + kUnstorable);
        Key(Qt::Key_Tab);
        EXPECT_NE(qobject_cast<QCheckBox*>(QApplication::focusWidget()), nullptr);
        QTest::mouseClick(customer2, Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(OkOf(d), Qt::LeftButton);
        QApplication::processEvents();
        stayed = d->isVisible();
        shownComment = comment1->text();
        d->reject();
        return int(QDialog::Rejected);
    });
    CQuorProjectDoc::PropertyDialogData property;
    property.doc = m_doc.get();
    property.property = m_doc->GetProjectProperty();
    property.condition = m_doc->GetDesignCondition();
    property.currentSystem = Current();
    CDialogRegistry::Run(CQuorProjectDoc::kPropertyDialogId, &property, Frame());
    CModalSeam::SetHandler(outer);
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_TRUE(m_ui.messages[0].text.contains(QString::fromUtf16(u"\"\u65e5\" \"\u672c\""))) << qPrintable(m_ui.messages[0].text);
    EXPECT_EQ(shownComment, QStringLiteral("Note ") + kUnstorable);
    EXPECT_EQ(m_doc->GetProjectProperty()->GetComment(1), comment);
}

// The system list and the centralized-control list rename their items in
// place: an unstorable name is named and kept in the editor, whether the
// editor is left by Enter, by Tab or for another pane; nothing is
// renamed, and a corrected name is taken.
TEST_F(TypedText, InPlaceRenamesRefuseAnUnstorableName)
{
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const struct {
        const char* list;
        int leave;  // a key, or 0 for the focus moved to the other list
    } cases[] = {
        {"system", Qt::Key_Return},
        {"system", Qt::Key_Tab},
        {"system", 0},
        {"control", Qt::Key_Return},
        {"control", 0},
    };
    for (const auto& c : cases) {
        const bool system = QLatin1String(c.list) == QLatin1String("system");
        QListWidget* list = system ? static_cast<QListWidget*>(Frame()->ProjectView())
                                   : static_cast<QListWidget*>(Frame()->EcListView());
        QListWidget* other = system ? static_cast<QListWidget*>(Frame()->EcListView())
                                    : static_cast<QListWidget*>(Frame()->ProjectView());
        const auto name = [&] { return system ? Current()->GetName() : ControlSystem()->GetName(); };
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(c.list)).arg(c.leave);
        const QString old = name();
        ASSERT_TRUE(list->currentItem()) << qPrintable(what);
        list->currentItem()->setSelected(true);
        m_ui.messages.clear();
        // What Change Name does.
        list->editItem(list->currentItem());
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << qPrintable(what);
        editor->selectAll();
        const QString typed = QStringLiteral("North ") + kUnstorable;
        TypeCharacters(editor, typed);
        if (c.leave)
            Key(c.leave);
        else
            other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(m_ui.messages.size(), 1u) << qPrintable(what);
        EXPECT_TRUE(m_ui.messages[0].text.contains(QString::fromUtf16(u"\"\u65e5\" \"\u672c\"")))
            << qPrintable(what) << ": " << qPrintable(m_ui.messages[0].text);
        EXPECT_EQ(name(), old) << qPrintable(what);
        EXPECT_EQ(list->currentItem()->text(), old) << qPrintable(what);
        // Still open with the text, for correction.
        ASSERT_EQ(QApplication::focusWidget(), editor) << qPrintable(what);
        EXPECT_EQ(editor->text(), typed) << qPrintable(what);
        editor->selectAll();
        TypeCharacters(editor, QStringLiteral("North %1").arg(c.leave));
        Key(Qt::Key_Return);
        EXPECT_EQ(m_ui.messages.size(), 1u) << qPrintable(what);
        EXPECT_EQ(name(), QStringLiteral("North %1").arg(c.leave)) << qPrintable(what);
        list->setFocus();
        QApplication::processEvents();
    }
}

} // namespace

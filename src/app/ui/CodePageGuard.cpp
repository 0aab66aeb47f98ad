#include "app/ui/CodePageGuard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include "framework/StorableText.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"

namespace {
constexpr UINT kUnencodableText = 40520;
constexpr char kExemptProperty[] = "quorAnyText";
constexpr char kWatchedProperty[] = "quorCodePageGuard";

QString TextOf(const QWidget* field)
{
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(field))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(field))
        return t->toPlainText();
    return {};
}

// An editor opened on an item of a list or table: its delegate stores the
// text when it is left, so a text that cannot be stored must hold it there.
bool IsItemEditor(const QWidget* field)
{
    for (const QWidget* p = field->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool IsEditable(const QWidget* field)
{
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return !e->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(field))
        return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(field))
        return !t->isReadOnly();
    return false;
}
} // namespace

CCodePageGuard::CCodePageGuard(QWidget* scope)
    : QObject(scope), m_scope(scope), m_isDialog(qobject_cast<QDialog*>(scope) != nullptr)
{
    for (QWidget* w : scope->findChildren<QWidget*>())
        Watch(w);
    // Enter that no field took presses the default button, from a check box
    // or a list as well.
    if (m_isDialog)
        scope->installEventFilter(this);
    // Fields made later (an editor opened in a list, a combo box made
    // editable) are taken up as they get the focus.
    connect(qApp, &QApplication::focusChanged, this, &CCodePageGuard::OnFocusChanged);
}

void CCodePageGuard::Ensure(QDialog* dialog)
{
    if (dialog && !dialog->findChild<CCodePageGuard*>(QString(), Qt::FindDirectChildrenOnly))
        new CCodePageGuard(dialog);
}

void CCodePageGuard::Exempt(QWidget* field)
{
    if (!field)
        return;
    field->setProperty(kExemptProperty, true);
    // An editable combo box's text lives in its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setProperty(kExemptProperty, true);
}

QString CCodePageGuard::Problem(const QString& text)
{
    const CTextCodec& codec = CTextCodec::Current();
    const QString missing = UnencodableCharacters(codec, text);
    if (missing.isEmpty())
        return {};
    return LoadQuorString(kUnencodableText)
        .replace(QLatin1String("%1"), QuoteEachCharacter(missing))
        .replace(QLatin1String("%2"), QString::fromLatin1(codec.CodePage()));
}

QString CCodePageGuard::Unencodable(const CTextCodec& codec, const QString& text)
{
    return UnencodableCharacters(codec, text);
}

void CCodePageGuard::Watch(QWidget* w)
{
    auto* combo = qobject_cast<QComboBox*>(w);
    // Made editable after it was first seen, or given another line edit.
    if (combo && combo->lineEdit())
        Watch(combo->lineEdit());
    if (!w || w->property(kWatchedProperty).value<QObject*>() == this)
        return;
    const bool text = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
    const bool button = m_isDialog && qobject_cast<QAbstractButton*>(w);
    if (!text && !combo && !button)
        return;
    w->setProperty(kWatchedProperty, QVariant::fromValue<QObject*>(this));
    w->installEventFilter(this);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textEdited, this, [this, e] { MarkEdited(FieldOf(e)); });
    // A text box says nothing of who changed it: a change while it has the
    // focus is the user's.
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        connect(p, &QPlainTextEdit::textChanged, this, [this, p] {
            if (p->hasFocus())
                MarkEdited(FieldOf(p));
        });
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        connect(t, &QTextEdit::textChanged, this, [this, t] {
            if (t->hasFocus())
                MarkEdited(FieldOf(t));
        });
}

QWidget* CCodePageGuard::FieldOf(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    // An editable combo box keeps the focus and hands its keys to its line
    // edit, which holds the text.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        w = combo->lineEdit();
    if (!w || !IsEditable(w) || w->property(kExemptProperty).toBool())
        return nullptr;
    if (w->parentWidget() && w->parentWidget()->property(kExemptProperty).toBool())
        return nullptr;
    return w;
}

void CCodePageGuard::MarkEdited(QWidget* field)
{
    if (field && !m_edited.contains(field))
        m_edited.append(field);
}

void CCodePageGuard::OnFocusChanged(QWidget* /*old*/, QWidget* now)
{
    // Another window (a message box, a combo box's list) is not leaving.
    if (!now || now->window() != m_scope->window())
        return;
    if (now == m_scope || m_scope->isAncestorOf(now))
        Watch(now);
    // A button is checked at its press, so Cancel stays free.
    if (m_telling || m_edited.isEmpty() || qobject_cast<QAbstractButton*>(now))
        return;
    // Told after the focus has settled, so the field given it back keeps it.
    QTimer::singleShot(0, this, [this, told = m_told] {
        QWidget* focus = QApplication::focusWidget();
        if (told != m_told || m_telling || !focus || focus->window() != m_scope->window()
            || qobject_cast<QAbstractButton*>(focus))
            return;
        CheckEdited(FieldOf(focus));
    });
}

bool CCodePageGuard::CheckEdited(const QWidget* except)
{
    const QList<QPointer<QWidget>> edited = m_edited;
    for (const QPointer<QWidget>& field : edited) {
        if (!field) {
            m_edited.removeAll(field);
            continue;
        }
        // A field hidden or disabled since cannot be corrected.
        if (field == except || !field->isVisible() || !field->isEnabled())
            continue;
        if (!Check(field))
            return false;
    }
    return true;
}

bool CCodePageGuard::IsCancel(const QObject* button) const
{
    // Cancel keeps its resource id 2 in every form.
    if (button->objectName() == QLatin1String("ctl2"))
        return true;
    for (QObject* p = button->parent(); p; p = p->parent()) {
        if (auto* box = qobject_cast<QDialogButtonBox*>(p)) {
            const QDialogButtonBox::ButtonRole role =
                box->buttonRole(const_cast<QAbstractButton*>(static_cast<const QAbstractButton*>(button)));
            return role == QDialogButtonBox::RejectRole;
        }
    }
    return false;
}

bool CCodePageGuard::Check(QWidget* field)
{
    if (!field || m_telling || !m_scope->isVisible())
        return true;
    const QString problem = Problem(TextOf(field));
    if (problem.isEmpty()) {
        m_edited.removeAll(field);
        return true;
    }
    MarkEdited(field);
    QPointer<QWidget> kept(field);
    m_telling = true;
    ++m_told;
    field->setFocus(Qt::OtherFocusReason);
    QuorMessageBox(problem, kMbOk | kMbIconWarning);
    if (kept) {
        kept->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(kept.data()))
            e->selectAll();
    }
    m_telling = false;
    return false;
}

bool CCodePageGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut: {
        // An item's editor is stored as it is left, even for a message box:
        // one holding what cannot be stored stays open until corrected.
        QWidget* field = FieldOf(watched);
        if (field && IsItemEditor(field) && !Problem(TextOf(field)).isEmpty())
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (QWidget* field = FieldOf(watched)) {
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            if (IsItemEditor(field)) {
                if (enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)
                    return !Check(field);
            } else if (enter && !qobject_cast<QPlainTextEdit*>(field) && !qobject_cast<QTextEdit*>(field)) {
                // Enter presses the dialog's default button.
                return !(Check(field) && CheckEdited());
            }
            break;
        }
        if (qobject_cast<QAbstractButton*>(watched) && !IsCancel(watched)
            && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
            return !CheckEdited();
        if (watched == m_scope && m_isDialog && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return !CheckEdited();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut:
        if (qobject_cast<QAbstractButton*>(watched) && !IsCancel(watched))
            return !CheckEdited();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

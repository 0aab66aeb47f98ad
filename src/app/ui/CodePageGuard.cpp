#include "app/ui/CodePageGuard.h"

#include <QAbstractButton>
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
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"

namespace {
constexpr UINT kUnencodableText = 40520;
constexpr char kExemptProperty[] = "quorAnyText";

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

CCodePageGuard::CCodePageGuard(QDialog* dialog) : QObject(dialog), m_dialog(dialog)
{
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            w->installEventFilter(this);
        else if (qobject_cast<QAbstractButton*>(w))
            w->installEventFilter(this);
    }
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
    const QString missing = Unencodable(codec, text);
    if (missing.isEmpty())
        return {};
    QStringList each;
    for (qsizetype i = 0; i < missing.size();) {
        const qsizetype len = missing.at(i).isHighSurrogate() && i + 1 < missing.size() ? 2 : 1;
        each.append(QStringLiteral("\"%1\"").arg(missing.mid(i, len)));
        i += len;
    }
    return LoadQuorString(kUnencodableText)
        .replace(QLatin1String("%1"), each.join(QLatin1Char(' ')))
        .replace(QLatin1String("%2"), QString::fromLatin1(codec.CodePage()));
}

QString CCodePageGuard::Unencodable(const CTextCodec& codec, const QString& text)
{
    QString missing;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString one = text.mid(i, len);
        i += len;
        if (one.at(0).unicode() < 0x80 || missing.contains(one))
            continue;
        if (codec.Decode(codec.Encode(one)) != one)
            missing += one;
    }
    return missing;
}

QWidget* CCodePageGuard::FieldOf(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !IsEditable(w) || w->property(kExemptProperty).toBool())
        return nullptr;
    if (w->parentWidget() && w->parentWidget()->property(kExemptProperty).toBool())
        return nullptr;
    return w;
}

bool CCodePageGuard::IsCancel(const QObject* button)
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
    if (!field || m_telling || !m_dialog->isVisible())
        return true;
    const QString problem = Problem(TextOf(field));
    if (problem.isEmpty())
        return true;
    m_telling = true;
    field->setFocus(Qt::OtherFocusReason);
    QuorMessageBox(problem, kMbOk | kMbIconWarning);
    m_telling = false;
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->selectAll();
    }
    return false;
}

bool CCodePageGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (QWidget* field = FieldOf(watched))
            m_lastField = field;
        break;
    case QEvent::FocusOut: {
        // Left for another field (Tab, a click): told after the focus moved.
        // A button pressed is checked at its press; a message box or a menu
        // taking the focus is not leaving the field.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* field = FieldOf(watched);
        if (!field || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_telling)
            break;
        QPointer<QWidget> left(field);
        QTimer::singleShot(0, this, [this, left] {
            QWidget* now = QApplication::focusWidget();
            if (left && !qobject_cast<QAbstractButton*>(now) && now != left)
                Check(left);
        });
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (FieldOf(watched) && (key == Qt::Key_Return || key == Qt::Key_Enter)
            && !qobject_cast<QPlainTextEdit*>(watched) && !qobject_cast<QTextEdit*>(watched))
            return !Check(static_cast<QWidget*>(watched));
        if (qobject_cast<QAbstractButton*>(watched) && key == Qt::Key_Space && !IsCancel(watched))
            return !Check(m_lastField);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut:
        if (qobject_cast<QAbstractButton*>(watched) && !IsCancel(watched))
            return !Check(m_lastField);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

#include "app/ui/HistoryComboBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>

CHistoryComboBox::CHistoryComboBox(QWidget* parent) : CHistoryComboBox(CInputHistory::kDescription, parent) {}

CHistoryComboBox::CHistoryComboBox(int kind, QWidget* parent) : QComboBox(parent), m_history(kind)
{
    m_history.SetMaxCount(20);
    m_history.Load();
    Init();
}

// The history saves itself as it goes.
CHistoryComboBox::~CHistoryComboBox() = default;

void CHistoryComboBox::Init()
{
    setEditable(true);
    // The list keeps the history's order, and only the history adds entries.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
    if (view()->parentWidget())
        view()->parentWidget()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CHistoryComboBox::OnEditUpdate);
    FillFromHistory();
    setCurrentIndex(-1);
    clearEditText();
}

void CHistoryComboBox::FillFromHistory()
{
    const QString text = currentText();
    QStringList entries;
    m_history.CopyNewestFirst(entries);
    const QSignalBlocker block(this);
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    setEditText(text);
}

void CHistoryComboBox::AddCurrentTextToHistory()
{
    const QString text = currentText();
    // A blank text is never kept, so it takes no place in the list either.
    if (text.trimmed().isEmpty())
        return;
    m_history.Add(text);
    FillFromHistory();
    const int i = FindItemWithPrefix(text);
    if (i >= 0)
        setCurrentIndex(i);
}

bool CHistoryComboBox::StartsWith(const QString& a, const QString& b)
{
    return a.size() >= b.size() && a.startsWith(b, Qt::CaseSensitive);
}

int CHistoryComboBox::FindItemWithPrefix(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (StartsWith(itemText(i), text))
            return i;
    }
    return -1;
}

void CHistoryComboBox::NoteKey(int key)
{
    // Deleting must not bring the completed tail straight back.
    m_completion = (key == Qt::Key_Backspace || key == Qt::Key_Delete) ? 0 : 1;
}

void CHistoryComboBox::keyPressEvent(QKeyEvent* event)
{
    NoteKey(event->key());
    QComboBox::keyPressEvent(event);
}

bool CHistoryComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == lineEdit()) {
        NoteKey(key->key());
    } else if (watched == view() || watched == view()->parentWidget()) {
        // The list drops down while the user types, as the edit keeps the
        // keyboard: typing and editing keys go on to the edit, the list
        // keeps only its own keys (arrows, pages, Enter, Esc).
        switch (key->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Enter: case Qt::Key_Return: case Qt::Key_Escape: case Qt::Key_F4: case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home:
        case Qt::Key_End:
            QCoreApplication::sendEvent(lineEdit(), event);
            return true;
        default:
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                QCoreApplication::sendEvent(lineEdit(), event);
                return true;
            }
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CHistoryComboBox::OnEditUpdate(const QString& text)
{
    if (!m_completion) {
        hidePopup();
        return;
    }
    const int i = FindItemWithPrefix(text);
    if (i < 0) {
        hidePopup();
        return;
    }
    if (!view()->isVisible())
        showPopup();
    // Completed after the edit has finished handling the key, so the
    // completed tail stays selected and the next key replaces it.
    const qsizetype typed = text.size();
    QPointer<CHistoryComboBox> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, i, typed] {
            if (!self || i >= self->count())
                return;
            const QString item = self->itemText(i);
            self->setCurrentIndex(i);
            self->view()->setCurrentIndex(self->model()->index(i, self->modelColumn()));
            self->lineEdit()->setText(item);
            self->lineEdit()->setSelection(int(typed), int(item.size() - typed));
        },
        Qt::QueuedConnection);
}

#include "app/ui/QuorDialog.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStackedWidget>
#include <QTabWidget>
#include <vector>
#include "app/ui/DialogPlacement.h"
#include "app/ui/ModalSeam.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

namespace {
// The number after the prefix of an object name; -1 when the name is not
// the prefix and digits only.
int NumberOf(const QString& name, QLatin1String prefix)
{
    if (!name.startsWith(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9)
        return -1;
    int n = 0;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        if (!name[i].isDigit())
            return -1;
        n = n * 10 + name[i].digitValue();
    }
    return n;
}

int ControlIdOf(const QObject* o)
{
    return NumberOf(o->objectName(), QLatin1String("ctl"));
}

// The tab widget whose page this widget is, and the page's index.
QTabWidget* TabOf(QWidget* page, int* index)
{
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(page);
    return *index >= 0 ? tabs : nullptr;
}

// The caption of a control, if it has one.
bool Caption(QWidget* w, QString* text)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        *text = l->text();
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        *text = b->text();
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        *text = g->title();
        return true;
    }
    int index = -1;
    if (QTabWidget* tabs = TabOf(w, &index)) {
        *text = tabs->tabText(index);
        return true;
    }
    return false;
}

void SetCaption(QWidget* w, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else {
        int index = -1;
        if (QTabWidget* tabs = TabOf(w, &index))
            tabs->setTabText(index, text);
    }
}

// The layouts from root down to the one that holds w directly; empty when
// w is not in root.
bool PathTo(QLayout* layout, QWidget* w, std::vector<QLayout*>* path)
{
    if (!layout)
        return false;
    path->push_back(layout);
    if (layout->indexOf(w) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i) {
        if (PathTo(layout->itemAt(i)->layout(), w, path))
            return true;
    }
    path->pop_back();
    return false;
}

void SetItemVisible(QLayoutItem* item, bool visible)
{
    if (!item)
        return;
    if (QWidget* w = item->widget()) {
        w->setVisible(visible);
    } else if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            SetItemVisible(l->itemAt(i), visible);
    }
}
} // namespace

CQuorDialog::CQuorDialog(QWidget* parent) : QDialog(parent)
{
}

CQuorDialog::~CQuorDialog() = default;

void DisconnectChildren(QDialog* dialog)
{
    for (QObject* child : dialog->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, dialog, nullptr);
}

UINT CQuorDialog::DialogTextId(int dialogId, int controlId)
{
    if (dialogId <= 0 || dialogId > 9999 || controlId < 0 || controlId > 9999)
        return 0;
    return UINT(100000000 + dialogId * 10000 + controlId);
}

int CQuorDialog::DialogId() const
{
    const int id = NumberOf(objectName(), QLatin1String("dlg"));
    return id < 0 ? 0 : id;
}

QWidget* CQuorDialog::Control(int id) const
{
    return findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
}

int CQuorDialog::RadioIndex(std::initializer_list<int> ids) const
{
    int index = 0;
    for (int id : ids) {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id)); b && b->isChecked())
            return index;
        ++index;
    }
    return -1;
}

void CQuorDialog::SetRadioIndex(std::initializer_list<int> ids, int index)
{
    int i = 0;
    for (int id : ids) {
        auto* b = qobject_cast<QAbstractButton*>(Control(id));
        if (b && i == index) {
            b->setChecked(true); // an exclusive group clears the others
        } else if (b && b->isChecked()) {
            // An auto-exclusive button refuses to be cleared on its own.
            const bool exclusive = b->autoExclusive();
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(exclusive);
        }
        ++i;
    }
}

int CQuorDialog::DoModal()
{
    const int result = QuorRunModal(this);
    if (result == QDialog::Accepted)
        return kIdOk;
    if (result == QDialog::Rejected)
        return kIdCancel;
    return result;
}

void CQuorDialog::FocusControl(int id)
{
    QWidget* w = Control(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}

void CQuorDialog::Retranslate()
{
    const int dialog = DialogId();
    if (dialog == 0)
        return;
    // An empty translation falls back to the English text, and a text the
    // table lacks leaves the form's own.
    const CStringTable& table = CStringTable::Instance();
    auto textOf = [&table](UINT id) {
        if (id == 0)
            return QString();
        const QString text = table.Get(id);
        return text.isEmpty() ? table.English(id) : text;
    };
    if (const QString title = textOf(DialogTextId(dialog, 0)); !title.isEmpty())
        setWindowTitle(title);
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children) {
        const int control = ControlIdOf(w);
        if (control < 0)
            continue;
        if (const QString text = textOf(DialogTextId(dialog, control)); !text.isEmpty())
            SetCaption(w, text);
    }
}

QStringList CQuorDialog::MissingTexts() const
{
    QStringList missing;
    const int dialog = DialogId();
    const CStringTable& table = CStringTable::Instance();
    if (dialog == 0) {
        missing.append(objectName());
        return missing;
    }
    if (!windowTitle().isEmpty() && !table.Has(DialogTextId(dialog, 0)))
        missing.append(objectName());
    for (QWidget* w : findChildren<QWidget*>()) {
        const int control = ControlIdOf(w);
        QString caption;
        if (control >= 0 && Caption(w, &caption) && !caption.isEmpty() && !table.Has(DialogTextId(dialog, control)))
            missing.append(w->objectName());
    }
    return missing;
}

void CQuorDialog::SetWindowTextColour(QWidget* w, const QColor& colour)
{
    // An unchanged palette set again still repaints the widget and its children.
    const QPalette& now = w->palette();
    QPalette p = now;
    p.setColor(QPalette::WindowText, colour);
    if (p != now || p.resolveMask() != now.resolveMask())
        w->setPalette(p);
}

void CQuorDialog::SetRowVisible(QWidget* w, bool visible)
{
    if (!w)
        return;
    std::vector<QLayout*> path;
    QWidget* parent = w->parentWidget();
    if (parent)
        PathTo(parent->layout(), w, &path);
    // The innermost form, grid or vertical box decides the row; what w sits
    // in below it (a row of an edit and its unit, say) is the row's item.
    for (size_t level = path.size(); level-- > 0;) {
        QLayout* l = path[level];
        const int index = level + 1 < path.size() ? l->indexOf(path[level + 1]) : l->indexOf(w);
        if (index < 0)
            continue;
        if (auto* form = qobject_cast<QFormLayout*>(l)) {
            int row = -1;
            QFormLayout::ItemRole role;
            form->getItemPosition(index, &row, &role);
            if (row >= 0) {
                form->setRowVisible(row, visible);
                return;
            }
        }
        if (auto* grid = qobject_cast<QGridLayout*>(l)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            for (int i = 0; i < grid->count(); ++i) {
                int r = 0, c = 0, rs = 0, cs = 0;
                grid->getItemPosition(i, &r, &c, &rs, &cs);
                if (r == row)
                    SetItemVisible(grid->itemAt(i), visible);
            }
            return;
        }
        // A row built as a horizontal box inside a vertical one.
        if (auto* box = qobject_cast<QBoxLayout*>(l); box && level + 1 < path.size()
            && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)) {
            SetItemVisible(box->itemAt(index), visible);
            return;
        }
    }
    w->setVisible(visible);
}

void CQuorDialog::ShrinkToFit()
{
    // Inner layouts (a group box's grid) pass a hidden row up only when
    // their pending layout requests have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* l = layout()) {
        l->invalidate();
        l->activate();
    }
    // The rows decide the height; the width the form was given stays, as
    // hiding a row makes the window only lower.
    const QSize hint = sizeHint().expandedTo(minimumSizeHint());
    resize(qMax(width(), minimumSizeHint().width()), hint.height());
    // A shown window grows down from its top: rows that came moved its
    // bottom edge, and its buttons with it, past the screen's.
    if (isWindow() && isVisible())
        KeepWindowOnScreen(this);
}

void CQuorDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

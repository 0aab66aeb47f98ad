/*
 * Shows the document's control systems as a single row of icons and turns selection, in-place
 * rename, removal and menu commands into calls on the document. The document drives the list:
 * OnUpdate reads its change flags and either rebuilds the row or appends what is new. An item is
 * tied to its project only by row number, so both must keep the same order. While code fills the
 * list, renames an item or takes one out, m_filling keeps the signal handlers from writing back to
 * the document.
 */
#include "views/ui/EcListView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include "app/ui/CodePageGuard.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"
#include "reports/ui/ReportCommands.h"

namespace {
enum : UINT { kRemoveQuestion = 154, kNameTooLong = 581, kNameExists = 580 };
// Counted in bytes of the current text codec, not in characters: 20 one-byte characters pass,
// while 11 two-byte ones come to 22 and are refused.
constexpr int kMaxNameBytes = 20;

// Bitmap 399: one 60 x 20 picture shared by every item.
QIcon ControlSystemIcon()
{
    QPixmap pm(60, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 110), 1.5));
    p.setBrush(QColor(214, 228, 250));
    p.drawRoundedRect(QRectF(20, 2, 20, 14), 2, 2);
    p.drawLine(QPointF(8, 18), QPointF(52, 18));
    p.drawLine(QPointF(30, 16), QPointF(30, 18));
    p.setBrush(QColor(40, 60, 110));
    p.drawRect(QRectF(24, 5, 12, 5));
    return QIcon(pm);
}
} // namespace

CEcListView::CEcListView(CQuorProjectDoc* doc, QWidget* parent) : QListWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("controlSystemList"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(60, 20));
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSpacing(4);
    // Both signals also fire for changes made by code, which is why both handlers test m_filling
    // first.
    connect(this, &QListWidget::itemSelectionChanged, this, &CEcListView::OnSelectionChanged);
    connect(this, &QListWidget::itemChanged, this, &CEcListView::OnItemEdited);
    // The in-place rename is held to the code page as a dialog's field is.
    new CCodePageGuard(this);
    RegisterCommands();
}

// Rebuilds the row from the document. With select the document's current project becomes the
// current item; without it nothing is selected and the list scrolls to its end. No document leaves
// the list empty.
void CEcListView::Fill(bool select)
{
    // Set before clear(), because losing the selection would otherwise reach OnSelectionChanged,
    // which discards undo data and selects in the document.
    m_filling = true;
    setUpdatesEnabled(false);
    clear();
    static const QIcon icon = ControlSystemIcon();
    for (int i = 0; m_doc && i < m_doc->GetProjectCount(); ++i) {
        auto* it = new QListWidgetItem(icon, m_doc->GetProject(i)->GetName());
        it->setFlags(it->flags() | Qt::ItemIsEditable);
        // Keeps the last accepted name beside the visible one; OnItemEdited compares against it
        // and goes back to it.
        it->setData(Qt::UserRole, it->text());
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        addItem(it);
    }
    if (select && m_doc) {
        // item() returns null for a row out of range, so a current index of -1 selects nothing.
        if (QListWidgetItem* it = item(m_doc->GetCurrentProjectIndex())) {
            setCurrentItem(it);
            it->setSelected(true);
        }
    } else if (count() > 0) {
        scrollToItem(item(count() - 1));
    }
    setUpdatesEnabled(true);
    m_filling = false;
}

// Takes at most one kind of change per call and clears only that flag. A full rebuild comes first,
// so an "added" flag set along with it stays set for a later call.
void CEcListView::OnUpdate(CObject* hint)
{
    if (!m_doc)
        return;
    const unsigned flags = m_doc->GetChangeFlags();
    if (flags & kHintControlSystemList) {
        m_doc->ClearChangeFlags(kHintControlSystemList);
        Fill(true);
    } else if (flags & kHintOpenedNoReader) {
        m_doc->ClearChangeFlags(kHintOpenedNoReader);
        Fill(false);
    } else if ((flags & kHintControlSystemAdded) && (dynamic_cast<CProject*>(hint) || !hint)) {
        // The document names the added control system, or announces it
        // without an object: then it is the one the list lacks.
        m_filling = true;
        setUpdatesEnabled(false);
        QStringList names;
        // A named project is appended as it is. Without one, the projects past the last row are
        // taken: with 3 items and 5 projects, those at index 3 and 4.
        if (auto* project = dynamic_cast<CProject*>(hint))
            names << project->GetName();
        else
            for (int i = count(); i < m_doc->GetProjectCount(); ++i)
                names << m_doc->GetProject(i)->GetName();
        for (const QString& name : names) {
            auto* it = new QListWidgetItem(ControlSystemIcon(), name);
            it->setFlags(it->flags() | Qt::ItemIsEditable);
            it->setData(Qt::UserRole, name);
            addItem(it);
        }
        // Making an item current scrolls to it, which lays the whole list
        // out: a build of many control systems selects once, as it closes.
        QListWidgetItem* last = m_doc->IsInBulkBuild() ? nullptr : item(count() - 1);
        if (last) {
            // m_filling is still set, so marking the new item does not call SelectControlSystem.
            setCurrentItem(last);
            last->setSelected(true);
        }
        setUpdatesEnabled(true);
        m_filling = false;
        m_doc->ClearChangeFlags(kHintControlSystemAdded);
    }
}

void CEcListView::OnSelectionChanged()
{
    if (m_filling || !m_doc)
        return;
    // Must come before SelectControlSystem: until then the current project is still the one being
    // left, and it is that one's undo data that goes.
    if (CProject* p = m_doc->GetCurrentProject())
        p->DiscardUndo();
    const QList<QListWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty())
        m_doc->SelectControlSystem(row(selected.front()));
}

// itemChanged reports any change to an item, its background included, so only a text that differs
// from the stored name counts as a rename.
void CEcListView::OnItemEdited(QListWidgetItem* it)
{
    if (m_filling || !it)
        return;
    const QString old = it->data(Qt::UserRole).toString();
    if (it->text() == old)
        return;
    // An editor the view closed itself (another item made current) was not
    // checked as it was left.
    const QString problem = CCodePageGuard::Problem(it->text());
    if (!problem.isEmpty())
        QuorMessageBox(problem, kMbOk | kMbIconWarning);
    // A code page problem skips RenameItem altogether; either kind of refusal puts the stored name
    // back.
    if (!problem.isEmpty() || !RenameItem(row(it), it->text())) {
        m_filling = true;
        it->setText(old);
        m_filling = false;
    }
}

// Returns false with nothing changed when the name is refused. An empty name or a bad index is
// refused silently, one too long or already in use with a message.
bool CEcListView::RenameItem(int index, const QString& text)
{
    if (!m_doc || text.isEmpty() || index < 0 || index >= m_doc->GetProjectCount())
        return false;
    if (CTextCodec::Current().ByteLength(text) > kMaxNameBytes) {
        QuorMessageBoxId(kNameTooLong, kMbOk | kMbIconInformation);
        return false;
    }
    CProject* edited = m_doc->GetProject(index);
    if (!m_doc->IsNameUnique(text, 1, edited, nullptr, nullptr)) {
        QuorMessageBoxId(kNameExists, kMbOk | kMbIconInformation);
        return false;
    }
    if (QListWidgetItem* it = item(index)) {
        m_filling = true;
        it->setText(text);
        // From here on the new name is the one a later refused edit falls back to.
        it->setData(Qt::UserRole, text);
        m_filling = false;
    }
    if (CProject* current = m_doc->GetCurrentProject())
        current->SetName(text);
    m_doc->SetModifiedFlag(1);
    return true;
}

void CEcListView::RemoveSelected()
{
    CProject* current = m_doc ? m_doc->GetCurrentProject() : nullptr;
    const QString question =
        LoadQuorString(kRemoveQuestion).replace(QLatin1String("%s"), current ? current->GetName() : QString());
    if (QuorMessageBox(question, kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // Taking out the selected item can move the selection to a neighbour. Without the guard the
    // document would make that neighbour current, and the call below would remove the wrong
    // control system.
    m_filling = true;
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete takeItem(row(selected.front()));
    m_filling = false;
    m_doc->RemoveCurrentControlSystem();
    m_doc->SetChangeFlags(kHintCurrentControlSystem);
    m_doc->UpdateAllViews();
    viewport()->update();
}

void CEcListView::RegisterCommands()
{
    report_commands::AddControlSystemExports(*this, [this] { return m_doc; });
    OnCommand(20296, [this](int) {
        if (m_doc)
            m_doc->AddNumberedControlSystem();
    });
    OnCommand(20297, [this](int) {
        // Both exception types end in the same message, so neither leaves the command handler.
        try {
            m_doc->CopyCurrentControlSystem();
        } catch (const CMemoryException&) {
            CQuorProjectDoc::SendAppError(kAppErrorOutOfMemory);
        } catch (const std::bad_alloc&) {
            CQuorProjectDoc::SendAppError(kAppErrorOutOfMemory);
        }
    });
    OnCommand(20298, [this](int) { RemoveSelected(); });
    OnCommand(20299, [this](int) {
        // Row -1 gives no item, so without a document nothing is edited.
        if (QListWidgetItem* it = item(m_doc ? m_doc->GetCurrentProjectIndex() : -1))
            editItem(it);
    });
    // Copy, remove and rename need exactly one selected item; adding, 20296, is not tied to the
    // selection.
    auto one = [this](CCmdUI& ui) { ui.Enable(ExactlyOneSelected()); };
    OnUpdateUI({20297, 20298, 20299}, one);
}

CMenuNode CEcListView::BuildContextMenu() const
{
    CMenuNode menu = CMenuNode::Load(128);
    // The commands sit in the second entry of menu 128; if it is absent an empty node is used.
    CMenuNode central = menu.At(1) ? *menu.At(1) : CMenuNode();
    const bool one = ExactlyOneSelected();
    for (int id : {20298, 20299, 20297, 20304, 20305})
        central.Enable(id, one);
    return central;
}

void CEcListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_controlViewShown && m_controlViewShown())
        return;
    const CMenuNode node = BuildContextMenu();
    QMenu menu(this);
    node.FillMenu(&menu, nullptr);
    if (QAction* chosen = menu.exec(event->globalPos())) {
        bool ok = false;
        // The chosen action carries its command id as data; an entry without a positive number
        // runs nothing.
        const int id = chosen->data().toInt(&ok);
        if (ok && id > 0)
            OnCmdMsg(id);
    }
}

int CEcListView::ItemAtGlobal(const QPoint& globalPos) const
{
    const QPoint local = viewport()->mapFromGlobal(globalPos);
    // itemAt expects viewport coordinates, and a point outside the visible area counts as no item.
    if (!viewport()->rect().contains(local))
        return -1;
    QListWidgetItem* it = itemAt(local);
    return it ? row(it) : -1;
}

// Moves the mark from one item to another: going from 2 to 4 resets the background of 2 and tints
// 4. The background change emits itemChanged, which OnItemEdited ignores because the text is the
// same.
void CEcListView::SetDropHighlight(int index)
{
    if (index == m_dropHighlight)
        return;
    if (QListWidgetItem* old = item(m_dropHighlight))
        old->setBackground(QBrush());
    m_dropHighlight = index;
    if (QListWidgetItem* it = item(index))
        it->setBackground(palette().highlight().color().lighter(150));
}

/*
 * Shows the systems of the document's current control system as an icon list and turns user
 * actions on it into document calls. The document reports changes through OnUpdate, which rebuilds
 * or patches the items; a selection made by the user goes back through OnSelectionChanged. The two
 * directions are kept apart by m_filling: while it is set, selection and text changes are the
 * view's own and are ignored. Commands are registered by id in the constructor and serve the main
 * menu and the context menu alike. The mouse handlers cover two drags: a system dragged onto
 * another control system, and a waiting unit dragged from the diagram onto a system.
 */
#include "views/ui/QuorProjectView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include "app/ui/NewSystemMenu.h"
#include "services/QuorPipingApp.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/SeriesPredicates.h"
#include "app/ui/CodePageGuard.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"
#include "systems/SystemUlFlag.h"
#include "reports/ui/ReportCommands.h"
#include "views/ui/EcListView.h"
#include "views/ui/PipingViewWidget.h"

namespace {
// String ids: the question is loaded and has its %s replaced by the system's name, the
// duplicate-name text goes to the message box by id.
enum : UINT { kRemoveQuestion = 154, kDuplicateName = 277 };
// The list's first grid; it grows for a long name (FitGridToNames), with
// room below the name as below a short one.
constexpr QSize kGrid(110, 110);
// Added to the measured name height, so a height up to 102 keeps the first grid's 110 and 105
// gives 113.
constexpr int kGridTextSpace = 8;
const char* const kChargeText = "The amount of additional refrigerant charge is %.1f kg.";

// How a New System command sets the UL flag of the system it adds.
enum UlRule { kRuleA, kRuleB, kAlwaysUl, kUl, kNonUl };
// The series and network value go to AddNewSystem as they stand. With notifyAlways false, the
// document is told of a change only when AddNewSystem returns nonzero.
struct NewSystemCommand {
    int id;
    const char* series;
    int network;
    UlRule rule;
    bool notifyAlways;
};
// A row here is all a further command needs: RegisterCommands binds its id and NewSystem finds the
// row again by that id. Ids must stay unique, since the search keeps the last match. One series
// may have several rows, such as GUHU with network 1 (20208) and 0 (20209).
constexpr NewSystemCommand kNewSystemCommands[] = {
    {20103, "K", 1, kRuleA, true},      {20104, "Q3", 1, kRuleA, true},    {20177, "N", 1, kRuleA, true},
    {20105, "WK", 1, kRuleA, false},    {20106, "WQ3", 1, kRuleA, false},  {20264, "LH", 1, kRuleA, true},
    {20331, "LF", 1, kRuleA, true},     {20333, "ZV", 1, kRuleA, true},    {20335, "ZVQ3", 1, kRuleA, true},
    {20356, "HVN", 1, kRuleA, true},    {20336, "DOA", 1, kAlwaysUl, false}, {20338, "DOA", 1, kAlwaysUl, false},
    {20208, "GUHU", 1, kRuleB, true},   {20209, "GUHU", 0, kRuleB, true},  {20215, "TU", 1, kRuleB, true},
    {20216, "TU", 0, kRuleB, true},     {20217, "DLV", 1, kRuleB, true},   {20218, "DLV", 0, kRuleB, true},
    {20219, "K", 1, kUl, true},         {20191, "K", 1, kNonUl, true},     {20192, "Q3", 1, kUl, true},
    {20193, "Q3", 1, kNonUl, true},     {20198, "N", 1, kUl, true},        {20199, "N", 1, kNonUl, true},
    {20194, "WK", 1, kUl, true},        {20195, "WK", 1, kNonUl, true},    {20196, "WQ3", 1, kUl, true},
    {20197, "WQ3", 1, kNonUl, true},    {20342, "ZV", 1, kUl, true},       {20343, "ZV", 1, kNonUl, true},
    {20347, "ZVQ3", 1, kUl, true},      {20348, "ZVQ3", 1, kNonUl, true},
};
struct ChangeSystemCommand {
    int id;
    const char* series;
};
// Read in three places: for the handlers and their enabling, for the series in ChangeSystem, and
// for the context menu.
constexpr ChangeSystemCommand kChangeSystemCommands[] = {
    {20256, "K"}, {20258, "Q3"}, {20259, "WK"}, {20260, "WQ3"}, {20261, "N"}, {20350, "ZV"}, {20351, "ZVQ3"},
};
// Commands that need exactly one selected item: the main menu greys them as
// the context menu does. The reports bring the exports' handlers.
constexpr int kSingleItemCommands[] = {20093, 20094, 20095, 20144, 20353, 20098, 20124, 20096, 20183, 20097};

// Icons by system type code.
constexpr int kIconIds[17] = {159, 156, 275, 158, 157, 304, 303, 300, 299, 302, 301, 382, 440, 461, 462, 463, 505};
// Parallel to kIconIds and indexed by the same type code, so both arrays and the 0 to 16 check in
// SystemIcon must change together. DLV, GUHU and TU appear twice; MakeSystemIcon gives the second
// of each pair a paler box.
const char* const kIconLabels[17] = {"K", "Q3", "N", "WK", "WQ3", "DLV", "DLV", "GUHU", "GUHU", "TU", "TU",
                                     "LH", "LF", "ZV", "ZVQ3", "DOA", "HVN"};

// The user's region; none without an application object.
QString Area()
{
    return QuorApp() ? ReadSalesRegion() : QString();
}

// Moves a waiting unit of one system's box to the end of another's (or
// of its own); the unit keeps its group, which belongs to the control system.
void MoveBoxUnit(CSystem* from, CDevice* unit, CSystem* to)
{
    // A null unit, or one that is not in the source box, gives -1 and nothing moves.
    const int i = unit ? from->FindInIndoorBox(unit) : -1;
    if (i < 0)
        return;
    CIndoorBox& box = from->GetIndoorBox();
    // Ownership is taken out before the erase, which then destroys an empty pointer and not the
    // unit. Erasing before the append also makes a move within one box work: a, b, c with a moved
    // becomes b, c, a.
    std::unique_ptr<CIndoorDevice> moved = std::move(box[size_t(i)]);
    box.erase(box.begin() + i);
    // The box's chosen entry may have been this unit or behind it.
    from->SetBoxSelection(-1);
    // The unit's address stays the same through the move; its link to the owning system has to be
    // set by hand.
    moved->SetSystem(to);
    to->GetIndoorBox().push_back(std::move(moved));
}

// Gives 0, read as not available, when there is no application object.
int Available(const char* series)
{
    return QuorApp() ? QuorApp()->IsSeriesAvailable(QString::fromLatin1(series)) : 0;
}

// Like Available, but for the UL (1) or non-UL (0) variant of the series.
int VariantAvailable(const char* series, int ul)
{
    return QuorApp() ? QuorApp()->IsSeriesVariantAvailable(QString::fromLatin1(series), ul) : 0;
}
} // namespace

CQuorProjectView::CQuorProjectView(CQuorProjectDoc* doc, QWidget* parent) : QListWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("systemList"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(90, 67));
    setGridSize(kGrid);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // Top to bottom without wrapping keeps the systems in one column, in the document's order, so
    // that a row number is also a system index.
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Renaming starts with the edit key or a click on the selected item; command 20353 opens the
    // same editor.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(true);
    connect(this, &QListWidget::itemSelectionChanged, this, &CQuorProjectView::OnSelectionChanged);
    // Refits the grid after an item changes outside the view's own filling. FillFromDocument,
    // AppendItem and RenameItem set m_filling and fit once themselves.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_filling)
            FitGridToNames();
    });
    connect(this, &QListWidget::itemChanged, this, &CQuorProjectView::OnItemEdited);
    // The in-place rename is held to the code page as a dialog's field is.
    new CCodePageGuard(this);
    // Lets the application find this view; the destructor takes the entry back.
    if (QuorApp())
        QuorApp()->SetProjectView(this);
    RegisterCommands();
}

CQuorProjectView::~CQuorProjectView()
{
    // Cleared only while it still points here, so that a view registered later is not dropped by
    // the end of an older one.
    if (QuorApp() && QuorApp()->FindProjectView() == this)
        QuorApp()->SetProjectView(nullptr);
}

namespace {
// The code indexes both icon arrays unchecked and must lie in 0 to 16; SystemIcon sees to that.
QIcon MakeSystemIcon(int typeCode)
{
    const QString path = QStringLiteral(":/bitmaps/%1.png").arg(kIconIds[typeCode]);
    // A bitmap in the resources wins over the drawn symbol, so adding one under the id's name
    // replaces the drawing with no change here.
    if (QFile::exists(path))
        return QIcon(path);
    // Until the system symbols are drawn: the series on an outdoor-unit box.
    QPixmap pm(90, 67);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // These codes are the second DLV, GUHU and TU entries. Their label is the same as the first
    // entry's, so the box colour has to tell the two apart.
    const bool noNetwork = typeCode == 6 || typeCode == 8 || typeCode == 10;
    p.setPen(QPen(QColor(40, 60, 110), 2));
    p.setBrush(QColor(noNetwork ? 235 : 214, noNetwork ? 235 : 228, 250));
    p.drawRoundedRect(QRectF(14, 6, 62, 50), 6, 6);
    // The brush is switched off so that the circle and its cross are drawn as outlines over the
    // box colour.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(22, 12, 22, 22));
    p.drawLine(QPointF(33, 12), QPointF(33, 34));
    p.drawLine(QPointF(22, 23), QPointF(44, 23));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRectF(14, 36, 62, 18), Qt::AlignCenter, QString::fromLatin1(kIconLabels[typeCode]));
    return QIcon(pm);
}
} // namespace

QIcon CQuorProjectView::SystemIcon(int typeCode)
{
    // A code outside the tables is shown with the picture of type 0.
    if (typeCode < 0 || typeCode > 16)
        typeCode = 0;
    // One picture per type, drawn at its first use: a project of many
    // systems of one type would otherwise draw the same one for each.
    static QIcon icons[17];
    // A reference, so that the icon made below stays in the cache.
    QIcon& icon = icons[typeCode];
    if (icon.isNull())
        icon = MakeSystemIcon(typeCode);
    return icon;
}

int CQuorProjectView::SelectedCount() const
{
    return int(selectedItems().size());
}

// --- filling ---

QListWidgetItem* CQuorProjectView::AddItem(const CSystem* system)
{
    auto* item = new QListWidgetItem(SystemIcon(system->GetTypeCode()), system->GetName());
    // Without this flag the item cannot be edited in place, whatever the edit triggers allow.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Keeps the last accepted name beside the shown text: OnItemEdited compares against it and
    // restores it when a new name is refused. It is set before the item joins the list, so no
    // itemChanged is sent for it.
    item->setData(Qt::UserRole, system->GetName());
    addItem(item);
    return item;
}

void CQuorProjectView::AppendItem(const CSystem* system)
{
    // The former value is restored at the end rather than false, so a caller that is itself
    // filling stays protected.
    const bool was = m_filling;
    m_filling = true;
    QListWidgetItem* added = AddItem(system);
    FitGridToNames();
    scrollToItem(added);
    m_filling = was;
}

void CQuorProjectView::FitGridToNames()
{
    // Every name whole under its icon (cut to two lines, one system read as
    // another): the grid is as tall as the longest name wraps to and as
    // wide as its longest word; the pane scrolls sideways for a grid wider
    // than itself. Measured as the items are drawn, at the grid's width,
    // again once more at the wider grid, where the name wraps anew.
    QStyleOptionViewItem option;
    // Takes over the view's font, icon size and word wrap, so that the delegate measures as it
    // will draw.
    initViewItemOption(&option);
    // Returns the largest width and the largest height over all items when names wrap at the given
    // width; the two may come from different items. An empty list gives -1 by -1, which the maxima
    // below turn into the 110 by 110 grid.
    const auto wanted = [&](int width) {
        option.rect = QRect(0, 0, width, kGrid.height());
        QSize size;
        for (int i = 0; i < count(); ++i) {
            const QModelIndex index = model()->index(i, 0);
            size = size.expandedTo(itemDelegateForIndex(index)->sizeHint(option, index));
        }
        return size;
    };
    // If the longest word needs 130, the width becomes 130 and the second pass measures there. A
    // height of 120 then gives a grid of 130 by 128. The start is always kGrid, not the present
    // grid, so the grid shrinks again once a long name is gone.
    const int width = std::max(kGrid.width(), wanted(kGrid.width()).width());
    const QSize last = wanted(width);
    const QSize grid(std::max(width, last.width()), std::max(kGrid.height(), last.height() + kGridTextSpace));
    // Setting the grid lays the list out again, so an unchanged size is left alone.
    if (grid != gridSize())
        setGridSize(grid);
}

void CQuorProjectView::FillFromDocument()
{
    const bool was = m_filling;
    m_filling = true;
    // Painting is held back until the list is complete, so the emptied list is not shown in
    // between.
    setUpdatesEnabled(false);
    // This also drops the selection. Nothing is selected here afterwards; the callers do that
    // through SelectCurrent or FollowCurrentSystem.
    clear();
    // One scroll to the last item below: a scroll per item lays the whole
    // list out again each time, and ends where the last one ends.
    if (CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr) {
        for (int i = 0; i < project->GetSystemCount(); ++i)
            AddItem(project->GetSystem(i));
    }
    FitGridToNames();
    if (count() > 0)
        scrollToItem(item(count() - 1));
    setUpdatesEnabled(true);
    m_filling = was;
}

// Leaves m_filling as it finds it, so a real change of selection runs OnSelectionChanged with all
// its effects. FollowCurrentSystem is the quiet counterpart.
void CQuorProjectView::SelectCurrent()
{
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    const int index = project ? project->GetCurrentIndex() : -1;
    // Without a project the index is -1, for which item() returns null.
    if (QListWidgetItem* it = item(index)) {
        setCurrentItem(it);
        it->setSelected(true);
    }
}

void CQuorProjectView::RefreshBoxes()
{
    // The callback is optional; without one there is nothing to refresh.
    if (m_refreshBoxes)
        m_refreshBoxes();
}

void CQuorProjectView::OnInitialUpdate()
{
    m_initialUpdate = true;
    // With no hint object the added and series branches are passed over, and the document's flags
    // alone decide what is rebuilt.
    OnUpdate(nullptr);
    if (QListWidgetItem* it = item(0)) {
        // Done outside m_filling, so a new selection reaches OnSelectionChanged and makes the
        // first system the document's current one.
        setCurrentItem(it);
        it->setSelected(true);
    }
    m_initialUpdate = false;
}

// Handles the emptied contents first and then at most one further change, the first that matches
// in the chain below. Each branch clears just its own flag, so other flags stay set for a later
// update. The order of the branches therefore decides which change is served first.
void CQuorProjectView::OnUpdate(CObject* hint)
{
    if (!m_doc)
        return;
    // Emptied contents empty the list at once, whatever else the update
    // brings: left for a later update, the clearing would undo the systems
    // listed since (a list build adds a control system, then its systems).
    if (m_doc->GetChangeFlags() & kHintContentsDeleted) {
        m_doc->ClearChangeFlags(kHintContentsDeleted);
        // Stops OfferSeriesSelection from offering anything until the field is set again.
        m_seriesOffer = 0;
        m_filling = true;
        clear();
        m_filling = false;
    }
    // Read after the clearing above, so the deleted flag is gone from this copy.
    const unsigned flags = m_doc->GetChangeFlags();
    // Null for a missing hint as well as for one that is not a system.
    auto* system = dynamic_cast<CSystem*>(hint);
    if (hint && (flags & kHintSystemAdded)) {
        m_doc->ClearChangeFlags(kHintSystemAdded);
        if (system)
            AppendItem(system);
    } else if (hint && (flags & kHintSeriesChanged)) {
        m_doc->ClearChangeFlags(kHintSeriesChanged);
        if (system) {
            QList<QListWidgetItem*> selected = selectedItems();
            if (selected.isEmpty())
                return;
            // Setting an icon also sends itemChanged and dataChanged; the flag keeps them from
            // passing as a rename or a reason to refit the grid.
            m_filling = true;
            selected.front()->setIcon(SystemIcon(system->GetTypeCode()));
            m_filling = false;
            SelectCurrent();
        }
    } else if (flags & kHintRebuildSystemList) {
        m_doc->ClearChangeFlags(kHintRebuildSystemList);
        FillFromDocument();
    } else if (flags & kHintCurrentControlSystem) {
        m_doc->ClearChangeFlags(kHintCurrentControlSystem);
        m_filling = true;
        // Emptied before the project is looked up, so that a document without a current control
        // system leaves an empty list and not the former one's systems.
        clear();
        m_filling = false;
        if (!m_doc->GetCurrentProject())
            return;
        FillFromDocument();
        if (count() > 0) {
            SelectCurrent();
            scrollToItem(item(count() - 1));
        }
    } else if ((flags & kHintControlSystemAdded) && system) {
        m_doc->ClearChangeFlags(kHintControlSystemAdded);
        SelectCurrent();
    }
    // Brings the highlight back after a rebuild, which leaves no item selected.
    FollowCurrentSystem();
    RefreshBoxes();
}

void CQuorProjectView::FollowCurrentSystem()
{
    // The diagram shows the document's current system; the list must not
    // keep another one highlighted. Quietly: the system is current already.
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    QListWidgetItem* it = item(project ? project->GetCurrentIndex() : -1);
    // Returns when there is no such row or when the row is both selected and current, as one can
    // hold without the other.
    if (!it || (it->isSelected() && currentItem() == it))
        return;
    const bool was = m_filling;
    // Without this the selection would come back through OnSelectionChanged, discard the undo
    // state and select the system in the document again.
    m_filling = true;
    setCurrentItem(it);
    it->setSelected(true);
    m_filling = was;
}

void CQuorProjectView::OnSelectionChanged()
{
    if (m_filling || !m_doc)
        return;
    CProject* project = m_doc->GetCurrentProject();
    // Runs before the document switches to another system.
    if (project)
        project->DiscardUndo();
    const QList<QListWidgetItem*> selected = selectedItems();
    // An empty selection leaves the document's current system as it is. The list row is passed on
    // as the system index.
    if (!selected.isEmpty() && project)
        m_doc->SelectSystem(row(selected.front()), 0);
    RefreshBoxes();
    OfferSeriesSelection();
}

// Works in two stages: a system whose series is unconfirmed gets the dialog, a confirmed one gets
// its pending automatic piping. Returns false when the dialog was left by its exit button or
// cancelled, otherwise true, also when there was nothing to do.
bool CQuorProjectView::OfferSeriesSelection()
{
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    if (!m_seriesOffer || !system)
        return true;
    if (!system->GetSeriesConfirmed()) {
        // Set before the dialog opens, so selecting the same system again, even after a cancel,
        // does not open it a second time.
        system->SetSeriesConfirmed(1);
        // Without a dialog callback the answer counts as OK and the piping runs at once.
        const int result = m_seriesDialog ? m_seriesDialog(m_doc) : kIdOk;
        if (result == CQuorProjectDoc::kPropertyExitButton) {
            if (m_requestClose)
                m_requestClose();
            m_doc->ClearChangeFlags(kHintChanged);
            return false;
        }
        if (result == kIdCancel) {
            m_doc->ClearChangeFlags(kHintChanged);
            return false;
        }
        // Fetched again, as the dialog works on the document and may leave another system object
        // as the current one.
        if (CSystem* current = project->GetCurrentSystem())
            current->AutoPipeAndRecalculate();
        m_doc->UpdateAllViews();
        return true;
    }
    if (system->GetAutoPipingPending()) {
        // Cleared first, so the pending work is done once.
        system->SetAutoPipingPending(0);
        system->AutoPipeAndRecalculate();
        system->Relayout();
        // The layout sums the rated capacities over the library's figures.
        system->Recalculate(nullptr, 0);
        m_doc->UpdateAllViews();
    }
    return true;
}

void CQuorProjectView::RemoveSelectedSystem()
{
    const QList<QListWidgetItem*> selected = selectedItems();
    // Taking the item away moves the selection to a neighbour. Were that passed on, the neighbour
    // would become the document's current system and RemoveCurrentSystem below would remove it
    // instead.
    m_filling = true;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    if (!selected.isEmpty())
        delete takeItem(row(selected.front()));
    m_filling = false;
    if (m_doc)
        m_doc->RemoveCurrentSystem();
    viewport()->update();
    RefreshBoxes();
    if (m_pipingView)
        m_pipingView->RefreshAfterEdit(1);
}

// --- renaming ---

void CQuorProjectView::OnItemEdited(QListWidgetItem* it)
{
    if (m_filling || !it)
        return;
    const QString old = it->data(Qt::UserRole).toString();
    const QString text = it->text();
    // Other item changes, such as a new icon, arrive here too; an unchanged text ends them.
    if (text == old)
        return;
    // An editor the view closed itself (another item made current) was not
    // checked as it was left.
    const QString problem = CCodePageGuard::Problem(text);
    if (!problem.isEmpty())
        QuorMessageBox(problem, kMbOk | kMbIconWarning);
    // A refused name is put back under m_filling, or the restoring itself would come in as another
    // edit.
    if (!problem.isEmpty() || !RenameItem(row(it), text)) {
        m_filling = true;
        it->setText(old);
        m_filling = false;
    }
}

// The index picks the list item, while the document renames its current system, so the caller must
// pass the current system's row. Returns false for a missing project, an empty text or a name
// already used; the caller then restores the old text.
bool CQuorProjectView::RenameItem(int index, const QString& text)
{
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    if (!project || text.isEmpty())
        return false;
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        // The current system is skipped, so it does not clash with itself. The comparison is
        // case-sensitive: "Sys1" and "sys1" may stand side by side.
        if (i != project->GetCurrentIndex() && project->GetSystem(i)->GetName() == text) {
            QuorMessageBoxId(kDuplicateName, kMbOk | kMbIconError);
            return false;
        }
    }
    if (QListWidgetItem* it = item(index)) {
        m_filling = true;
        it->setText(text);
        // The accepted name becomes the one that later edits are compared with.
        it->setData(Qt::UserRole, text);
        m_filling = false;
        FitGridToNames();
    }
    m_doc->RenameCurrentSystem(text);
    RefreshBoxes();
    return true;
}

// --- commands ---

void CQuorProjectView::RegisterCommands()
{
    auto single = [this](CCmdUI& ui) { ui.Enable(SelectedCount() == 1); };
    for (int id : kSingleItemCommands)
        OnUpdateUI(id, single);
    // For commands that need a system in the project but no selected item.
    auto systems = [this](CCmdUI& ui) {
        CProject* p = m_doc ? m_doc->GetCurrentProject() : nullptr;
        ui.Enable(p && p->GetSystemCount() > 0);
    };
    OnUpdateUI({20107, 20167}, systems);
    // The system is looked up when an export runs, not now, since the current one changes over the
    // view's life.
    report_commands::AddSystemExports(*this, [this]() -> CSystem* {
        CProject* p = m_doc ? m_doc->GetCurrentProject() : nullptr;
        return p && p->GetSystemCount() > 0 ? p->GetCurrentSystem() : nullptr;
    });

    OnCommand(20093, [this](int) {
        try {
            m_doc->CopyCurrentSystem();
        } catch (const CMemoryException&) {
            // The framework's own memory exception and the standard one are unrelated types to
            // catch, so both are caught and reported alike.
            CQuorProjectDoc::SendAppError(kAppErrorOutOfMemory);
        } catch (const std::bad_alloc&) {
            CQuorProjectDoc::SendAppError(kAppErrorOutOfMemory);
        }
    });
    OnCommand(20094, [this](int) {
        CProject* project = m_doc->GetCurrentProject();
        CSystem* system = project ? project->GetCurrentSystem() : nullptr;
        const QString question =
            LoadQuorString(kRemoveQuestion).replace(QLatin1String("%s"), system ? system->GetName() : QString());
        // Asks about the document's current system but also needs a selected item, so with nothing
        // selected a Yes removes nothing.
        if (QuorMessageBox(question, kMbYesNo | kMbIconWarning) == kIdYes && !selectedItems().isEmpty()) {
            // Set for the same reason as in RemoveSelectedSystem: the document must not switch
            // systems before the removal.
            m_filling = true;
            delete takeItem(row(selectedItems().front()));
            m_filling = false;
            m_doc->RemoveCurrentSystem();
            viewport()->update();
        }
        RefreshBoxes();
        if (m_pipingView)
            m_pipingView->RefreshAfterEdit(1);
    });
    OnCommand(20095, [this](int) {
        if (CProject* p = m_doc->GetCurrentProject())
            if (CSystem* s = p->GetCurrentSystem())
                s->CheckSystem();
    });
    OnCommand(20144, [this](int) {
        CProject* p = m_doc->GetCurrentProject();
        CSystem* s = p ? p->GetCurrentSystem() : nullptr;
        // A system without a root has no piping to sum, so no message appears.
        if (!s || !s->GetRoot())
            return;
        double total = 0;
        // The total is filled in as a second result; the message shows the returned charge, with
        // one decimal, so 3.26 reads 3.3 kg.
        const double charge = GetRefrigerantCharge(s->GetRoot(), &total);
        QuorMessageBox(QString::asprintf(kChargeText, charge), kMbOk | kMbIconInformation);
    });
    OnCommand(20178, [this](int) {
        if (CProject* p = m_doc->GetCurrentProject())
            if (CSystem* s = p->GetCurrentSystem()) {
                // The request has to be set before the selection call that follows.
                s->SetAutoSelectRequest(1);
                s->AutoSelectOutdoorUnit();
            }
    });
    OnCommand(20353, [this](int) {
        CProject* p = m_doc->GetCurrentProject();
        // Opens the in-place editor and returns; the new name arrives later through OnItemEdited.
        if (QListWidgetItem* it = item(p ? p->GetCurrentIndex() : -1))
            editItem(it);
    });
    for (const NewSystemCommand& c : kNewSystemCommands)
        OnCommand(c.id, [this](int id) { NewSystem(id); });
    for (const ChangeSystemCommand& c : kChangeSystemCommands) {
        // Captured by value below, as the enabling callback outlives this loop.
        const QString series = QString::fromLatin1(c.series);
        OnCommand(c.id, [this](int id) { ChangeSystem(id); });
        OnUpdateUI(c.id, [this, series](CCmdUI& ui) { ui.Enable(CanChangeTo(series)); });
    }
}

void CQuorProjectView::NewSystem(int id)
{
    const NewSystemCommand* command = nullptr;
    for (const NewSystemCommand& c : kNewSystemCommands) {
        if (c.id == id)
            command = &c;
    }
    // An unknown id or a missing control system ends the command without a message.
    if (!command || !m_doc || !m_doc->GetCurrentProject())
        return;
    try {
        // The return value is kept for the notification at the end. The new system is then read
        // back as the project's current one.
        const int added = m_doc->AddNewSystem(QString::fromLatin1(command->series), command->network);
        CProject* project = m_doc->GetCurrentProject();
        CSystem* system = project->GetCurrentSystem();
        if (!system)
            return;
        // Must come before SelectCurrent: selecting can run OfferSeriesSelection, which would
        // otherwise ask for the series the command has just fixed.
        system->SetSeriesConfirmed(1);
        // A flag fixed by the command is set before the selection makes the system visible to the
        // other handlers; the switch below leaves it alone.
        if (command->rule == kUl || command->rule == kNonUl)
            system->SetUlFlag(command->rule == kUl ? 1 : 0);
        SelectCurrent();
        const QString area = Area();
        switch (command->rule) {
        // A UL-only region forces 1 and a region without a choice forces 0. Where both are sold,
        // the flag stays as AddNewSystem left it.
        case kRuleA:
            if (RegionIsUlOnly(area))
                system->SetUlFlag(1);
            else if (!RegionHasUlChoice(area))
                system->SetUlFlag(0);
            break;
        case kRuleB:
            // UL needs both: a North American region and one that allows UL. Otherwise the flag is
            // 0.
            system->SetUlFlag(RegionIsNorthAmerica(area) && RegionAllowsUl(area) ? 1 : 0);
            break;
        case kAlwaysUl:
            system->SetUlFlag(1);
            break;
        default:
            break;
        }
        if (command->notifyAlways || added)
            m_doc->NotifyChanged();
    } catch (const CMemoryException&) {
        CQuorProjectDoc::SendAppError(kAppErrorOutOfMemory);
    } catch (const std::bad_alloc&) {
        CQuorProjectDoc::SendAppError(kAppErrorOutOfMemory);
    }
}

// Serves the main menu's enabling. The target series must be available in the same UL variant as
// the current system, and systems of the excluded types cannot be changed at all.
bool CQuorProjectView::CanChangeTo(const QString& series) const
{
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    if (SelectedCount() != 1 || !system || project->GetSystemCount() < 1 || system->IsGuHuTuOrDlv())
        return false;
    if (IsOneOfNoCase(system->GetTypeName(), {"LH", "LF", "DOA", "HVN"}))
        return false;
    return QuorApp() && QuorApp()->IsSeriesVariantAvailable(series, system->GetUlFlag());
}

void CQuorProjectView::ChangeSystem(int id)
{
    QString series;
    for (const ChangeSystemCommand& c : kChangeSystemCommands) {
        if (c.id == id)
            series = QString::fromLatin1(c.series);
    }
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    // Changing to the series the system already has does nothing.
    if (!system || series.isEmpty() || system->GetTypeName() == series)
        return;
    // Marks the placed units before the change; the marks are read back from the new system's box
    // to decide on automatic piping.
    for (const auto& unit : system->GetIndoorBox())
        unit->m_nBoxSelection = unit->IsPlaced() ? 1 : 0;
    // An unset flag changes as UL only when no unit has chosen yet: a
    // system of non-UL units stays non-UL, or no model would be offered.
    int ul = system->GetUlFlag();
    if (ul == -1)
        ul = UlFlagOfUnits(*system);
    // A region that sells no UL system gets none by a change either.
    if (FindSalesRegion(Area()) != kAreaNone && !RegionAllowsUl(Area()))
        ul = 0;
    // The second argument is the reverse of the flag: 0 asks for UL, 1 for non-UL. A flag still at
    // -1 passes 0 and so changes as UL. In a known region without UL, a flag of 1 was turned to 0
    // above and passes 1.
    m_doc->ChangeSystemTypeUl(series, ul == 0 ? 1 : 0, 1);
    // The former pointer must not be used from here on; the type change may have put another
    // object in its place.
    CSystem* replaced = project->GetCurrentSystem();
    if (!replaced)
        return;
    int marked = 0;
    // One marked unit is enough to switch automatic piping on.
    for (const auto& unit : replaced->GetIndoorBox())
        marked = marked || unit->m_nBoxSelection == 1;
    replaced->SetAutoPiping(marked ? 1 : 0);
    replaced->AutoPipeAndRecalculate();
    m_doc->NotifyChanged();
}

// --- context menu ---

CMenuNode CQuorProjectView::BuildContextMenu() const
{
    // Later steps override earlier ones: the New System entries are enabled by region and
    // availability, then perhaps all disabled again, and the system's own commands follow.
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    const bool hasControl = project != nullptr;
    auto V = [hasControl](const char* s) { return hasControl && Available(s); };
    auto VU = [hasControl](const char* s, int ul) { return hasControl && VariantAvailable(s, ul); };

    CMenuNode menu = CMenuNode::Load(128);
    // A copy of the third popup, as the loaded menu ends with this method.
    CMenuNode system = menu.At(2) ? *menu.At(2) : CMenuNode();
    // Points into the copy, so enabling through it changes the menu that is returned.
    CMenuNode* newSystem = system.At(0);
    if (!newSystem)
        return system;
    const QString area = Area();
    struct UlPair {
        const char* series;
        int ulId;
        int nonUlId;
        int plainId;
    };
    // The order matters: the branch without a UL choice takes the first five rows by index and
    // enables ZV and ZVQ3 separately.
    const UlPair pairs[] = {{"K", 20219, 20191, 20103},  {"Q3", 20192, 20193, 20104}, {"WK", 20194, 20195, 20105},
                            {"WQ3", 20196, 20197, 20106}, {"N", 20198, 20199, 20177},  {"ZV", 20342, 20343, 20333},
                            {"ZVQ3", 20347, 20348, 20335}};
    const bool doa = V("VMK") || V("VMQ");
    PruneNewSystemPopup(newSystem, area);
    // With a choice, the separate UL and non-UL entries are enabled; without one, the plain entry
    // of each series, as 20103 for K.
    if (RegionHasUlChoice(area)) {
        for (const UlPair& p : pairs) {
            newSystem->Enable(p.ulId, VU(p.series, 1));
            newSystem->Enable(p.nonUlId, VU(p.series, 0));
        }
        newSystem->Enable(20338, doa);
    } else {
        // A UL-only region asks for the UL variant of the first five series, other regions for the
        // non-UL one.
        const int ul = RegionIsUlOnly(area) ? 1 : 0;
        for (int i = 0; i < 5; ++i)
            newSystem->Enable(pairs[i].plainId, VU(pairs[i].series, ul));
        newSystem->Enable(20333, VU("ZV", 0));
        newSystem->Enable(20335, VU("ZVQ3", 0));
        newSystem->Enable(20336, doa);
    }
    for (int id : {20208, 20209})
        newSystem->Enable(id, V("GUHU"));
    for (int id : {20215, 20216})
        newSystem->Enable(id, V("TU"));
    for (int id : {20217, 20218})
        newSystem->Enable(id, V("DLV"));
    newSystem->Enable(20264, V("LH"));
    newSystem->Enable(20331, V("LF"));
    newSystem->Enable(20356, V("HVN"));
    // Comes after the enabling above, as it has to switch off every New System entry, whatever the
    // region offers.
    if (project && project->m_aerwynWithoutQBus) {
        for (int id : newSystem->CommandIds())
            newSystem->Enable(id, false);
    }

    CSystem* current = project ? project->GetCurrentSystem() : nullptr;
    const bool changeAllowed = SelectedCount() == 1 && project && project->GetSystemCount() > 0 && current &&
                               !IsOneOfNoCase(current->GetTypeName(), {"TU", "GUHU", "DLV", "LH", "LF", "DOA", "HVN"});
    // Without a current system changeAllowed is already false, so the 0 used for its flag has no
    // effect.
    for (const ChangeSystemCommand& c : kChangeSystemCommands)
        system.Enable(c.id, changeAllowed && VU(c.series, current ? current->GetUlFlag() : 0));
    const bool one = hasControl && SelectedCount() == 1;
    for (int id : {20093, 20094, 20353, 20098, 20124, 20096, 20183, 20097})
        system.Enable(id, one);
    // Each export is enabled once it has a handler.
    for (int id : {20098, 20124, 20096, 20183, 20097})
        system.Enable(id, one && HasCommandHandler(id));
    // Looks at the current system, not at the selection, unlike the commands above.
    const bool autoSelect = project && project->GetSystemCount() > 0 && current && !current->GetOpenBranchFlag() &&
                            current->HasOutdoorModelInArea() && !IsOneOfNoCase(current->GetTypeName(), {"LH", "LF"});
    system.Enable(20178, autoSelect);
    return system;
}

void CQuorProjectView::contextMenuEvent(QContextMenuEvent* event)
{
    const CMenuNode node = BuildContextMenu();
    QMenu menu(this);
    node.FillMenu(&menu, nullptr);
    // Null when the menu is closed without a choice.
    if (QAction* chosen = menu.exec(event->globalPos())) {
        bool ok = false;
        const int id = chosen->data().toInt(&ok);
        // The command runs through the same handlers as the main menu; an action without a
        // positive id is passed over.
        if (ok && id > 0)
            OnCmdMsg(id);
    }
}

// --- dragging a system onto another control system ---

void CQuorProjectView::mousePressEvent(QMouseEvent* event)
{
    // While the diagram's drag is on, a press must not change the selection, which would switch
    // the current system under the drag.
    if (m_pipingView && m_pipingView->IsExternalDrag())
        return;
    // The base class goes first, so the pressed system is selected and current before a drag of it
    // can begin.
    QListWidget::mousePressEvent(event);
    m_pressedItem = -1;
    if (event->button() == Qt::LeftButton) {
        if (QListWidgetItem* it = itemAt(event->position().toPoint())) {
            m_pressedItem = row(it);
            m_pressPoint = event->position().toPoint();
        }
    }
}

void CQuorProjectView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pipingView && m_pipingView->IsExternalDrag()) {
        ExternalDragMove(event->position().toPoint());
        return;
    }
    // Without a pressed item or the left button this is ordinary hovering for the base class.
    if (m_pressedItem < 0 || !(event->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (!m_dragging) {
        // Small movements still count as a click. With a start distance of 10, a move by 4 and 5
        // gives 9 and starts nothing.
        if ((pos - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        // Swallows one drag: the flag is used up and the pressed row forgotten, so moving on with
        // the button down starts none either.
        if (m_skipNextDrag) {
            m_skipNextDrag = 0;
            m_pressedItem = -1;
            return;
        }
        m_dragging = true;
        QWidget* host = window();
        // A child of the whole window, so the picture can follow the pointer beyond the list.
        m_dragOverlay = new QLabel(host);
        // The picture lies near the pointer and must not take the mouse events meant for what is
        // below it.
        m_dragOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (QListWidgetItem* it = item(m_pressedItem))
            m_dragOverlay->setPixmap(it->icon().pixmap(iconSize()));
        auto* fade = new QGraphicsOpacityEffect(m_dragOverlay);
        fade->setOpacity(0.7);
        m_dragOverlay->setGraphicsEffect(fade);
        m_dragOverlay->adjustSize();
        m_dragOverlay->show();
        m_dragOverlay->raise();
    }
    const QPoint global = event->globalPosition().toPoint();
    if (m_dragOverlay)
        m_dragOverlay->move(window()->mapFromGlobal(global) - QPoint(20, 20));
    // Runs on every move; off the control-system list the item found is expected to be -1, as
    // EndDrag also takes it.
    if (m_ecList)
        m_ecList->SetDropHighlight(m_ecList->ItemAtGlobal(global));
}

void CQuorProjectView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pipingView && m_pipingView->IsExternalDrag()) {
        // The drop is finished before the diagram is rearmed.
        ExternalDrop();
        m_pipingView->RearmAfterListDrop();
        return;
    }
    if (m_dragging) {
        EndDrag(event->globalPosition().toPoint(), true);
        if (m_pipingView)
            m_pipingView->RearmAfterListDrop();
        return;
    }
    // A plain click ends here; forgetting the row keeps a later move from starting a drag with it.
    m_pressedItem = -1;
    QListWidget::mouseReleaseEvent(event);
}

void CQuorProjectView::EndDrag(const QPoint& globalPos, bool drop)
{
    m_dragging = false;
    delete m_dragOverlay;
    m_dragOverlay = nullptr;
    // Kept aside, as the member is reset before the drop uses the row.
    const int dragged = m_pressedItem;
    m_pressedItem = -1;
    if (!m_ecList)
        return;
    const int target = m_ecList->ItemAtGlobal(globalPos);
    if (drop && target >= 0)
        DropSystemOn(target, dragged);
    // Takes the highlight away whether or not the drop was accepted.
    m_ecList->SetDropHighlight(-1);
}

// Moves a system out of the current control system into the target one. Returns false and changes
// nothing for a target or row out of range, or for the control system it is already in.
bool CQuorProjectView::DropSystemOn(int target, int draggedIndex)
{
    if (!m_doc || target < 0 || target >= m_doc->GetProjectCount() || target == m_doc->GetCurrentProjectIndex())
        return false;
    if (m_doc->GetProject(target)->m_aerwynWithoutQBus)
        return false; // a ventilation-only control system takes no system
    CProject* project = m_doc->GetCurrentProject();
    if (!project || draggedIndex < 0 || draggedIndex >= project->GetSystemCount())
        return false;
    // Both indexes are read before the list changes; the list row goes only after the document has
    // moved the system.
    m_doc->MoveSystemToControlSystem(m_doc->GetCurrentProjectIndex(), target, draggedIndex);
    // Keeps the selection jump caused by the removal from selecting a system in the document.
    m_filling = true;
    delete takeItem(draggedIndex);
    m_filling = false;
    viewport()->update();
    RefreshBoxes();
    if (m_pipingView)
        m_pipingView->RefreshAfterEdit(1);
    return true;
}

// --- a drag of the diagram over the list ---

void CQuorProjectView::TakeExternalDrag()
{
    m_unitDropTarget = -1;
    // The grab brings all mouse moves to this list until ExternalDragMove or ExternalDrop releases
    // it.
    viewport()->grabMouse();
    if (m_pipingView)
        viewport()->setCursor(m_pipingView->DragCursor(false));
}

int CQuorProjectView::UnitDropTargetAt(const QPoint& point) const
{
    CSystem* current = m_pipingView ? m_pipingView->CurrentSystem() : nullptr;
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    // There must be a unit to drop, and systems of these types give none away.
    if (!current || !project || !m_pipingView->BoxUnit() || IsOneOfNoCase(current->GetTypeName(), {"LH", "LF", "DOA"}))
        return -1;
    const int x = point.x();
    // Adds the scroll position, so the height counts from the top of the list and not of the
    // visible part.
    const int y = point.y() + verticalOffset();
    // Systems of these types exchange units with their own type alone, so one such system on
    // either side calls for equal type names.
    const auto strict = [](const CSystem* s) {
        return s->IsGuHuTuOrDlv() || s->GetTypeName().compare(QLatin1String("HVN"), Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < count() && i < project->GetSystemCount(); ++i) {
        CSystem* s = project->GetSystem(i);
        // Units do not pass between systems with different UL flags.
        if (!s || s->GetUlFlag() != current->GetUlFlag())
            continue;
        const bool inside = 20 < x && x < 110 && 110 * i < y && y < 110 * i + 80;
        if (strict(current) || strict(s)) {
            if (inside && s->GetTypeName() == current->GetTypeName())
                return i;
            continue;
        }
        if (!inside)
            continue;
        // Any other system under the pointer accepts the unit, except types that take none; they
        // end the search with -1.
        return IsOneOfNoCase(s->GetTypeName(), {"LH", "LF", "DOA"}) ? -1 : i;
    }
    return -1;
}

void CQuorProjectView::ExternalDragMove(const QPoint& point)
{
    if (point.x() > 150) {
        // Back towards the diagram: it serves the drag again.
        m_unitDropTarget = -1;
        viewport()->unsetCursor();
        // The grab may have passed to another widget, and releasing must not touch that one.
        if (QWidget::mouseGrabber() == viewport())
            viewport()->releaseMouse();
        m_pipingView->ResumeExternalDrag();
        return;
    }
    // Remembered for ExternalDrop, which takes no position of its own; the cursor shows whether a
    // drop would be accepted.
    m_unitDropTarget = UnitDropTargetAt(point);
    viewport()->setCursor(m_pipingView->DragCursor(m_unitDropTarget >= 0));
}

void CQuorProjectView::ExternalDrop()
{
    CSystem* current = m_pipingView->CurrentSystem();
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    if (m_unitDropTarget != -1) {
        // Checked again at the drop against the system count, as the index dates from the last
        // move.
        CSystem* target = project && m_unitDropTarget < project->GetSystemCount() ? project->GetSystem(m_unitDropTarget)
                                                                                   : nullptr;
        // Must run before SetBoxUnit(nullptr) below, which makes the diagram forget the dragged
        // unit.
        if (current && target)
            MoveBoxUnit(current, m_pipingView->BoxUnit(), target);
        m_unitDropTarget = -1;
        m_pipingView->RefreshAfterEdit(1);
    }
    viewport()->unsetCursor();
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    // Reached with or without a target, so a drop beside the systems also ends the drag and leaves
    // the unit where it was.
    m_pipingView->SetBoxUnit(nullptr);
    m_pipingView->SetBoxUnitFromRoom(false);
    m_pipingView->EndExternalDrag();
}

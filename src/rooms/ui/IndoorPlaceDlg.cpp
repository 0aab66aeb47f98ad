/*
 * Shows the indoor units of the current system that are not yet placed: groups in a tree, and the
 * units of the chosen group in a list from which they are dragged into the diagram. FillSystemTree
 * rebuilds the tree and then calls FillUnitList; Install hooks it to the frame's refreshes.
 * ChooseUnit turns a list row back into a unit and stores it as the system's box selection, which
 * the remove commands and the list menu read. The two lists and ChooseUnit must therefore filter
 * units in the same way.
 */
#include "rooms/ui/IndoorPlaceDlg.h"

#include <QScopeGuard>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include "app/CmdUI.h"
#include "services/QuorPipingApp.h"
#include "services/WindowPlacement.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SplitterControl.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "rooms/RoomStrings.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"
#include "ui_IndoorPlaceDlg.h"
#include "rooms/ui/UnitBoxSupport.h"

namespace {
// A model without a known kind or bitmap gets an empty icon, so its list entry shows text only.
QIcon UnitPicture(const QString& model)
{
    const int kind = GetItemKindOfModelAndKind(model, kSpecIndoor);
    const int id = kind >= 0 ? GetItemBitmapId(ItemKind(kind), 0) : 0;
    return id > 0 ? QIcon(BitmapResourcePath(id)) : QIcon();
}
} // namespace

CIndoorPlaceDlg::CIndoorPlaceDlg(QWidget* parent)
    : CUnitBoxDlg(parent, 0, &CQuorPipingApp::GetIndoorBoxPlacement, &CQuorPipingApp::SetIndoorBoxPlacement),
      m_ui(std::make_unique<Ui::IndoorPlaceDlg>())
{
    SetupForm(*m_ui);
    SetUpBox(m_ui->ctl1031, m_ui->ctl1032, m_ui->ctl1033);
    connect(m_ui->ctl1031, &QTreeWidget::itemSelectionChanged, this, &CIndoorPlaceDlg::FillUnitList);
    connect(m_ui->ctl1033, &QListWidget::currentRowChanged, this, [this](int row) { ChooseUnit(row); });
}

CIndoorPlaceDlg::~CIndoorPlaceDlg() = default;

CProject* CIndoorPlaceDlg::Project() const
{
    return m_doc ? m_doc->GetCurrentProject() : nullptr;
}

// Null when there is no project or it has no systems. A system returned here also means that
// Project() is not null, which FillUnitList relies on.
CSystem* CIndoorPlaceDlg::System() const
{
    CProject* project = Project();
    return project && project->GetSystemCount() > 0 ? project->GetCurrentSystem() : nullptr;
}

// Groups count as the same when their names match, even if they are different objects. The
// const_cast is there because GetGroup cannot be called on a const unit; nothing is changed here.
bool CIndoorPlaceDlg::InGroup(const CIndoorDevice* unit, const CGroup* group)
{
    const CGroup* own = unit ? const_cast<CIndoorDevice*>(unit)->GetGroup() : nullptr;
    return own && group && own->GetName() == group->GetName();
}

// m_selectedGroup counts from 1 and 0 stands for the root, so 3 means GetGroup(2). The root and
// numbers past the last group give null.
const CGroup* CIndoorPlaceDlg::SelectedGroup() const
{
    CProject* project = Project();
    if (!project || m_selectedGroup <= 0 || m_selectedGroup > project->GetGroupCount())
        return nullptr;
    return project->GetGroup(m_selectedGroup - 1);
}

void CIndoorPlaceDlg::FillSystemTree()
{
    // A shown box widens for a longer label as it is filled, not only as
    // it opens: a system or room renamed meanwhile would show cut.
    const auto fit = qScopeGuard([this] {
        if (isVisible())
            FitTreeToLabels();
    });
    CProject* project = Project();
    // While a build is pending, the tree keeps its old content.
    if (!project || WaitsForBuild())
        return;
    QTreeWidget* tree = m_ui->ctl1031;
    // Blocks the selection signal while items come and go, as it would run FillUnitList on a
    // half-built tree. That is why FillUnitList is called by hand at the end.
    const QSignalBlocker block(tree);
    int rememberedChild = -1;
    bool rootSelected = false;
    if (m_firstFill || !m_root) {
        tree->clear();
        m_root = new QTreeWidgetItem(tree);
        m_root->setData(0, Qt::UserRole, 0);
        m_firstFill = 0;
    } else {
        rootSelected = m_root->isSelected();
        // The selection is remembered by position, not by group name, because the child items are
        // deleted below.
        for (int i = 0; i < m_root->childCount(); ++i)
            if (m_root->child(i)->isSelected())
                rememberedChild = i;
        // takeChildren hands the items over to the caller, so they must be deleted here.
        qDeleteAll(m_root->takeChildren());
    }
    CSystem* system = System();
    if (!system) {
        m_root->setText(0, LoadQuorString(rooms_strings::kNoSystem));
        m_ui->ctl1033->clear();
        return;
    }
    m_root->setText(0, system->GetName());
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        const CGroup* group = project->GetGroup(i);
        // A group a ventilation unit names is not listed; the groups after
        // it still are, or their units could not be reached.
        if (project->IsAerwynGroup(group))
            continue;
        // Only waiting units count: a group with 5 units in the box, 2 of them placed, shows 3.
        int count = 0;
        for (const auto& unit : system->GetIndoorBox())
            if (!unit->IsPlaced() && InGroup(unit.get(), group))
                ++count;
        auto* child = new QTreeWidgetItem(m_root);
        child->setText(0, FormatQuorString(rooms_strings::kGroupCount, {group->GetName(), count}));
        // Stores the group's number in the project, not its row in the tree, because skipped
        // groups leave gaps. If the second of three groups is skipped, the third is the second
        // child but still carries 3.
        child->setData(0, Qt::UserRole, i + 1);
    }
    m_root->setExpanded(true);
    tree->clearSelection();
    // child() returns null for -1 or a position that no longer exists; then nothing is selected
    // and the unit list keeps to m_selectedGroup.
    QTreeWidgetItem* select = rootSelected ? m_root : m_root->child(rememberedChild);
    if (select) {
        select->setSelected(true);
        tree->setCurrentItem(select);
    }
    FillUnitList();
}

void CIndoorPlaceDlg::FillUnitList()
{
    QListWidget* list = m_ui->ctl1033;
    const QSignalBlocker block(list);
    list->clear();
    CSystem* system = System();
    CProject* project = Project();
    if (!system)
        return;
    // With nothing selected in the tree, the group chosen last stays in force.
    const QList<QTreeWidgetItem*> selected = m_ui->ctl1031->selectedItems();
    if (!selected.isEmpty())
        m_selectedGroup = selected.front()->data(0, Qt::UserRole).toInt();
    // Groups may have been removed since the choice; a number past the end becomes the last group.
    m_selectedGroup = std::min(m_selectedGroup, project->GetGroupCount());
    const CGroup* group = SelectedGroup();
    if (!group)
        return;
    for (const auto& unit : system->GetIndoorBox()) {
        if (unit->IsPlaced() || !InGroup(unit.get(), group))
            continue;
        const QString model = unit->GetAttribute() ? unit->GetAttribute()->m_strModelName : QString();
        // Inserting at the top reverses the order: units A, B, C in the box are listed as C, B, A.
        // ChooseUnit counts back accordingly.
        list->insertItem(0, new QListWidgetItem(UnitPicture(model), model));
    }
}

// Finds the unit behind a list row and makes it the system's box selection. A row outside the
// list, such as -1 for no current row, clears the selection and gives null.
CIndoorDevice* CIndoorPlaceDlg::ChooseUnit(int listIndex)
{
    CSystem* system = System();
    const CGroup* group = SelectedGroup();
    if (!system || !group)
        return nullptr;
    const int n = m_ui->ctl1033->count();
    // The list shows the box order reversed. Units compare by their group's
    // name, so the group object is the one the units name.
    const int k = listIndex;
    if (k < 0 || k >= n) {
        system->SetBoxSelection(-1);
        return nullptr;
    }
    int seen = 0;
    // With three rows, row 0 gives 2, which is the third matching unit in the box, and row 2 gives
    // 0, the first. The loop must skip the same units as FillUnitList, or the count would land on
    // a different unit.
    const int wanted = n - k - 1;
    const CIndoorBox& box = system->GetIndoorBox();
    for (size_t i = 0; i < box.size(); ++i) {
        if (box[i]->IsPlaced() || !InGroup(box[i].get(), group))
            continue;
        if (seen++ == wanted) {
            system->SetBoxSelection(int(i));
            return box[i].get();
        }
    }
    system->SetBoxSelection(-1);
    return nullptr;
}

void CIndoorPlaceDlg::OnBeginDrag(int listIndex)
{
    CIndoorDevice* unit = ChooseUnit(listIndex);
    if (!unit || !m_view)
        return;
    const QString model = unit->GetAttribute() ? unit->GetAttribute()->m_strModelName : QString();
    // The view is given the unit before the drag starts, so it already knows which one is being
    // dragged.
    m_view->SetBoxUnit(unit);
    m_view->BeginExternalDrag(GetItemKindOfModelAndKind(model, kSpecIndoor), 0);
}

void CIndoorPlaceDlg::OnRemoveComponent()
{
    CSystem* system = System();
    if (!system)
        return;
    const int current = system->GetBoxSelection();
    // The unit must not be used after DeleteFromIndoorBox, and the stored index is reset because
    // it no longer points to that unit.
    if (CIndoorDevice* unit = system->GetIndoorBoxUnit(current)) {
        system->DeleteFromIndoorBox(unit);
        system->SetBoxSelection(-1);
    }
    delete m_ui->ctl1033->currentItem();
    FillSystemTree();
}

void CIndoorPlaceDlg::OnRemoveAllComponents()
{
    CSystem* system = System();
    if (!system)
        return;
    const CIndoorBox& box = system->GetIndoorBox();
    // Runs from the end because a deletion moves the later units down; going forward would skip
    // some. With 3 units it visits 2, 1, 0, and an empty box is not entered. Placed units stay.
    for (size_t i = box.size(); i-- > 0;)
        if (!box[i]->IsPlaced())
            system->DeleteFromIndoorBox(box[i].get());
    system->SetBoxSelection(-1);
    FillSystemTree();
}

// Null means there is no menu to show: it needs both a box selection that leads to a unit and a
// list entry that is current and selected. The caller owns the menu; deleting it also takes it off
// this dialog's children.
std::unique_ptr<QMenu> CIndoorPlaceDlg::MakeListMenu()
{
    CSystem* system = System();
    if (!system || !system->GetIndoorBoxUnit(system->GetBoxSelection()) || !m_ui->ctl1033->currentItem()
        || !m_ui->ctl1033->currentItem()->isSelected())
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    connect(menu->addAction(LoadQuorString(rooms_strings::kRemoveComponent)), &QAction::triggered, this,
            &CIndoorPlaceDlg::OnRemoveComponent);
    return menu;
}

std::unique_ptr<QMenu> CIndoorPlaceDlg::MakeTreeMenu()
{
    CSystem* system = System();
    if (!system || !m_root || !m_root->isSelected())
        return nullptr;
    // The menu is offered only on the selected root and only while some unit is still unplaced, so
    // the command has something to remove.
    bool waiting = false;
    for (const auto& unit : system->GetIndoorBox())
        waiting = waiting || !unit->IsPlaced();
    if (!waiting)
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    connect(menu->addAction(LoadQuorString(rooms_strings::kRemoveAllComponents)), &QAction::triggered, this,
            &CIndoorPlaceDlg::OnRemoveAllComponents);
    return menu;
}

// --- the frame's box ---

CIndoorPlaceDlg* CIndoorPlaceDlg::Of(QWidget* frame)
{
    // Looks only among the frame's direct children, which is where Install creates the box.
    return frame ? frame->findChild<CIndoorPlaceDlg*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Gives each frame one box: a second call returns the existing one, so the refresh hook is not
// chained twice. The frame is the parent and deletes the box.
CIndoorPlaceDlg* CIndoorPlaceDlg::Install(CMainFrame* frame)
{
    if (CIndoorPlaceDlg* existing = Of(frame))
        return existing;
    auto* box = new CIndoorPlaceDlg(frame);
    Attach(box, frame, kViewCommand);
    CPipingViewWidget::Hooks& hooks = frame->PipingView()->GetHooks();
    // The earlier hook is kept and runs first; replacing it outright would stop whatever it
    // refreshed. The lambda holds a plain pointer, so the box must exist for as long as the hook
    // can be called.
    hooks.refreshBoxes = [previous = hooks.refreshBoxes, box] {
        if (previous)
            previous();
        box->FillSystemTree();
    };
    frame->ProjectView()->SetBoxRefresh([box] { box->FillSystemTree(); });
    return box;
}

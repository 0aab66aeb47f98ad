/*
 * Shows the document's rooms in a tree and, for the selected room, lists the units that fit the
 * current system, ready to be dragged into the diagram. Each tree line carries a number: selecting
 * a line makes the list fill store it, and the stored number leads back to the room. A change of
 * list row or the start of a drag sets the room's current unit, which the drag and remove handlers
 * then act on. Installing the box hooks it into the piping view's and project view's refreshes, so
 * the frame's placement box has to be installed before it to be refreshed along with it.
 */
#include "rooms/ui/IndoorRoomDlg.h"

#include <QScopeGuard>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QTreeWidget>
#include <algorithm>
#include "app/CmdUI.h"
#include "services/QuorPipingApp.h"
#include "services/WindowPlacement.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SplitterControl.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "rooms/IndoorModelPicker.h"
#include "document/Room.h"
#include "rooms/RoomStrings.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"
#include "ui_IndoorRoomDlg.h"
#include "rooms/ui/UnitBoxSupport.h"

namespace {
// The kinds the box has pictures for; any other kind shows the grey framed
// cross the diagram draws for a missing picture.
bool HasBoxPicture(int kind)
{
    return (kind >= 12 && kind <= 22) || (kind >= 52 && kind <= 54) || kind == 88 || kind == 145 || kind == 217;
}

QIcon UnitPicture(const QString& model)
{
    const int kind = GetItemKindOfModelAndKind(model, kSpecIndoor);
    if (HasBoxPicture(kind)) {
        const int id = GetItemBitmapId(ItemKind(kind), 0);
        if (id > 0)
            return QIcon(BitmapResourcePath(id));
    }
    // Reached both for a kind without a picture and for a kind whose bitmap id is not positive.
    // The outline pen adds a pixel to the rectangle's size, so 71 by 15 fills the 72 by 16 pixmap
    // to its edge.
    QPixmap cross(72, 16);
    cross.fill(Qt::white);
    QPainter p(&cross);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, 71, 15);
    p.drawLine(0, 0, 71, 15);
    p.drawLine(0, 15, 71, 0);
    return QIcon(cross);
}

// A model without a specification counts as 0, so such a unit can be listed only for a system
// whose UL flag is 0.
int UlValue(const CIndoorDevice* unit)
{
    const QString model = unit->IndoorAttribute() ? unit->IndoorAttribute()->m_strModelName : QString();
    const CDeviceSpec* spec = FindDeviceSpec(model);
    return spec ? CIndoorModelPicker::LeadingInteger(spec->m_ulFlag) : 0;
}

QString SeriesOf(const CIndoorDevice* unit)
{
    const QString model = unit->IndoorAttribute() ? unit->IndoorAttribute()->m_strModelName : QString();
    const CDeviceSpec* spec = FindDeviceSpecOfKind(model, kSpecIndoor);
    return spec ? spec->m_series : QString();
}
} // namespace

CIndoorRoomDlg::CIndoorRoomDlg(QWidget* parent)
    : CUnitBoxDlg(parent, 1, &CQuorPipingApp::GetIndoorRoomPlacement, &CQuorPipingApp::SetIndoorRoomPlacement),
      m_ui(std::make_unique<Ui::IndoorRoomDlg>())
{
    SetupForm(*m_ui);
    // The fills of the tree and the list block these widgets' signals, so the two connections
    // below answer the user's selection and not a refill.
    SetUpBox(m_ui->ctl1031, m_ui->ctl1032, m_ui->ctl1033);
    connect(m_ui->ctl1031, &QTreeWidget::itemSelectionChanged, this, &CIndoorRoomDlg::FillUnitList);
    connect(m_ui->ctl1033, &QListWidget::currentRowChanged, this, &CIndoorRoomDlg::OnUnitChanged);
}

CIndoorRoomDlg::~CIndoorRoomDlg() = default;

QStringList CIndoorRoomDlg::CollectForeignRoomNames() const
{
    QStringList names = ForeignRoomNamesAsMet();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Looks through the systems of every project, not just the current one. The set starts with the
// room names and takes in each new description, so a name is returned once and never if a room has
// it. With a room "A" and placed units described "B", "A", "B", "C", the result is "B", "C". The
// comparison is case-sensitive, unlike the sorting done by the callers.
QStringList CIndoorRoomDlg::ForeignRoomNamesAsMet() const
{
    QStringList names;
    if (!m_doc)
        return names;
    // Through hashes: a project of many units refreshes in linear time.
    QSet<QString> seen;
    for (int r = 0; r < m_doc->GetRoomCount(); ++r)
        seen.insert(m_doc->GetRoom(r)->m_strName);
    for (int p = 0; p < m_doc->GetProjectCount(); ++p) {
        CProject* project = m_doc->GetProject(p);
        for (int s = 0; s < project->GetSystemCount(); ++s) {
            for (const auto& unit : project->GetSystem(s)->GetIndoorBox()) {
                const CIndoorAttribute* a = unit->IndoorAttribute();
                if (!a || !a->IsPlaced() || a->Description().isEmpty())
                    continue;
                if (!seen.contains(a->Description())) {
                    seen.insert(a->Description());
                    names << a->Description();
                }
            }
        }
    }
    return names;
}

// Takes a snapshot of what the tree would show, compares it with the last one and rebuilds only on
// a difference. Either way it ends in FillUnitList, because the current system may have changed
// while the rooms did not.
void CIndoorRoomDlg::FillRoomTree()
{
    // A shown box widens for a longer label as it is filled, not only as
    // it opens: a system or room renamed meanwhile would show cut.
    const auto fit = qScopeGuard([this] {
        if (isVisible())
            FitTreeToLabels();
    });
    if (!m_doc || WaitsForBuild())
        return;
    QTreeWidget* tree = m_ui->ctl1031;
    // A build's close, the start flow's end, the window's show and its first
    // paint each ask for a refill of the same project: the tree is rebuilt
    // only when what it lists changed, or a large project is listed again
    // and again (each time sorting and making an item per room).
    SListed listed;
    const int rooms = m_doc->GetRoomCount();
    for (int i = 0; i < rooms; ++i) {
        const CRoom* room = m_doc->GetRoom(i);
        listed.rooms << room->m_strName;
        listed.counts << room->GetUnitCount();
    }
    // The unsorted order is enough for the comparison, so an unchanged tree costs no sort.
    listed.foreign = ForeignRoomNamesAsMet();
    const int lines = rooms + int(listed.foreign.size());
    QTreeWidgetItem* shown = tree->topLevelItemCount() == 1 ? tree->topLevelItem(0) : nullptr;
    if (!m_firstFill && shown && shown->childCount() == lines && listed == m_listed) {
        FillUnitList();
        return;
    }
    // Clearing and selecting below would otherwise emit itemSelectionChanged and run FillUnitList
    // on a half-built tree.
    const QSignalBlocker block(tree);
    int remembered = 0;
    if (m_firstFill) {
        m_firstFill = 0;
    } else if (QTreeWidgetItem* root = tree->topLevelItem(0)) {
        // Only the position is remembered, not the name. With the root or nothing selected it
        // stays 0, which selects the first line after the rebuild.
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->isSelected())
                remembered = i;
    }
    tree->clear();
    // The copy has to be taken before the names are moved out and sorted: the next call compares
    // against the order as met.
    m_listed = listed;
    QStringList foreign = std::move(listed.foreign);
    std::sort(foreign.begin(), foreign.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    auto* root = new QTreeWidgetItem(tree);
    root->setData(0, Qt::UserRole, 0);
    if (rooms == 0 && foreign.isEmpty()) {
        root->setText(0, LoadQuorString(rooms_strings::kNoRoom));
        FillUnitList();
        return;
    }
    root->setText(0, LoadQuorString(rooms_strings::kRoomName));
    for (int i = 0; i < rooms; ++i) {
        const CRoom* room = m_doc->GetRoom(i);
        auto* child = new QTreeWidgetItem(root);
        child->setText(0, FormatQuorString(rooms_strings::kGroupCount, {room->m_strName, room->GetUnitCount()}));
        // The number FillUnitList reads back: 0 for the root, then the rooms, then the foreign
        // names. With 3 rooms and 2 foreign names the rooms have 1 to 3 and the names 4 and 5,
        // which SelectedRoom answers with null, so their unit list stays empty.
        child->setData(0, Qt::UserRole, i + 1);
    }
    for (int j = 0; j < foreign.size(); ++j) {
        auto* child = new QTreeWidgetItem(root);
        child->setText(0, FormatQuorString(rooms_strings::kGroupCount, {foreign[j], 0}));
        child->setData(0, Qt::UserRole, rooms + j + 1);
    }
    root->setExpanded(true);
    if (QTreeWidgetItem* select = root->child(std::min(remembered, root->childCount() - 1))) {
        select->setSelected(true);
        tree->setCurrentItem(select);
    }
    FillUnitList();
}

// Null unless the current project has a current system of a VRF series; the unit list then stays
// empty and neither a row change nor a drag has an effect.
CSystem* CIndoorRoomDlg::ListingSystem() const
{
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    if (!project || project->GetSystemCount() == 0)
        return nullptr;
    CSystem* system = project->GetCurrentSystem();
    return system && IsVrfSeries(system->GetTypeName()) ? system : nullptr;
}

// Both tests must hold: the room's hybrid state, taken from its first unit, equals the system's,
// and the unit's own UL value equals the system's flag. A room that starts with a hybrid unit
// therefore lists nothing for a system that is not hybrid, whatever its other units are.
bool CIndoorRoomDlg::Lists(const CRoom* room, const CIndoorDevice* unit, const CSystem* system) const
{
    if (!room || room->GetUnitCount() == 0 || !system)
        return false;
    // The room's first unit decides the line: hybrid units only for a hybrid system.
    const bool hybridRoom = SeriesOf(room->GetUnit(0)) == QLatin1String(CIndoorModelPicker::kHybridSeries);
    const bool hybridSystem = CIndoorModelPicker::IsHybridSeriesCode(system->GetTypeName());
    if (hybridRoom != hybridSystem)
        return false;
    return UlValue(unit) == system->GetUlFlag();
}

// m_selectedRoom counts from 1; 0 is the root and a number above the room count is a foreign name.
// The range test also covers a number left over after rooms went away.
CRoom* CIndoorRoomDlg::SelectedRoom() const
{
    if (!m_doc || m_selectedRoom < 1 || m_selectedRoom > m_doc->GetRoomCount())
        return nullptr;
    return m_doc->GetRoom(m_selectedRoom - 1);
}

void CIndoorRoomDlg::FillUnitList()
{
    if (WaitsForBuild())
        return;
    QListWidget* list = m_ui->ctl1033;
    const QSignalBlocker block(list);
    list->clear();
    CSystem* system = ListingSystem();
    if (!system || !m_doc || m_doc->GetRoomCount() == 0)
        return;
    const QList<QTreeWidgetItem*> selected = m_ui->ctl1031->selectedItems();
    // With nothing selected in the tree the previous number stays in force.
    if (!selected.isEmpty())
        m_selectedRoom = selected.front()->data(0, Qt::UserRole).toInt();
    CRoom* room = SelectedRoom();
    if (!room)
        return;
    for (int i = 0; i < room->GetUnitCount(); ++i) {
        const CIndoorDevice* unit = room->GetUnit(i);
        if (!Lists(room, unit, system))
            continue;
        const QString model = unit->IndoorAttribute() ? unit->IndoorAttribute()->m_strModelName : QString();
        list->addItem(new QListWidgetItem(UnitPicture(model), model));
    }
}

// The row counts only the listed units, so the UL flag goes along to find the unit in the room.
// With flag 1 and units of values 0, 1, 1, row 0 is the room's unit 1 and row 1 its unit 2.
void CIndoorRoomDlg::OnUnitChanged(int listIndex)
{
    CSystem* system = ListingSystem();
    CRoom* room = SelectedRoom();
    if (!system || !room)
        return;
    room->SetCurrentByUlFlag(system->GetUlFlag(), listIndex);
}

void CIndoorRoomDlg::OnBeginDrag(int listIndex)
{
    // Set again here because currentRowChanged does not come when the dragged row was already the
    // current one. The test of m_nCurrentUnit below relies on it.
    OnUnitChanged(listIndex);
    CRoom* room = SelectedRoom();
    CSystem* system = ListingSystem();
    if (!room || !system || !m_view || room->m_nCurrentUnit < 0)
        return;
    CIndoorDevice* unit = room->GetUnit(room->m_nCurrentUnit);
    const QString model = unit->IndoorAttribute() ? unit->IndoorAttribute()->m_strModelName : QString();
    // The view has to know the unit and that it comes from a room before the drag starts.
    m_view->SetBoxUnit(unit);
    m_view->SetBoxUnitFromRoom(true);
    m_view->BeginExternalDrag(GetItemKindOfModelAndKind(model, kSpecIndoor), 0);
}

void CIndoorRoomDlg::OnRemoveComponent()
{
    CRoom* room = SelectedRoom();
    if (!room || !m_ui->ctl1033->currentItem())
        return;
    if (room->m_nCurrentUnit >= 0)
        room->DeleteIndoorUnit(room->GetUnit(room->m_nCurrentUnit));
    // The old index could now mean another unit or none.
    room->m_nCurrentUnit = -1;
    delete m_ui->ctl1033->currentItem();
    FillRoomTree();
}

void CIndoorRoomDlg::OnRemoveAllComponents()
{
    if (!m_doc)
        return;
    for (int r = 0; r < m_doc->GetRoomCount(); ++r) {
        CRoom* room = m_doc->GetRoom(r);
        // From the back, so that the indexes still to be visited do not shift as units go.
        for (int i = room->GetUnitCount(); i-- > 0;)
            room->DeleteIndoorUnit(room->GetUnit(i));
        room->m_nCurrentUnit = -1;
    }
    FillRoomTree();
}

std::unique_ptr<QMenu> CIndoorRoomDlg::MakeListMenu()
{
    if (!m_ui->ctl1033->currentItem() || !m_ui->ctl1033->currentItem()->isSelected())
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    connect(menu->addAction(LoadQuorString(rooms_strings::kRemoveComponent)), &QAction::triggered, this,
            &CIndoorRoomDlg::OnRemoveComponent);
    return menu;
}

// Offered only on the root line and only while some room has a unit. With nothing selected, the
// last stored number decides whether the root is meant.
std::unique_ptr<QMenu> CIndoorRoomDlg::MakeTreeMenu()
{
    QTreeWidgetItem* root = m_ui->ctl1031->topLevelItem(0);
    const QList<QTreeWidgetItem*> selected = m_ui->ctl1031->selectedItems();
    const bool onRoot = selected.isEmpty() ? m_selectedRoom == 0 : selected.front() == root;
    bool units = false;
    for (int r = 0; m_doc && r < m_doc->GetRoomCount(); ++r)
        units = units || m_doc->GetRoom(r)->GetUnitCount() > 0;
    if (!onRoot || !units)
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    connect(menu->addAction(LoadQuorString(rooms_strings::kRemoveAllComponents)), &QAction::triggered, this,
            &CIndoorRoomDlg::OnRemoveAllComponents);
    return menu;
}

CIndoorRoomDlg* CIndoorRoomDlg::Of(QWidget* frame)
{
    return frame ? frame->findChild<CIndoorRoomDlg*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Returns the existing box on a second call, so the hooks below are not chained twice. The frame
// must not be null here, although Of accepts that.
CIndoorRoomDlg* CIndoorRoomDlg::Install(CMainFrame* frame)
{
    if (CIndoorRoomDlg* existing = Of(frame))
        return existing;
    auto* box = new CIndoorRoomDlg(frame);
    Attach(box, frame, kViewCommand, true);
    CPipingViewWidget::Hooks& hooks = frame->PipingView()->GetHooks();
    // The capture takes the hook's old value before the assignment replaces it, so refreshes set
    // earlier keep running, and run first.
    hooks.refreshBoxes = [previous = hooks.refreshBoxes, box] {
        if (previous)
            previous();
        box->FillUnitList();
        box->FillRoomTree();
    };
    // A change of system in the list refreshes both boxes.
    frame->ProjectView()->SetBoxRefresh([place = CIndoorPlaceDlg::Of(frame), box, view = frame->ProjectView()] {
        if (place)
            place->FillSystemTree();
        // During the view's initial update a box that still waits for its first show is left
        // unfilled.
        if (view->InInitialUpdate() && box->WaitsForFirstShow())
            return;
        box->FillUnitList();
        box->FillRoomTree();
    });
    return box;
}

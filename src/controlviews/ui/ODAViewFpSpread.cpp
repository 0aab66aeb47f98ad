// Filling the arrangement sheet, its records and its positions.
#include "controlviews/ui/ODAViewFpSpread.h"
#include <algorithm>
#include <QImage>
#include "catalogue/GeneralSpec.h"
#include "control/Aerwyn.h"
#include "control/ControlItemText.h"
#include "document/ControlNetwork.h"
#include "document/ControlPredicates.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "systems/System.h"

namespace {

// Pads with zeros to three digits: 7 gives 007, while 1234 keeps its four. A minus sign takes up
// one of the places, so the callers test the address before showing it.
QString Three(int value) { return QString::asprintf("%03d", value); }

// Counts are kept as text in cell records. A cell without a record reads as 0, so a new block
// needs no starting entries.
int ReadCount(const QString& record) { return record.isEmpty() ? 0 : control_text::LeadingInt(record); }

} // namespace

CODAViewFpSpread::CODAViewFpSpread(QWidget* parent) : CFpspread(parent)
{
    m_pen = QPen(ColorFromRef(0x808080), 1, Qt::SolidLine);
    m_font = CGraphicsContext::DiagramFont(kFontNormal);
    m_addressFont = m_font;
    // QFont::pixelSize returns -1 for a font sized in points; the lower bound then gives 4 pixels
    // here.
    m_addressFont.setPixelSize(std::max(1, m_font.pixelSize()) + 3);
    SetMaxRows(3);
    SetMaxCols(11);
}

CODAViewFpSpread::~CODAViewFpSpread() = default;

void CODAViewFpSpread::AddCategorySpec(int list, const CGeneralSpec* spec)
{
    // Lists are numbered from 1 to 4; another number or a null record is ignored. The record is
    // copied, so the caller keeps its own.
    if (list < 1 || list > 4 || !spec)
        return;
    m_categorySpecs[list - 1].push_back(std::make_unique<CGeneralSpec>(*spec));
}

CProject* CODAViewFpSpread::GetProject() const
{
    return m_pDocument ? m_pDocument->GetCurrentProject() : nullptr;
}

// ----------------------------------------------------------------- filling ---

void CODAViewFpSpread::BindDocument(CQuorProjectDoc* doc)
{
    // Shrinking to three rows and seven columns drops the blocks and item columns of the last
    // filling; growing back to 11 gives four empty drop columns, 8 to 11, one for each item
    // category. The counts must return to zero with them, because the column searches work from
    // the counts. The group and unit lists hold plain pointers from the last filling and are
    // emptied for the same reason.
    m_pDocument = doc;
    ForgetColumns();
    m_groups.clear();
    m_units.clear();
    SetMaxRows(3);
    SetMaxCols(7);
    SetMaxCols(11);
    // The form's widths: group picture and name, unit address and picture,
    // controller address, picture and name; narrow drop columns.
    static const double widths[] = {540, kGroupColumnWidth, 360, kUnitColumnWidth, 360, 600, 2100, 900, 900, 900, 900};
    for (int c = 1; c <= 11; ++c)
        SetColWidth(c, widths[c - 1]);
    SetRowHeight(1, 540);
    m_gridColor = GetGridColor();
    m_interfaceCount = 0;
    m_systemControllerCount = 0;
    m_aerwynCount = 0;
    m_dcmcCount = 0;
    SetFontName(m_font.family());
}

void CODAViewFpSpread::AppendItemPair(int category, const QImage* picture, bool hasPicture, const QString& model,
                                      int address, bool showAddress, const CSheetCell&, CSheetCell* out, int select,
                                      int* column)
{
    // The drop column is read before anything is inserted and becomes the left column of the new
    // pair. With d = 8 the pair takes columns 8 and 9, and the old drop column moves to 10. The
    // address stands in row 1 of column d with the picture to its right, and the model name in row
    // 2.
    int d = 0;
    switch (category) {
    case 0: d = InterfaceDropColumn(); break;
    case 1: d = SystemControllerDropColumn(); break;
    case 2: d = AerwynDropColumn(); break;
    default: d = DcmcDropColumn(); break;
    }
    ForgetColumns();
    // Widened before the insert, so that the columns shifted to the right still fit. The
    // category's count is not touched here; storing the item's record raises it.
    SetMaxCols(GetMaxCols() + 2);
    InsertCols(d, 2);
    if (hasPicture && picture)
        SetCellPicture(d + 1, 1, *picture);
    SetCellText(d, 2, model);
    SetCellText(d, 1, showAddress ? Three(address) : QString());
    *column = d;
    // CSheetCell takes the row first, whereas the cell functions take the column first.
    if (out)
        *out = CSheetCell(1, d);
    if (select)
        SelectItem(CSheetCell(1, d), CSheetRange(1, d, 3, d + 1));
}

void CODAViewFpSpread::AppendInterfaceItem(const CSystemController* item, CSheetCell* out, int select)
{
    if (!item)
        return;
    QImage picture;
    const bool has = item->LoadPicture(&picture) != 0;
    int d = 0;
    // Passes 0 for the selection and selects the item itself further down, after its record is
    // stored. The system controller, Aerwyn and DCMC versions follow the same steps.
    AppendItemPair(0, &picture, has, item->GetModelName(), item->GetAddress(0), item->GetAddress(0) >= 0, {}, out,
                   0, &d);
    StoreInterfaceRecord(CSheetCell(1, d), item);
    if (select)
        SelectItem(CSheetCell(1, d), CSheetRange(1, d, 3, d + 1));
}

void CODAViewFpSpread::AppendSystemControllerItem(const CSystemController* item, CSheetCell* out, int select)
{
    if (!item)
        return;
    QImage picture;
    const bool has = item->LoadPicture(&picture) != 0;
    int d = 0;
    AppendItemPair(1, &picture, has, item->GetModelName(), item->GetAddress(0), item->GetAddress(0) >= 0, {}, out,
                   0, &d);
    StoreSystemControllerRecord(CSheetCell(1, d), item);
    if (select)
        SelectItem(CSheetCell(1, d), CSheetRange(1, d, 3, d + 1));
}

void CODAViewFpSpread::AppendAerwynItem(const CAerwyn* item, CSheetCell* out, int select)
{
    if (!item)
        return;
    CProject* project = GetProject();
    // The picture depends on this project setting. Without a project the normal one is used.
    const bool ventilationOnly = project && project->m_aerwynWithoutQBus == 1;
    QImage picture;
    const bool has = item->LoadPicture(&picture, ventilationOnly) != 0;
    int d = 0;
    // An address of 0 stays blank for this category, while the other three show it as 000 and
    // leave only negative ones blank.
    AppendItemPair(2, &picture, has, item->GetModelName(), item->GetAddress(0), item->GetAddress(0) > 0, {}, out, 0,
                   &d);
    SetCellText(d, 3, item->HasGroupName() ? item->GetDescription() : QString());
    StoreAerwynRecord(CSheetCell(1, d), item);
    if (select)
        SelectItem(CSheetCell(1, d), CSheetRange(1, d, 3, d + 1));
}

void CODAViewFpSpread::AppendDcmcItem(const CDCMC* item, CSheetCell* out, int select)
{
    if (!item)
        return;
    QImage picture;
    const bool has = item->LoadPicture(&picture) != 0;
    int d = 0;
    AppendItemPair(3, &picture, has, item->GetModelName(), item->GetAddress(0), item->GetAddress(0) >= 0, {}, out,
                   0, &d);
    StoreDcmcRecord(CSheetCell(1, d), item);
    if (select)
        SelectItem(CSheetCell(1, d), CSheetRange(1, d, 3, d + 1));
}

void CODAViewFpSpread::InsertSheetRows(int row, int count)
{
    if (count <= 0)
        return;
    // The sheet grows first, so the insert pushes no filled row off its end. For a row directly
    // below the old end the growth alone provides the rows, and nothing is inserted.
    const int old = GetMaxRows();
    SetMaxRows(old + count);
    if (row <= old)
        InsertRows(row, count);
    // 24 pixels in twips of this screen.
    const double height = TwipsToRowHeight(row, 24 * 1440 / std::max(1, logicalDpiY()));
    for (int r = row; r < row + count; ++r)
        SetRowHeight(r, height);
}

void CODAViewFpSpread::AppendGroupBlock(CGroup* group, CSheetCell* out)
{
    if (!group)
        return;
    // A block starts as two rows at the end of the sheet; the first one takes rows 4 and 5, below
    // the three header rows. Blocks must therefore be appended before AppendTrailingRows, or the
    // trailing rows would end up between them.
    const int r = GetMaxRows() + 1;
    InsertSheetRows(r, 2);
    CProject* project = GetProject();
    const bool ventilation = project && project->IsAerwynGroup(group);
    QImage picture;
    if (control_text::LoadBitmapPicture(ventilation ? kAerwynGroupBitmap : kGroupBitmap, &picture))
        SetCellPicture(1, r, picture);
    else
        SetCellType(1, r, kTypePicture); // the block start is known by its type
    SetCellText(2, r, GroupLabel(group));
    // Not owned: ReadBlockGroup uses this list to get from a label back to its group, so the group
    // must live as long as its entry.
    m_groups.push_back(group);
    if (out)
        *out = CSheetCell(r, 1);
}

int CODAViewFpSpread::UnitAddress(CIndoorDevice* unit) const
{
    if (!unit)
        return -1;
    // In a TU system that passes IsVuvOutdoor the unit shows the address of the system's root.
    // Without a root it falls back to its own, as in other systems.
    CSystem* system = unit->GetSystem();
    if (system && system->GetTypeName().compare(QLatin1String("TU"), Qt::CaseInsensitive) == 0
        && control_network::IsVuvOutdoor(system) && system->GetRoot())
        return system->GetRoot()->GetAddress(0);
    return unit->GetAddress(0);
}

QString CODAViewFpSpread::UnitAddressText(CIndoorDevice* unit) const
{
    const int address = UnitAddress(unit);
    return address > 0 ? Three(address) : QString();
}

void CODAViewFpSpread::AddIndoorUnitToBlock(CIndoorDevice* unit, const CSheetCell& block, CSheetCell* out)
{
    if (!unit || !IsCellValid(block))
        return;
    const int s = block.row;
    // A unit takes three rows. The first one reuses the block's two and adds a third unless a VXC
    // row already made it three. Later ones insert their three below the others: with the block at
    // row 4 and one unit present, rows 7 to 9 are new and u is 7.
    const int k = GetBlockUnitCount(block);
    if (k == 0) {
        if (BlockRowCount(block) < 3)
            InsertSheetRows(s + 1, 1);
    } else {
        InsertSheetRows(s + 3 * k, 3);
    }
    const int u = s + 3 * k;
    // A unit without an attribute leaves its cells blank but is still counted and recorded.
    if (CDeviceAttribute* a = unit->Attribute()) {
        QImage picture;
        if (control_text::LoadBitmapPicture(LookupItemBitmapId(ItemKind(a->GetItemKind()), 0), &picture))
            SetCellPicture(4, u, picture);
        SetCellText(3, u + 1, a->GetModelName());
        const QString address = UnitAddressText(unit);
        if (!address.isEmpty())
            SetCellText(3, u, address);
        QString description;
        if (CIndoorAttribute* ia = unit->IndoorAttribute())
            description = ia->Description();
        SetCellText(3, u + 2, description);
        // The model name and the description each run across columns 3 and 4, as only the first
        // row of a unit needs the second column for its picture.
        AddCellSpan(3, u + 1, 2, 1);
        AddCellSpan(3, u + 2, 2, 1);
    }
    // Raised only now, because the insert position and u were worked out from the old count.
    // BlockRowCount derives the height of the block from this number.
    SetRecord(block.col, s, QString::number(k + 1));
    StoreIndoorUnitRecord(CSheetCell(u, 3), unit);
    if (out)
        *out = CSheetCell(u, 3);
}

QString CODAViewFpSpread::RemoteText(const CRemoteController* rc, const CGroup* projectGroup) const
{
    // For a group of the packaged series, a standard controller shows its remark in place of the
    // name. An optional one gets its remark after the name, or alone when names are switched off.
    QString text = m_showUnitName ? rc->GetModelName() : QString();
    if (projectGroup && projectGroup->IsLeadUnitPackagedSeries()) {
        if (rc->m_nStandard)
            text = QStringLiteral("(included)");
        else
            text += QStringLiteral("(optional)");
    }
    return text;
}

CGroup* CODAViewFpSpread::ProjectGroupOfBlock(const CSheetCell& block) const
{
    CProject* project = GetProject();
    if (!project)
        return nullptr;
    // Goes by name in two steps: the block's label gives a group's name and number, and these are
    // looked up in the current project. Null means that there is no project, no known label or no
    // group of that name.
    CGroup copy;
    if (!ReadBlockGroup(block, &copy))
        return nullptr;
    for (int i = 0; i < project->GetGroupCount(); ++i)
        if (project->GetGroup(i)->IsSameName(copy))
            return project->GetGroup(i);
    return nullptr;
}

void CODAViewFpSpread::AddRemoteControllerToBlock(const CRemoteController* rc, const CSheetCell& block, CSheetCell* out)
{
    if (!rc || !IsCellValid(block))
        return;
    const int s = block.row;
    // The controllers fill the block's rows from the top, so the count is also the offset of the
    // next one. When the rows are used up nothing is written and out keeps its old value, so it
    // must not be read as a sign of success.
    const int j = GetBlockRemoteCount(block);
    // A block holds at most its own rows; a third controller has no row.
    if (j >= BlockRowCount(block))
        return;
    QImage picture;
    if (rc->LoadPicture(&picture))
        SetCellPicture(6, s + j, picture);
    SetCellText(7, s + j, RemoteText(rc, ProjectGroupOfBlock(block)));
    // An address of 0 or less leaves the cell as it is.
    if (rc->GetAddress(0) > 0)
        SetCellText(5, s + j, Three(rc->GetAddress(0)));
    SetRecord(2, s, QString::number(j + 1));
    StoreRemoteControllerRecord(CSheetCell(s + j, 5), rc);
    if (out)
        *out = CSheetCell(s + j, 5);
}

int CODAViewFpSpread::BlockRowCount(const CSheetCell& block) const
{
    const int s = block.row;
    // Once there are units the height follows from their count alone: two units give six rows. A
    // VXC flag then sits in column 1 of the first unit's third row and needs no row of its own.
    if (GetBlockUnitCount(block) > 0)
        return 3 * GetBlockUnitCount(block);
    // A block without units has two rows, or three once it holds a VXC row
    // (its flag record marks the third row).
    const int third = s + 2;
    // A picture cell in column 1 is the start of the next block, and the trailing rows have no
    // record there, so neither is taken for this block's third row.
    if (third <= GetMaxRows() && GetCellType(1, third) != kTypePicture && !GetRecord(1, third).isEmpty())
        return 3;
    return 2;
}

bool CODAViewFpSpread::EnsureVxcRow(const CSheetCell& block)
{
    if (BlockRowCount(block) >= 3)
        return true;
    InsertSheetRows(block.row + 2, 1);
    // The record must not stay empty, even for a flag that is off: it is what lets BlockRowCount
    // see three rows.
    SetRecord(1, block.row + 2, QStringLiteral("0"));
    return BlockRowCount(block) >= 3;
}

void CODAViewFpSpread::AddVxcToBlock(const CVXC* vxc, const CSheetCell& block, CSheetCell* out)
{
    if (!vxc || !IsCellValid(block) || !EnsureVxcRow(block))
        return;
    // The VXC row is the block's third row whatever the unit count, so another call for the same
    // block overwrites the earlier entry. For that reason the name and address are written even
    // when empty.
    const int r = block.row + 2;
    QImage picture;
    if (vxc->LoadPicture(&picture))
        SetCellPicture(6, r, picture);
    SetCellText(7, r, m_showUnitName ? vxc->GetModelName() : QString());
    SetCellText(5, r, vxc->GetAddress(0) >= 1 ? Three(vxc->GetAddress(0)) : QString());
    SetRecord(1, r, QStringLiteral("1"));
    StoreVxcRecord(CSheetCell(r, 5), vxc);
    if (out)
        *out = CSheetCell(r, 5);
}

void CODAViewFpSpread::SetBlockVxcFlag(const CSheetCell& block, int value)
{
    if (!IsCellValid(block))
        return;
    // A two-row block reads 0 without a third row; only a set flag grows it.
    if (BlockRowCount(block) < 3 && (value == 0 || !EnsureVxcRow(block)))
        return;
    // The flag shares column 1 with the unit count but lies two rows lower, so neither overwrites
    // the other.
    SetRecord(block.col, block.row + 2, QString::number(value));
}

void CODAViewFpSpread::MarkSystemControllerLink(const CSheetCell& block, const CSystemController* controller, int on)
{
    CSheetCell column;
    if (!IsCellValid(block) || !FindSystemControllerColumn(controller, &column))
        return;
    // The link is marked where the block's first row crosses the controller's column. A controller
    // without a column gets no mark.
    WriteMark(column.col, block.row, on);
}

void CODAViewFpSpread::WriteMark(int col, int row, int on)
{
    const QString text = on ? QStringLiteral("1") : QStringLiteral("0");
    // A mark written in place keeps the check box the formatting made of its cell.
    if (GetCellType(col, row) == kTypeCheckBox)
        SetText(col, row, text);
    else
        SetCellText(col, row, text);
}

void CODAViewFpSpread::MarkAerwynUnitLink(const CSheetCell& block, const CUniqueId& unitId, const CAerwyn* aerwyn, int on)
{
    CSheetCell column;
    if (!IsCellValid(block) || !FindAerwynColumn(aerwyn, &column))
        return;
    // The mark belongs in the first row of the unit concerned, which is found by the id stored in
    // column 3 of every third row. A block at row 4 with two units is searched at rows 4 and 7; an
    // unknown id changes nothing.
    const int k = GetBlockUnitCount(block);
    for (int i = 0; i < k; ++i) {
        const int u = block.row + 3 * i;
        QString record;
        if (!GetCellRecord(3, u, &record))
            continue;
        CUniqueId id;
        id.FromText(record, 0);
        if (id.IsEqual(unitId)) {
            WriteMark(column.col, u, on);
            return;
        }
    }
}

void CODAViewFpSpread::MarkAerwynGroupLink(const CSheetCell& block, const CAerwyn* aerwyn, int on)
{
    CSheetCell column;
    if (!IsCellValid(block) || !FindAerwynColumn(aerwyn, &column))
        return;
    WriteMark(column.col, block.row, on);
}

void CODAViewFpSpread::AppendTrailingRows(CSheetCell* out)
{
    // Two rows below the last block that belong to none; the block searches stop short of them. If
    // the sheet had 9 rows it now has 11, and out receives row 10.
    InsertSheetRows(GetMaxRows() + 1, 2);
    if (out)
        *out = CSheetCell(GetMaxRows() - 1, 1);
}

void CODAViewFpSpread::FillFrom(CQuorProjectDoc* doc, CProject& project)
{
    // The order matters. The item columns come first because the links look them up. In each block
    // the units come before the controllers, since their rows decide how many controllers fit, and
    // rows inserted later would shift what is already written. The links follow once the rows are
    // final, and the trailing rows close the sheet.
    BindDocument(doc);
    CSheetCell out;
    if (CSystemController* own = project.GetOwnController())
        AppendInterfaceItem(own, &out, 0);
    for (CSystemController* c : project.m_systemControllers)
        AppendSystemControllerItem(c, &out, 0);
    for (CAerwyn* a : project.m_aerwyns)
        AppendAerwynItem(a, &out, 0);
    for (CDCMC* d : project.m_dcmcs)
        AppendDcmcItem(d, &out, 0);
    for (int i = 0; i < project.GetGroupCount(); ++i) {
        CGroup* g = project.GetGroup(i);
        // Groups without connected units get no block unless they are Aerwyn groups.
        if (g->GetConnectedUnitCount() == 0 && !project.IsAerwynGroup(g))
            continue;
        CSheetCell block;
        AppendGroupBlock(g, &block);
        // Units that are not placed are left out, so a block can have fewer units than its group.
        for (const auto& e : g->m_units)
            if (e->m_pIndoor && e->m_pIndoor->IsPlaced())
                AddIndoorUnitToBlock(e->m_pIndoor, block, &out);
        for (const auto& rc : g->m_remoteControllers)
            AddRemoteControllerToBlock(rc.get(), block, &out);
        // Has an effect only in a block that already has three rows; with two, the missing row
        // itself reads as 0.
        if (g->m_vxcs.empty())
            SetBlockVxcFlag(block, 0);
        for (const auto& v : g->m_vxcs)
            AddVxcToBlock(v.get(), block, &out);
        for (CSystemController* c : g->m_systemControllers)
            MarkSystemControllerLink(block, c, 1);
        // Entries lacking either side of the link are passed over, and the unit's id leads to its
        // row.
        for (const auto& e : g->m_units)
            if (e->m_pAerwyn && e->m_pIndoor)
                MarkAerwynUnitLink(block, e->m_pIndoor->GetUniqueId(), e->m_pAerwyn, 1);
        for (CAerwyn* a : g->m_aerwyns)
            MarkAerwynGroupLink(block, a, 1);
    }
    AppendTrailingRows(&out);
}

void CODAViewFpSpread::SaveScrollPosition(ScrollPosition* pos) const
{
    if (!pos)
        return;
    pos->topRow = GetTopRow();
    pos->leftCol = GetLeftCol();
}

void CODAViewFpSpread::RestoreScrollPosition(const ScrollPosition& pos)
{
    SetTopRow(pos.topRow);
    SetLeftCol(pos.leftCol);
}

// --------------------------------------------------------------- positions ---

bool CODAViewFpSpread::IsCellValid(const CSheetCell& cell) const
{
    // Rows and columns count from 1, so a cell left at 0 is invalid.
    return cell.row >= 1 && cell.col >= 1 && cell.row <= GetMaxRows() && cell.col <= GetMaxCols();
}

bool CODAViewFpSpread::GetFirstBlockCell(CSheetCell* cell) const
{
    // Three header rows and two trailing rows make 5 without any block; the first block brings a
    // filled sheet to at least 7.
    if (GetMaxRows() < 6)
        return false;
    *cell = CSheetCell(4, 1);
    return true;
}

bool CODAViewFpSpread::GetNextBlockCell(CSheetCell* cell) const
{
    // Looks for the next picture cell in the column of the given cell, which must therefore be
    // column 1. The end is cut by two for the trailing rows. When nothing is found the cell keeps
    // its value.
    for (int r = cell->row + 1; r <= GetMaxRows() - 2; ++r) {
        if (GetCellType(cell->col, r) == kTypePicture) {
            *cell = CSheetCell(r, 1);
            return true;
        }
    }
    return false;
}

bool CODAViewFpSpread::GetBlockRange(const CSheetCell& block, CSheetRange* range) const
{
    if (!IsCellValid(block))
        return false;
    // Works on a copy, since the search overwrites its argument. With blocks at rows 4 and 10 the
    // first range covers rows 4 to 9 of columns 1 and 2; the last block ends above the trailing
    // rows.
    CSheetCell next = block;
    const int bottom = GetNextBlockCell(&next) ? next.row - 1 : GetMaxRows() - 2;
    *range = CSheetRange(block.row, block.col, bottom, 2);
    return true;
}

int CODAViewFpSpread::GetLastBlockRow() const
{
    // Gives the sheet's last row, including the trailing rows once they are there, or 0 while
    // there is only the header.
    return GetMaxRows() >= 4 ? GetMaxRows() : 0;
}

bool CODAViewFpSpread::GetFirstSystemControllerCell(CSheetCell* cell) const
{
    if (m_systemControllerCount <= 0)
        return false;
    *cell = CSheetCell(1, FirstSystemControllerColumn());
    return true;
}

bool CODAViewFpSpread::GetFirstAerwynCell(CSheetCell* cell) const
{
    if (m_aerwynCount <= 0)
        return false;
    *cell = CSheetCell(1, FirstAerwynColumn());
    return true;
}

bool CODAViewFpSpread::GetFirstDcmcCell(CSheetCell* cell) const
{
    if (m_dcmcCount <= 0)
        return false;
    *cell = CSheetCell(1, FirstDcmcColumn());
    return true;
}

bool CODAViewFpSpread::GetFirstInterfaceCell(CSheetCell* cell) const
{
    // The interfaces come directly after the seven fixed columns, so their first column does not
    // depend on other counts.
    if (m_interfaceCount <= 0)
        return false;
    *cell = CSheetCell(1, 8);
    return true;
}

bool CODAViewFpSpread::GetNextSystemControllerCell(CSheetCell* cell) const
{
    // Each item is two columns wide. With the first at 12 and three items the last is at 16: from
    // 14 the step succeeds, from 16 it fails and leaves the cell alone. A count of 0 puts the last
    // before the first, so there is no step at all.
    const int last = FirstSystemControllerColumn() + 2 * (m_systemControllerCount - 1);
    if (cell->col + 2 > last)
        return false;
    cell->col += 2;
    return true;
}

bool CODAViewFpSpread::GetNextAerwynCell(CSheetCell* cell) const
{
    const int last = FirstAerwynColumn() + 2 * (m_aerwynCount - 1);
    if (cell->col + 2 > last)
        return false;
    cell->col += 2;
    return true;
}

bool CODAViewFpSpread::GetNextDcmcCell(CSheetCell* cell) const
{
    const int last = FirstDcmcColumn() + 2 * (m_dcmcCount - 1);
    if (cell->col + 2 > last)
        return false;
    cell->col += 2;
    return true;
}

int CODAViewFpSpread::GetBlockUnitCount(const CSheetCell& block) const
{
    // The given cell must be the block's start in column 1, whose record is the unit count.
    return ReadCount(GetRecord(block.col, block.row));
}

int CODAViewFpSpread::GetBlockRemoteCount(const CSheetCell& block) const
{
    // The controller count has its own record in column 2 of the same row.
    return ReadCount(GetRecord(2, block.row));
}

int CODAViewFpSpread::GetBlockVxcFlag(const CSheetCell& block) const
{
    // The row count is checked first, because in a two-row block the third row belongs to the next
    // block or to the trailing rows.
    if (!IsCellValid(block) || BlockRowCount(block) < 3)
        return 0;
    return ReadCount(GetRecord(block.col, block.row + 2));
}

// ---------------------------------------------------------- cells, records ---

void CODAViewFpSpread::SetCellText(int col, int row, const QString& text)
{
    // Cells outside the sheet are ignored. Any other cell becomes an edit cell, so a block's start
    // in column 1 must not get its text this way: it would no longer be found as a start.
    if (!IsCell(col, row))
        return;
    SetCellType(col, row, kTypeEdit);
    SetMultiLine(col, row, true);
    SetText(col, row, text);
}

void CODAViewFpSpread::SetCellPicture(int col, int row, const QImage& picture)
{
    if (!IsCell(col, row))
        return;
    // In column 1 below the header this type also marks the start of a block.
    SetCellType(col, row, kTypePicture);
    SetPicture(col, row, picture);
}

bool CODAViewFpSpread::GetCellText(int col, int row, QString* text) const
{
    if (!IsCell(col, row))
        return false;
    *text = GetText(col, row);
    return true;
}

bool CODAViewFpSpread::GetCellRecord(int col, int row, QString* record) const
{
    *record = GetRecord(col, row);
    // An empty record counts as none; the output is overwritten in that case too, and must not be
    // null.
    return !record->isEmpty();
}

void CODAViewFpSpread::StoreInterfaceRecord(const CSheetCell& cell, const CSystemController* item)
{
    if (!IsCellValid(cell) || !item)
        return;
    ForgetColumns();
    // Only the first record in a cell raises the count; storing a changed item again replaces the
    // text. The count must match the number of column pairs, since the column steps rely on it.
    // The other three header categories keep theirs in the same way.
    if (GetRecord(cell.col, cell.row).isEmpty())
        ++m_interfaceCount;
    QString text;
    item->ToText(text);
    SetRecord(cell.col, cell.row, text);
}

void CODAViewFpSpread::StoreSystemControllerRecord(const CSheetCell& cell, const CSystemController* item)
{
    if (!IsCellValid(cell) || !item)
        return;
    ForgetColumns();
    if (GetRecord(cell.col, cell.row).isEmpty())
        ++m_systemControllerCount;
    QString text;
    item->ToText(text);
    SetRecord(cell.col, cell.row, text);
}

void CODAViewFpSpread::StoreAerwynRecord(const CSheetCell& cell, const CAerwyn* item)
{
    if (!IsCellValid(cell) || !item)
        return;
    ForgetColumns();
    if (GetRecord(cell.col, cell.row).isEmpty())
        ++m_aerwynCount;
    QString text;
    item->ToText(text);
    SetRecord(cell.col, cell.row, text);
}

void CODAViewFpSpread::StoreDcmcRecord(const CSheetCell& cell, const CDCMC* item)
{
    if (!IsCellValid(cell) || !item)
        return;
    ForgetColumns();
    if (GetRecord(cell.col, cell.row).isEmpty())
        ++m_dcmcCount;
    QString text;
    item->ToText(text);
    SetRecord(cell.col, cell.row, text);
}

void CODAViewFpSpread::StoreRemoteControllerRecord(const CSheetCell& cell, const CRemoteController* item)
{
    if (!IsCellValid(cell) || !item)
        return;
    // No count is kept here: the block's own record in column 2 holds it, and
    // AddRemoteControllerToBlock writes it.
    QString text;
    item->ToText(text);
    SetRecord(cell.col, cell.row, text);
}

void CODAViewFpSpread::StoreVxcRecord(const CSheetCell& cell, const CVXC* item)
{
    if (!IsCellValid(cell) || !item)
        return;
    QString text;
    item->ToText(text);
    SetRecord(cell.col, cell.row, text);
}

void CODAViewFpSpread::StoreIndoorUnitRecord(const CSheetCell& cell, CIndoorDevice* unit)
{
    if (!IsCellValid(cell) || !unit)
        return;
    QString text;
    // Only the id is written to the sheet, not the whole unit. The pointer goes into m_units,
    // where FindListedUnit matches the id again, so the unit must outlive the filling.
    unit->GetUniqueId().AppendText(text);
    SetRecord(cell.col, cell.row, text);
    m_units.push_back(unit);
}

namespace {
// A record that does not parse reads as none, never as an exception.
template <class Item>
bool ParseRecord(const QString& record, Item* out)
{
    if (record.isEmpty() || !out)
        return false;
    try {
        // Other exception types still pass through. The item should be used only after a true
        // result, as a failed parse may stop partway.
        out->FromText(record, 0);
    } catch (const CException&) {
        return false;
    }
    return true;
}
} // namespace

bool CODAViewFpSpread::ReadSystemControllerRecord(const CSheetCell& cell, CSystemController* out) const
{
    return ParseRecord(GetRecord(cell.col, cell.row), out);
}

bool CODAViewFpSpread::ReadAerwynRecord(const CSheetCell& cell, CAerwyn* out) const
{
    return ParseRecord(GetRecord(cell.col, cell.row), out);
}

bool CODAViewFpSpread::ReadDcmcRecord(const CSheetCell& cell, CDCMC* out) const
{
    return ParseRecord(GetRecord(cell.col, cell.row), out);
}

bool CODAViewFpSpread::ReadRemoteControllerRecord(const CSheetCell& cell, CRemoteController* out) const
{
    return ParseRecord(GetRecord(cell.col, cell.row), out);
}

bool CODAViewFpSpread::ReadVxcRecord(const CSheetCell& cell, CVXC* out) const
{
    return ParseRecord(GetRecord(cell.col, cell.row), out);
}

CIndoorDevice* CODAViewFpSpread::FindListedUnit(const CSheetCell& cell) const
{
    const QString record = GetRecord(cell.col, cell.row);
    if (record.isEmpty())
        return nullptr;
    CUniqueId id;
    id.FromText(record, 0);
    // Searches the units of the current filling; an id that is not among them gives null.
    for (CIndoorDevice* unit : m_units)
        if (unit->GetUniqueId().IsEqual(id))
            return unit;
    return nullptr;
}

bool CODAViewFpSpread::ReadIndoorUnitRecord(const CSheetCell& cell, CIndoorDevice* out) const
{
    CIndoorDevice* unit = FindListedUnit(cell);
    if (!unit || !out)
        return false;
    // The attribute is copied, as the full indoor type where there is one, so changes to it do not
    // reach the project's unit. Parent and system are only pointed to and stay shared with that
    // unit.
    if (CIndoorAttribute* a = unit->IndoorAttribute())
        out->m_pAttribute = std::make_unique<CIndoorAttribute>(*a);
    else
        out->m_pAttribute.reset(unit->Attribute() ? unit->Attribute()->Clone() : nullptr);
    out->m_id = unit->m_id;
    out->m_pParent = unit->GetParent();
    out->m_pSystem = unit->GetSystem();
    return true;
}

bool CODAViewFpSpread::ReadBlockGroup(const CSheetCell& block, CGroup* out) const
{
    if (!IsCellValid(block) || !out)
        return false;
    // The label shown in column 2 is the only link from a block to its group. If two groups have
    // the same label, the first one listed is taken. Only name and number are copied, so out does
    // not receive the group's units or controllers.
    const QString label = GetText(2, block.row);
    for (CGroup* group : m_groups) {
        if (GroupLabel(group) == label) {
            group->CopyNameAndNumber(*out);
            return true;
        }
    }
    return false;
}

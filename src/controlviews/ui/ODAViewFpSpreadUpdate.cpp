// From a model object to its cells, and the changes made in place without
// a rebuild (addresses, links, an item replaced, added or removed).
#include <QImage>
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "document/ControlPredicates.h"
#include "document/Project.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {
// Pads with zeros to three digits: 7 gives "007", 42 gives "042". Callers test the address first,
// since -1 would come out as "-01".
QString Three(int value) { return QString::asprintf("%03d", value); }
} // namespace

// ---------------------------------------------------------------- look-ups ---

bool CODAViewFpSpread::FindGroupBlock(const CGroup* group, CSheetCell* cell) const
{
    if (!group)
        return false;
    CSheetCell block;
    // Compares the label in column 2 of a block's first row, so the match is by shown label and
    // not by id. With two equal labels the upper block wins. *cell is written on a hit and left
    // alone otherwise.
    if (!GetFirstBlockCell(&block))
        return false;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (GetText(2, block.row) == GroupLabel(group)) {
            *cell = block;
            return true;
        }
        if (!GetNextBlockCell(&block))
            break;
    }
    return false;
}

// Gives the sheet column of a header item by its id, or -1 if it isn't found. category picks the
// map: 0 system controllers, 1 Aerwyn items, 2 DCMC items. The maps are read again from the
// records in row 1 when m_columnsValid is false, so a change to those records has to drop the flag
// or later look-ups use old columns.
int CODAViewFpSpread::CachedColumn(int category, const CUniqueId& id) const
{
    if (!m_columnsValid) {
        for (auto& map : m_columnOf)
            map.clear();
        for (int k = 0; k < m_systemControllerCount; ++k) {
            CSystemController item;
            // An item takes two columns with its record in the left one: with a first column of
            // 10, item k = 3 stands in column 16.
            const int c = FirstSystemControllerColumn() + 2 * k;
            // An unreadable record is left out of the map, but its place still counts because c
            // comes from k. emplace keeps an existing entry, so for a repeated id the leftmost
            // column is found.
            if (ReadSystemControllerRecord(CSheetCell(1, c), &item))
                m_columnOf[0].emplace(item.m_id.Value(), c);
        }
        for (int k = 0; k < m_aerwynCount; ++k) {
            CAerwyn item;
            const int c = FirstAerwynColumn() + 2 * k;
            if (ReadAerwynRecord(CSheetCell(1, c), &item))
                m_columnOf[1].emplace(item.m_id.Value(), c);
        }
        for (int k = 0; k < m_dcmcCount; ++k) {
            CDCMC item;
            const int c = FirstDcmcColumn() + 2 * k;
            if (ReadDcmcRecord(CSheetCell(1, c), &item))
                m_columnOf[2].emplace(item.m_id.Value(), c);
        }
        m_columnsValid = true;
    }
    const auto it = m_columnOf[category].find(id.Value());
    return it == m_columnOf[category].end() ? -1 : it->second;
}

// A null item becomes -1 and gives false, so callers need no null test of their own. The cell
// returned is the record cell in row 1.
bool CODAViewFpSpread::FindSystemControllerColumn(const CSystemController* item, CSheetCell* cell) const
{
    const int c = item ? CachedColumn(0, item->m_id) : -1;
    if (c < 0)
        return false;
    *cell = CSheetCell(1, c);
    return true;
}

bool CODAViewFpSpread::FindAerwynColumn(const CAerwyn* item, CSheetCell* cell) const
{
    const int c = item ? CachedColumn(1, item->m_id) : -1;
    if (c < 0)
        return false;
    *cell = CSheetCell(1, c);
    return true;
}

bool CODAViewFpSpread::FindDcmcColumn(const CDCMC* item, CSheetCell* cell) const
{
    const int c = item ? CachedColumn(2, item->m_id) : -1;
    if (c < 0)
        return false;
    *cell = CSheetCell(1, c);
    return true;
}

// Units stand three rows apart in column 3: with the block at row 10, the unit with i = 2 is at
// row 16. The id is taken from the start of the record text without building a device, and empty
// records are passed over.
bool CODAViewFpSpread::FindUnitRowInBlock(const CSheetCell& block, const CIndoorDevice* unit, CSheetCell* cell) const
{
    if (!unit || !IsCellValid(block))
        return false;
    const int k = GetBlockUnitCount(block);
    for (int i = 0; i < k; ++i) {
        const QString record = GetRecord(3, block.row + 3 * i);
        if (record.isEmpty())
            continue;
        CUniqueId id;
        id.FromText(record, 0);
        if (id.IsEqual(unit->GetUniqueId())) {
            *cell = CSheetCell(block.row + 3 * i, 3);
            return true;
        }
    }
    return false;
}

// Tries the rows of the block's range in column 5. Rows without a readable record are skipped, and
// the id decides, not the position.
bool CODAViewFpSpread::FindRemoteControllerRow(const CSheetCell& block, const CUniqueId& id, CSheetCell* cell) const
{
    CSheetRange range;
    if (!GetBlockRange(block, &range))
        return false;
    for (int r = range.top; r <= range.bottom; ++r) {
        CRemoteController rc;
        if (ReadRemoteControllerRecord(CSheetCell(r, 5), &rc) && rc.m_id.IsEqual(id)) {
            *cell = CSheetCell(r, 5);
            return true;
        }
    }
    return false;
}

// The VXC record has one fixed place, column 5 of the block's third row. For a valid block *cell
// is filled in before the tests, so it is set even when the answer is false; go by the return
// value.
bool CODAViewFpSpread::IsVxcInBlock(const CSheetCell& block, const CUniqueId& id, CSheetCell* cell) const
{
    if (!IsCellValid(block))
        return false;
    *cell = CSheetCell(block.row + 2, 5);
    if (GetBlockVxcFlag(block) == 0 && GetBlockUnitCount(block) == 0)
        return false;
    CVXC vxc;
    return ReadVxcRecord(*cell, &vxc) && vxc.m_id.IsEqual(id);
}

// Searches m_units, not the sheet. True means the unit was found; *system can still be null then,
// which is why GetUnitRootDevice tests it.
bool CODAViewFpSpread::GetUnitSystem(const CUniqueId& id, CSystem** system) const
{
    for (CIndoorDevice* unit : m_units) {
        if (unit->GetUniqueId().IsEqual(id)) {
            *system = unit->GetSystem();
            return true;
        }
    }
    return false;
}

// Keeps two cases apart: false for an unknown id, true with a null root for a unit without a
// system.
bool CODAViewFpSpread::GetUnitRootDevice(const CUniqueId& id, CDevice** root) const
{
    CSystem* system = nullptr;
    if (!GetUnitSystem(id, &system))
        return false;
    *root = system ? system->GetRoot() : nullptr;
    return true;
}

// Climbs to the nearest picture in column 1, which is taken as the start of the block. Row 4 is
// the last one tried, so the header items in rows 1 to 3 aren't taken for a block.
bool CODAViewFpSpread::FindBlockStartAbove(const CSheetCell& cell, CSheetCell* block) const
{
    for (int r = std::min(cell.row, GetMaxRows()); r >= 4; --r) {
        if (GetCellType(1, r) == kTypePicture) {
            *block = CSheetCell(r, 1);
            return true;
        }
    }
    return false;
}

bool CODAViewFpSpread::IsStandardRemoteOfPackagedGroup(const CSheetCell& cell) const
{
    CSheetCell block;
    if (!FindBlockStartAbove(cell, &block))
        return false;
    CGroup* group = ProjectGroupOfBlock(block);
    return group && group->IsLeadUnitPackagedSeries() && group->HasStandardRemoteController();
}

// Both outputs come from sheet records: the block start above the cell gives the group, the cell
// itself the item. The steps stop at the first failure, so group may already be filled when the
// answer is false.
bool CODAViewFpSpread::ReadRemoteInBlock(const CSheetCell& cell, CGroup* group, CRemoteController* item) const
{
    CSheetCell block;
    return FindBlockStartAbove(cell, &block) && ReadBlockGroup(block, group) && ReadRemoteControllerRecord(cell, item);
}

bool CODAViewFpSpread::ReadVxcInBlock(const CSheetCell& cell, CGroup* group, CVXC* item) const
{
    CSheetCell block;
    return FindBlockStartAbove(cell, &block) && ReadBlockGroup(block, group) && ReadVxcRecord(cell, item);
}

// ----------------------------------------------------- selection by object ---

void CODAViewFpSpread::SelectSystemControllerItem(const CSystemController* item)
{
    CSheetCell cell;
    // The range covers the item's two columns in rows 1 to 3. An item that isn't on the sheet
    // leaves the selection as it was.
    if (FindSystemControllerColumn(item, &cell))
        SelectItem(cell, CSheetRange(1, cell.col, 3, cell.col + 1));
}

void CODAViewFpSpread::SelectAerwynItem(const CAerwyn* item)
{
    CSheetCell cell;
    if (FindAerwynColumn(item, &cell))
        SelectItem(cell, CSheetRange(1, cell.col, 3, cell.col + 1));
}

void CODAViewFpSpread::SelectDcmcItem(const CDCMC* item)
{
    CSheetCell cell;
    if (FindDcmcColumn(item, &cell))
        SelectItem(cell, CSheetRange(1, cell.col, 3, cell.col + 1));
}

// The interface has a fixed place in columns 8 and 9, so the count is enough and no look-up by id
// is needed.
void CODAViewFpSpread::SelectInterfaceItem()
{
    if (m_interfaceCount > 0)
        SelectItem(CSheetCell(1, 8), CSheetRange(1, 8, 3, 9));
}

// ----------------------------------------------------------- address texts ---

template <class Item>
void CODAViewFpSpread::WriteAddressCell(const Item* item, const CSheetCell& cell, int lowest, int blank,
                                        void (CODAViewFpSpread::*store)(const CSheetCell&, const Item*))
{
    // lowest is the smallest address that is shown: with 0 an address 0 gives "000", with 1 it
    // gives an empty cell. blank empties just the text; the record is stored either way and so
    // follows the item.
    const int a = item->GetAddress(0);
    SetCellText(cell.col, cell.row, a >= lowest && !blank ? Three(a) : QString());
    (this->*store)(cell, item);
}

void CODAViewFpSpread::UpdateSystemControllerTexts(const CSystemController* item, const CSheetCell& cell, int blank)
{
    if (item && IsCellValid(cell))
        WriteAddressCell(item, cell, 0, blank, &CODAViewFpSpread::StoreSystemControllerRecord);
}

void CODAViewFpSpread::UpdateInterfaceTexts(const CSystemController* item, const CSheetCell& cell, int blank)
{
    if (item && IsCellValid(cell))
        WriteAddressCell(item, cell, 0, blank, &CODAViewFpSpread::StoreInterfaceRecord);
}

void CODAViewFpSpread::UpdateDcmcTexts(const CDCMC* item, const CSheetCell& cell, int blank)
{
    if (item && IsCellValid(cell))
        WriteAddressCell(item, cell, 0, blank, &CODAViewFpSpread::StoreDcmcRecord);
}

void CODAViewFpSpread::UpdateAerwynTexts(const CAerwyn* item, const CSheetCell& cell, int blank)
{
    if (item && IsCellValid(cell))
        WriteAddressCell(item, cell, 1, blank, &CODAViewFpSpread::StoreAerwynRecord);
}

// index is the row within the block, 0 for the first remote controller. An index past the block is
// ignored instead of writing into the rows of the next one, and out then stays untouched.
void CODAViewFpSpread::UpdateRemoteControllerTexts(const CRemoteController* item, const CSheetCell& block,
                                                   CSheetCell* out, int index, int blank)
{
    if (!item || !IsCellValid(block) || index < 0 || index >= BlockRowCount(block))
        return;
    const CSheetCell cell(block.row + index, 5);
    WriteAddressCell(item, cell, 1, blank, &CODAViewFpSpread::StoreRemoteControllerRecord);
    if (out)
        *out = cell;
}

// The index has no use here, because the VXC row is fixed. A block of fewer than three rows has no
// such row and is left alone.
void CODAViewFpSpread::UpdateVxcTexts(const CVXC* item, const CSheetCell& block, CSheetCell* out, int, int blank)
{
    if (!item || !IsCellValid(block) || BlockRowCount(block) < 3)
        return;
    const CSheetCell cell(block.row + 2, 5);
    WriteAddressCell(item, cell, 1, blank, &CODAViewFpSpread::StoreVxcRecord);
    if (out)
        *out = cell;
}

// The text also depends on m_showUnitAddress, and no record is stored here. index counts units,
// not rows: index 1 in a block at row 10 is written in row 13.
void CODAViewFpSpread::UpdateIndoorUnitTexts(CIndoorDevice* unit, const CSheetCell& block, CSheetCell* out, int index,
                                             int blank)
{
    if (!unit || !IsCellValid(block) || index < 0 || index >= GetBlockUnitCount(block))
        return;
    const CSheetCell cell(block.row + 3 * index, 3);
    SetCellText(3, cell.row, !blank && m_showUnitAddress ? UnitAddressText(unit) : QString());
    if (out)
        *out = cell;
}

// ------------------------------------------------------------------- links ---

void CODAViewFpSpread::SetSystemControllerLink(const CGroup* group, const CSystemController* controller, int on)
{
    CSheetCell block;
    if (FindGroupBlock(group, &block))
        MarkSystemControllerLink(block, controller, on);
}

void CODAViewFpSpread::SetAerwynGroupLink(const CGroup* group, const CAerwyn* aerwyn, int on)
{
    CSheetCell block;
    if (FindGroupBlock(group, &block))
        MarkAerwynGroupLink(block, aerwyn, on);
}

void CODAViewFpSpread::SetAerwynUnitLink(const CGroup* group, const CIndoorDevice* unit, const CAerwyn* aerwyn, int on)
{
    CSheetCell block;
    if (unit && FindGroupBlock(group, &block))
        MarkAerwynUnitLink(block, unit->GetUniqueId(), aerwyn, on);
}

// Empties the unit's row across the Aerwyn columns, so that a caller can then mark the one link
// the model holds.
void CODAViewFpSpread::ClearAerwynUnitLinks(const CGroup* group, const CIndoorDevice* unit)
{
    CSheetCell block, row;
    if (!FindGroupBlock(group, &block) || !FindUnitRowInBlock(block, unit, &row))
        return;
    for (int k = 0; k < m_aerwynCount; ++k) {
        const int c = FirstAerwynColumn() + 2 * k;
        CAerwyn aerwyn;
        // Columns whose item names a group are skipped, because their marks stand for a link with
        // the whole group and not with one unit.
        if (ReadAerwynRecord(CSheetCell(1, c), &aerwyn) && !aerwyn.HasGroupName())
            WriteMark(c, row.row, 0);
    }
}

// ------------------------------------------------ items changed in place ---

template <class Item>
void CODAViewFpSpread::ShowColumnItem(const Item* item, const CSheetCell& cell,
                                      void (CODAViewFpSpread::*store)(const CSheetCell&, const Item*))
{
    // The new item takes over the old one's two columns. Its record has to be stored along with
    // the texts, because later look-ups by id read the record in this cell.
    SetCellText(cell.col, 2, item->GetModelName());
    const int a = item->GetAddress(0);
    SetCellText(cell.col, 1, a >= 0 ? Three(a) : QString());
    QImage picture;
    if (item->LoadPicture(&picture))
        SetCellPicture(cell.col + 1, 1, picture);
    (this->*store)(cell, item);
    FormatItemHeader(cell);
    SelectItem(cell, CSheetRange(1, cell.col, 3, cell.col + 1));
}

void CODAViewFpSpread::ReplaceSystemControllerItem(const CSystemController* oldItem, const CSystemController* newItem)
{
    CSheetCell cell;
    // The column is found by the old item's id, since the sheet still holds the old record at this
    // point.
    if (newItem && FindSystemControllerColumn(oldItem, &cell))
        ShowColumnItem(newItem, cell, &CODAViewFpSpread::StoreSystemControllerRecord);
}

void CODAViewFpSpread::ReplaceDcmcItem(const CDCMC* oldItem, const CDCMC* newItem)
{
    CSheetCell cell;
    if (newItem && FindDcmcColumn(oldItem, &cell))
        ShowColumnItem(newItem, cell, &CODAViewFpSpread::StoreDcmcRecord);
}

// The old item isn't needed, as the interface cell is fixed. With select 0 the texts and the
// record change, but the header is neither formatted nor redrawn.
void CODAViewFpSpread::ReplaceInterfaceItem(const CSystemController*, const CSystemController* newItem, int select)
{
    if (!newItem || m_interfaceCount <= 0)
        return;
    const CSheetCell cell(1, 8);
    SetCellText(8, 2, newItem->GetModelName());
    const int a = newItem->GetAddress(0);
    SetCellText(8, 1, a >= 0 ? Three(a) : QString());
    QImage picture;
    if (newItem->LoadPicture(&picture))
        SetCellPicture(9, 1, picture);
    StoreInterfaceRecord(cell, newItem);
    if (select) {
        FormatInterfaceHeader();
        RedrawSelection(1);
    }
}

void CODAViewFpSpread::ReformatBlockOf(const CGroup* group, int)
{
    CSheetCell block;
    if (!FindGroupBlock(group, &block))
        return;
    FormatGroupBlock(block);
    // Applied again after the formatting when names or descriptions are hidden; with both shown
    // the step is skipped.
    if (!m_showUnitName || !m_showUnitDescription)
        SetShowUnitName(m_showUnitName);
    FitGroupColumn();
    RedrawSelection(1);
}

// The row is found by the old id before the new record replaces it. The new item keeps that row,
// so the order in the block doesn't change.
void CODAViewFpSpread::ReplaceRemoteControllerInBlock(const CUniqueId& oldId, const CRemoteController* item,
                                                      const CGroup* group, int)
{
    CSheetCell block, row;
    if (!item || !FindGroupBlock(group, &block) || !FindRemoteControllerRow(block, oldId, &row))
        return;
    QImage picture;
    if (item->LoadPicture(&picture))
        SetCellPicture(6, row.row, picture);
    SetCellText(7, row.row, RemoteText(item, ProjectGroupOfBlock(block)));
    const int a = item->GetAddress(0);
    SetCellText(5, row.row, a > 0 ? Three(a) : QString());
    StoreRemoteControllerRecord(row, item);
    ReformatBlockOf(group, 1);
}

void CODAViewFpSpread::ReplaceVxcInBlock(const CUniqueId& oldId, const CVXC* item, const CGroup* group, int)
{
    CSheetCell block, row;
    if (!item || !FindGroupBlock(group, &block) || !IsVxcInBlock(block, oldId, &row))
        return;
    QImage picture;
    if (item->LoadPicture(&picture))
        SetCellPicture(6, row.row, picture);
    // The name follows the unit name setting. When that is off the cell is emptied, so the old
    // model's name doesn't stay behind.
    SetCellText(7, row.row, m_showUnitName ? item->GetModelName() : QString());
    const int a = item->GetAddress(0);
    SetCellText(5, row.row, a >= 1 ? Three(a) : QString());
    StoreVxcRecord(row, item);
    ReformatBlockOf(group, 1);
}

void CODAViewFpSpread::AddRemoteControllerToGroup(const CRemoteController* item, const CGroup* group, int reformat,
                                                  int select)
{
    CSheetCell block, out;
    if (!item || !FindGroupBlock(group, &block))
        return;
    AddRemoteControllerToBlock(item, block, &out);
    if (reformat)
        ReformatBlockOf(group, 1);
    if (select && IsCellValid(out))
        SelectItem(out, CSheetRange(out.row, 5, out.row, 7));
}

void CODAViewFpSpread::AddVxcToGroup(const CVXC* item, const CGroup* group, int reformat, int select)
{
    CSheetCell block, out;
    if (!item || !FindGroupBlock(group, &block))
        return;
    AddVxcToBlock(item, block, &out);
    if (reformat)
        ReformatBlockOf(group, 1);
    if (select && IsCellValid(out))
        SelectItem(out, CSheetRange(out.row, 5, out.row, 7));
}

// The remaining remote controller is read first, then both rows are cleared and it is added again
// through the usual way, so it is placed as if it were the first.
void CODAViewFpSpread::RemoveRemoteControllerFromGroup(const CUniqueId& id, const CGroup* group, int reformat)
{
    CSheetCell block, row;
    if (!FindGroupBlock(group, &block) || !FindRemoteControllerRow(block, id, &row))
        return;
    const int s = block.row;
    const int count = GetBlockRemoteCount(block);
    std::unique_ptr<CRemoteController> other;
    int otherRow = -1;
    if (count >= 2) {
        // The two remote controllers stand in the block's first two rows. With the block at row
        // 10, removing row 10 leaves the other in row 11, and removing row 11 leaves it in row 10.
        otherRow = row.row == s ? s + 1 : s;
        auto rc = std::make_unique<CRemoteController>();
        // Read before the rows are cleared below; afterwards the record would be gone.
        if (ReadRemoteControllerRecord(CSheetCell(otherRow, 5), rc.get()))
            other = std::move(rc);
    }
    SetRecord(5, row.row, QString());
    ClearRange(5, row.row, 7, row.row);
    if (other) {
        SetRecord(5, otherRow, QString());
        ClearRange(5, otherRow, 7, otherRow);
    }
    // Set back to "0" before the other one is added, so that the add starts from a block without
    // remote controllers.
    SetRecord(2, s, QStringLiteral("0"));
    // Added without reformat and selection, since the selection is cleared next and the block is
    // formatted once at the end.
    if (other)
        AddRemoteControllerToGroup(other.get(), group, 0, 0);
    ClearSelection();
    if (reformat)
        ReformatBlockOf(group, 1);
}

// Nothing has to move up, as a block has a single VXC row. The record and the block's flag are
// cleared together, because IsVxcInBlock looks at both.
void CODAViewFpSpread::RemoveVxcFromGroup(const CUniqueId& id, const CGroup* group, int reformat)
{
    CSheetCell block, cell;
    if (!FindGroupBlock(group, &block) || !IsVxcInBlock(block, id, &cell))
        return;
    SetRecord(5, cell.row, QString());
    ClearRange(5, cell.row, 7, cell.row);
    SetBlockVxcFlag(block, 0);
    ClearSelection();
    if (reformat)
        ReformatBlockOf(group, 1);
}

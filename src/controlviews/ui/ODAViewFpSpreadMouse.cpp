// The user side of the arrangement sheet: hit tests, selection outline,
// link check boxes, drags of toolbox models, automatic scrolling, tips.
#include <QCursor>
#include <QMimeData>
#include "catalogue/GeneralSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "catalogue/ControlColumns.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "controlviews/DragPayload.h"
#include "controlviews/SheetClock.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "document/Project.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorDevice.h"

// ---------------------------------------------------------------- hit test ---

CSheetCell CODAViewFpSpread::SpanAnchor(const CSheetCell& cell) const
{
    int ac = cell.col, ar = cell.row, nc = 1, nr = 1;
    GetCellSpan(cell.col, cell.row, &ac, &ar, &nc, &nr);
    return CSheetCell(ar, ac);
}

// Tells what lies under a cell and hands back the anchor that carries its record, together with
// the range to outline. Both are emptied first and stay empty for kHitNone, so a caller that
// ignores the kind still gets no stale cell.
int CODAViewFpSpread::HitTest(const CSheetCell& cell, CSheetCell* anchor, CSheetRange* range) const
{
    *anchor = CSheetCell();
    *range = CSheetRange();
    const int row = cell.row;
    const int col = cell.col;
    const int rows = GetMaxRows();
    if (row <= 0 || row > rows || col <= 0 || col > GetMaxCols())
        return kHitNone;
    auto spanOf = [this](int r, int c, CSheetCell* a, CSheetRange* rg, int left, int right) {
        int ac = c, ar = r, nc = 1, nr = 1;
        GetCellSpan(c, r, &ac, &ar, &nc, &nr);
        *a = CSheetCell(ar, ac);
        *rg = CSheetRange(ar, left, ar + nr - 1, right);
    };
    if (row >= 4) {
        if (col <= 2) {
            spanOf(row, 1, anchor, range, 1, 2);
            return kHitGroup;
        }
        if (col <= 4) {
            // Unit slots are taken to start at rows 4, 7, 10 and so on: for row 9, 9 - 5 % 3 gives
            // 7.
            const int r = row - ((row - 4) % 3);
            if (FindListedUnit(CSheetCell(r, 3))) {
                *anchor = CSheetCell(r, 3);
                *range = CSheetRange(r, 3, r + 2, 4);
                return kHitIndoorUnit;
            }
            return kHitNone;
        }
        if (col <= 7) {
            CSheetCell a;
            CSheetRange rg;
            spanOf(row, 5, &a, &rg, 5, 7);
            const QString record = GetRecord(a.col, a.row);
            if (record.isEmpty())
                return kHitNone;
            // The record holds a VXC item when its model is a system
            // controller of the catalogue, else a remote controller.
            CVXC asVxc;
            if (ReadVxcRecord(a, &asVxc) && GetGeneralSpecCatalogue()->FindSystemControllerSpec(asVxc.GetModelName())) {
                *anchor = a;
                *range = rg;
                return kHitVxc;
            }
            CRemoteController rc;
            if (ReadRemoteControllerRecord(a, &rc)) {
                *anchor = a;
                *range = rg;
                return kHitRemoteController;
            }
            return kHitNone;
        }
    } else if (col <= 7) {
        return kHitNone;
    }
    // Looks for the column in a strip of count two-column items. -1 means outside the strip, so
    // the next strip is tried; kHitNone means inside it but on nothing that can be hit, which ends
    // the search. kHitNone must therefore not be negative.
    auto pairOf = [&](int first, int count, int headerKind, int checkKind) -> int {
        if (count <= 0 || col < first || col > first + 2 * count - 1)
            return -1;
        // Rounds down to the pair's left column: with first 10, column 13 gives 10 + 2 * 1 = 12.
        const int c = first + 2 * ((col - first) / 2);
        if (row <= 3) {
            *anchor = CSheetCell(1, c);
            *range = CSheetRange(1, c, 3, c + 1);
            return headerKind;
        }
        if (checkKind == kHitNone)
            return kHitNone;
        // Below the header the answer rests on the span's anchor, because the cell type is set
        // there. The range then covers the slot for a unit's box and the whole block for a group's
        // box.
        int ac = col, ar = row, nc = 1, nr = 1;
        GetCellSpan(col, row, &ac, &ar, &nc, &nr);
        if (GetCellType(ac, ar) != kTypeCheckBox)
            return kHitNone;
        *anchor = CSheetCell(ar, ac);
        *range = CSheetRange(ar, ac, ar + nr - 1, ac + nc - 1);
        return checkKind;
    };
    int kind = pairOf(8, m_interfaceCount, kHitInterface, kHitNone);
    if (kind < 0)
        kind = pairOf(FirstSystemControllerColumn(), m_systemControllerCount, kHitSystemController,
                      kHitSystemControllerCheck);
    if (kind < 0)
        kind = pairOf(FirstAerwynColumn(), m_aerwynCount, kHitAerwyn, kHitAerwynCheck);
    if (kind < 0)
        kind = pairOf(FirstDcmcColumn(), m_dcmcCount, kHitDcmc, kHitNone);
    if (kind <= 0) {
        *anchor = CSheetCell();
        *range = CSheetRange();
        return kHitNone;
    }
    return kind;
}

int CODAViewFpSpread::HitTestScreenPoint(const QPoint& global, CSheetCell* anchor, CSheetRange* range) const
{
    *anchor = CSheetCell();
    *range = CSheetRange();
    CSheetCell cell;
    if (!CellAtPoint(viewport()->mapFromGlobal(global), true, &cell))
        return kHitNone;
    return HitTest(cell, anchor, range);
}

// convert is true for mouse points, which come in pixels, and false for drag points, which are
// used as twips already. A wrong flag finds another cell without an error. On failure *cell is
// left as it was.
bool CODAViewFpSpread::CellAtPoint(const QPoint& point, bool convert, CSheetCell* cell) const
{
    int x = point.x(), y = point.y();
    if (convert) {
        x = PixelsToTwipsX(x);
        y = PixelsToTwipsY(y);
    }
    int col = -1, row = -1;
    if (!CellAtTwips(x, y, &col, &row) || col < 0)
        return false;
    *cell = CSheetCell(row, col);
    return true;
}

// --------------------------------------------------------------- selection ---

void CODAViewFpSpread::WriteBorders(const CSheetRange& range, const CSheetCell& anchor, bool select)
{
    if (range.IsNone())
        return;
    const COLORREF colour = select ? kSelectionColor : m_gridColor;
    const int style = select ? kBorderSolid : kBorderGrid;
    int topStyle = style, bottomStyle = style;
    COLORREF topColour = colour, bottomColour = colour;
    // Taking the outline off a remote controller must not leave grid lines inside the block. In a
    // block of rows 4 to 9 a one-row item in row 6 gets no line above or below, while one in row 4
    // gets its upper line back.
    if (!select && anchor.col >= 5 && anchor.col <= 7 && anchor.row >= 4) {
        // The remote-controller area of a block keeps no inner lines.
        CSheetCell block;
        CSheetRange blockRange;
        if (FindBlockStartAbove(anchor, &block) && GetBlockRange(block, &blockRange)) {
            if (anchor.row != blockRange.top) {
                topStyle = kBorderNone;
                topColour = COLORREF(-1);
            }
            if (range.bottom != blockRange.bottom) {
                bottomStyle = kBorderNone;
                bottomColour = COLORREF(-1);
            }
        }
    }
    // The upper and left lines are drawn as the bottom edge of the row above and the right edge of
    // the column before, so neighbours share one stored edge: an outline over rows 7 to 9 and
    // columns 3 to 4 uses row 6 and column 2. At row or column 1 there is no such neighbour and
    // the cell's own edge is used.
    if (range.top > 1)
        SetCellBorder(range.left, range.top - 1, range.right, range.top - 1, kEdgeBottom, topColour, topStyle);
    else
        SetCellBorder(range.left, range.top, range.right, range.top, kEdgeTop, topColour, topStyle);
    SetCellBorder(range.left, range.bottom, range.right, range.bottom, kEdgeBottom, bottomColour, bottomStyle);
    if (range.left > 1)
        SetCellBorder(range.left - 1, range.top, range.left - 1, range.bottom, kEdgeRight, colour, style);
    else
        SetCellBorder(range.left, range.top, range.left, range.bottom, kEdgeLeft, colour, style);
    SetCellBorder(range.right, range.top, range.right, range.bottom, kEdgeRight, colour, style);
}

void CODAViewFpSpread::SelectItem(const CSheetCell& anchor, const CSheetRange& range)
{
    // The old outline goes first: where the old and new items are neighbours they share an edge,
    // and the reverse order would wipe the new colour from it.
    if (!m_selectedAnchor.IsNone() && !m_selectedRange.IsNone())
        WriteBorders(m_selectedRange, m_selectedAnchor, false);
    if (IsCellValid(anchor))
        WriteBorders(range, anchor, true);
    m_selectedAnchor = anchor;
    m_selectedRange = range;
    if (m_pListener)
        m_pListener->OnSelectionChanged(anchor);
}

void CODAViewFpSpread::ClearSelection()
{
    SelectItem(CSheetCell(), CSheetRange());
}

void CODAViewFpSpread::RedrawSelection(int flag)
{
    // Passing the stored selection back in takes the outline off and draws it again; the listener
    // is notified as well, although the selection is the same.
    if (flag)
        SelectItem(m_selectedAnchor, m_selectedRange);
}

bool CODAViewFpSpread::GetSelectedCell(CSheetCell* cell) const
{
    if (!IsCellValid(m_selectedAnchor))
        return false;
    *cell = m_selectedAnchor;
    return true;
}

// ------------------------------------------------------------ check boxes ---

bool CODAViewFpSpread::IsCheckBoxAt(const QPoint& point, int convert) const
{
    CSheetCell cell;
    if (!CellAtPoint(point, convert == 1, &cell))
        return false;
    const CSheetCell a = SpanAnchor(cell);
    return GetCellType(a.col, a.row) == kTypeCheckBox;
}

bool CODAViewFpSpread::GetCheckBoxState(int col, int row, bool* ticked) const
{
    // *ticked is written only for a check box. Its text "1" means ticked; other text, or none,
    // means not ticked.
    if (GetCellType(col, row) != kTypeCheckBox)
        return false;
    *ticked = GetText(col, row) == QLatin1String("1");
    return true;
}

bool CODAViewFpSpread::GroupAbove(int row, CGroup* out) const
{
    // A group's record stands in the first row of its block, so the search goes upwards: from row
    // 9 in a block starting at row 7 it tries 9, 8 and 7. Row 4 is the first row below the
    // headers.
    for (int r = row; r >= 4; --r)
        if (ReadBlockGroup(CSheetCell(r, 1), out))
            return true;
    return false;
}

bool CODAViewFpSpread::IsSystemControllerLinkCell(const CSheetCell& anchor) const
{
    if (m_systemControllerCount <= 0 || anchor.col < FirstSystemControllerColumn()
        || anchor.col > SystemControllerDropColumn() || anchor.row < 1 || anchor.row > GetMaxRows())
        return false;
    if (m_groups.empty())
        return false;
    CGroup copy;
    // The name in the record leads to the project's group. One that has no QBus unit refuses the
    // link; a group that is not found does not, and the check box test in OnLButtonUp decides.
    if (anchor.row >= 4 && GroupAbove(anchor.row, &copy)) {
        CProject* project = GetProject();
        CGroup* group = project ? project->FindGroupByName(copy.GetName(), Qt::CaseSensitive) : nullptr;
        if (group && !group->HasQBusUnit())
            return false;
    }
    return true;
}

// wasTicked is the state before the click. The sheet is not changed here: the records belonging to
// the mark are read back and the listener gets pointers to local copies, which are valid for the
// length of the call only.
void CODAViewFpSpread::ToggleLink(const CSheetCell& anchor, bool wasTicked, bool aerwyn)
{
    if (!m_pListener)
        return;
    if (!aerwyn) {
        CGroup group;
        CSystemController controller;
        if (ReadBlockGroup(CSheetCell(anchor.row, 1), &group)
            && ReadSystemControllerRecord(CSheetCell(1, anchor.col), &controller))
            m_pListener->OnSystemControllerMarkClicked(&group, &controller, wasTicked ? 1 : 0);
        return;
    }
    CGroup group;
    // An Aerwyn's box may stand at a unit slot further down, so the block is searched upwards. The
    // system controller's box above is anchored in the block's first row and needs no search.
    if (!GroupAbove(anchor.row, &group))
        return;
    CAerwyn unit;
    if (!ReadAerwynRecord(CSheetCell(1, anchor.col), &unit))
        return;
    CIndoorDevice indoor;
    const bool found = ReadIndoorUnitRecord(CSheetCell(anchor.row, 3), &indoor);
    // An Aerwyn with a group name links the group and needs no unit, so indoor may then be an
    // empty device. Without a group name the link is to a unit, and nothing is reported unless its
    // record was read.
    if (unit.HasGroupName() || found)
        m_pListener->OnAerwynMarkClicked(&group, &indoor, &unit, wasTicked ? 1 : 0);
}

// ------------------------------------------------------------------ mouse ---

void CODAViewFpSpread::OnLButtonDown(int flags, const QPoint& point)
{
    // x below 0 means that no press is pending. A second button pressed while the first is held
    // does not move the point, which the release compares with.
    if (m_pressPoint.x() < 0)
        m_pressPoint = point;
    CSheetCell cell, anchor;
    CSheetRange range;
    const int kind = CellAtPoint(point, true, &cell) ? HitTest(cell, &anchor, &range) : kHitNone;
    if (kind != kHitNone)
        SelectItem(anchor, range);
    else
        ClearSelection();
    m_pressedUnit = kind == kHitIndoorUnit ? anchor : CSheetCell();
    CFpspread::OnLButtonDown(flags, point);
}

void CODAViewFpSpread::OnRButtonDown(int flags, const QPoint& point)
{
    if (m_pressPoint.x() < 0)
        m_pressPoint = point;
    CSheetCell cell, anchor;
    CSheetRange range;
    const int kind = CellAtPoint(point, true, &cell) ? HitTest(cell, &anchor, &range) : kHitNone;
    // Relies on the order of the kHit constants: kinds below kHitRemoteController leave the
    // selection as it is, and there is no branch here that clears it as the left button does.
    if (kind >= kHitRemoteController)
        SelectItem(anchor, range);
    CFpspread::OnRButtonDown(flags, point);
}

void CODAViewFpSpread::OnLButtonUp(int flags, const QPoint& point)
{
    CSheetCell release, press;
    const bool hasRelease = CellAtPoint(point, true, &release);
    const CSheetCell unit = m_pressedUnit;
    m_pressedUnit = CSheetCell();
    // A unit is not moved on the sheet: pulled into another group's block,
    // the user learns where its group is chosen.
    if (hasRelease && !unit.IsNone() && release.row >= 4) {
        CGroup from, to;
        if (GroupAbove(unit.row, &from) && GroupAbove(release.row, &to) && !from.IsSameName(to))
            QuorMessageBox(LoadQuorString(kUnitGroupText).arg(GroupLabel(&to)), kMbOk | kMbIconInformation);
    }
    // A click on a link counts when press and release lie in the same merged cell. OnMouseMove
    // drops the press point once the pointer is off a check box, so pulling away and coming back
    // is no click.
    const bool hasPress = m_pressPoint.x() >= 0 && CellAtPoint(m_pressPoint, true, &press);
    m_pressPoint = QPoint(-1, -1);
    if (hasRelease && hasPress) {
        const CSheetCell a = SpanAnchor(release);
        bool ticked = false;
        const bool isBox = GetCheckBoxState(a.col, a.row, &ticked);
        if (a == SpanAnchor(press)) {
            if (m_aerwynCount > 0 && a.col >= FirstAerwynColumn() && a.col <= AerwynDropColumn() && a.row >= 1
                && a.row <= GetMaxRows() && !m_groups.empty() && isBox)
                ToggleLink(a, ticked, true);
            else if (isBox && IsSystemControllerLinkCell(a))
                ToggleLink(a, ticked, false);
        }
    }
    CFpspread::OnLButtonUp(flags, point);
}

void CODAViewFpSpread::OnMouseMove(int flags, const QPoint& point)
{
    int wanted = 1;
    if (IsCheckBoxAt(point, 1))
        wanted = 2;
    else
        m_pressPoint = QPoint(-1, -1);
    if (GetCursorStyle() != wanted)
        SetCursorStyle(wanted);
    CFpspread::OnMouseMove(flags, point);
}

// -------------------------------------------------------------- drag, drop ---

CGeneralSpec* CODAViewFpSpread::FindCategorySpec(int list, const QString& keyText) const
{
    // Lists are numbered from 1, the array from 0; other numbers give null. The returned pointer
    // is still owned by m_categorySpecs, so callers must not delete it or keep it beyond the life
    // of the list's entry.
    if (list < 1 || list > 4)
        return nullptr;
    for (const auto& spec : m_categorySpecs[list - 1])
        if (spec->GetKey().compare(keyText, Qt::CaseInsensitive) == 0)
            return spec.get();
    return nullptr;
}

// Sorts list 1 by the place that takes the model: 1 goes to the system controller column, 2 to the
// interface column, 3 into a group as a VXC, and 4 has no place on this sheet. Null, or a model
// the catalogue does not know, counts as 1. The interface category is tested first and wins over
// the item key.
int CODAViewFpSpread::SystemControllerKindOf(const CGeneralSpec* spec) const
{
    const CSystemControllerSpec* record =
        spec ? GetGeneralSpecCatalogue()->FindSystemControllerSpec(spec->GetModelName()) : nullptr;
    if (!record)
        return 1;
    if (control_columns::Category(*record) == control_columns::kCategoryInterface)
        return 2;
    if (record->GetItemKey().compare(QLatin1String("ITEM_SC16"), Qt::CaseInsensitive) == 0)
        return 3;
    if (control_columns::Category(*record) == control_columns::kCategoryRc8Only)
        return 4;
    return 1;
}

QString CODAViewFpSpread::WrongPlaceText(const QString& keyText) const
{
    // Where the dragged model goes, by the header of the place that takes it.
    UINT place = 0;
    bool inGroup = false;
    const CGeneralSpec* spec = nullptr;
    // The lists are searched in the order 2, 3, 4, 1 and the first hit decides; spec is then also
    // the sign that the key is known. place stays 0 for kind 4, which leads to the text for a
    // model without a place.
    if ((spec = FindCategorySpec(2, keyText))) {
        place = 356;
        inGroup = true;
    } else if ((spec = FindCategorySpec(3, keyText))) {
        place = 4400;
    } else if ((spec = FindCategorySpec(4, keyText))) {
        place = 539;
    } else if ((spec = FindCategorySpec(1, keyText))) {
        switch (SystemControllerKindOf(spec)) {
        case 1: place = 355; break;
        case 2: place = 590; break;
        case 3: place = 356; inGroup = true; break;
        default: break;
        }
    }
    if (!spec)
        return {};
    const QString name = spec->GetTypeName();
    if (place == 0)
        return LoadQuorString(kNoPlaceText).arg(name);
    return LoadQuorString(inGroup ? kGroupPlaceText : kColumnPlaceText).arg(name, LoadQuorString(place));
}

bool CODAViewFpSpread::CanDropAt(const QString& keyText, const QPoint& point)
{
    // Both members are results of CanDropAtPlace beside its return value and must not carry over
    // from the previous point. m_placeFits tells a refusal by the listener from a place of another
    // kind.
    m_lastRefusal.clear();
    m_placeFits = false;
    const bool allowed = CanDropAtPlace(keyText, point);
    // One rule for every refusal: the rule's own message, a rule without one
    // in general words, and a place of another kind by where the model goes.
    if (!allowed && m_lastRefusal.isEmpty())
        m_lastRefusal = m_placeFits ? LoadQuorString(kRuleRefusedText).arg(TypeNameOf(keyText))
                                    : WrongPlaceText(keyText);
    return allowed;
}

QString CODAViewFpSpread::TypeNameOf(const QString& keyText) const
{
    for (int list = 1; list <= 4; ++list)
        if (const CGeneralSpec* spec = FindCategorySpec(list, keyText))
            return spec->GetTypeName();
    return {};
}

bool CODAViewFpSpread::CanDropAtPlace(const QString& keyText, const QPoint& point)
{
    // Points here are in twips already, hence 0 and false for the conversion. Link check boxes
    // take no model, whatever it is.
    if (IsCheckBoxAt(point, 0))
        return false;
    CSheetCell cell;
    if (!CellAtPoint(point, false, &cell))
        return false;
    const int row = cell.row;
    const int col = cell.col;
    const int rows = GetMaxRows();
    CGeneralSpec* system = FindCategorySpec(1, keyText);
    const int systemKind = system ? SystemControllerKindOf(system) : 0;
    CGeneralSpec* remote = FindCategorySpec(2, keyText);
    CGeneralSpec* aerwyn = FindCategorySpec(3, keyText);
    CGeneralSpec* dcmc = FindCategorySpec(4, keyText);
    // Puts the question to the listener, whose answer 0 means allowed. The callers test the
    // model's kind first, so reaching this point with a listener means that the place suits the
    // model, and m_placeFits can be set before the answer is known.
    auto ask = [this](auto fn) {
        if (!m_pListener)
            return false;
        m_placeFits = true;
        if (fn() == 0)
            return true;
        m_lastRefusal = m_pListener->RefusalText();
        return false;
    };
    if (col == SystemControllerDropColumn() && row >= 4 && row <= rows)
        return systemKind == 1 && ask([&] { return m_pListener->CanDropSystemController(system); });
    if (col == AerwynDropColumn() && row >= 4 && row <= rows)
        return aerwyn && ask([&] { return m_pListener->CanDropAerwyn(aerwyn); });
    // The last two rows are the merged foot below the blocks, so they are left out here, while the
    // drop columns accept models down to the last row.
    if (col >= 5 && col <= 7 && row >= 4 && row <= rows - 2) {
        CGroup group;
        if (!GroupAbove(row, &group))
            return false;
        if (remote)
            return ask([&] { return m_pListener->CanDropRemoteController(remote, &group); });
        if (systemKind == 3)
            return ask([&] { return m_pListener->CanDropVxc(system, &group); });
        return false;
    }
    if (col >= 5 && col <= 7 && row >= 1 && row <= 3)
        return remote != nullptr;
    if (col == DcmcDropColumn() && row >= 4 && row <= rows)
        return dcmc && ask([&] { return m_pListener->CanDropDcmc(dcmc); });
    if (col == InterfaceDropColumn() && row >= 4 && row <= rows)
        return systemKind == 2 && ask([&] { return m_pListener->CanDropInterface(system); });
    return false;
}

bool CODAViewFpSpread::OnDragOver(const QMimeData* data, int x, int y, int state)
{
    if (!m_pDropSource)
        return false;
    if (state == 1) {
        m_pDropSource->SetDropAllowed(0);
        // The platform also leaves when the model is let go on a refused
        // place: the rule stays for the source to say, unless the pointer
        // really went elsewhere.
        if (!viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos())))
            m_pDropSource->SetRefusal(QString());
        return false;
    }
    if (state != 0 && state != 2)
        return false;
    const QPoint point(x, y);
    // Scrolls first, so that the cell tested below is the one under the pointer after the sheet
    // has moved.
    AutoScrollNearEdge(point);
    QString key;
    if (!ReadDragPayload(data, &key)) {
        m_pDropSource->SetDropAllowed(0);
        m_pDropSource->SetRefusal(QString());
        return false;
    }
    const bool allowed = CanDropAt(key, point);
    m_pDropSource->SetDropAllowed(allowed ? 1 : 0);
    // The drag's source tells the rule when the model is let go here.
    m_pDropSource->SetRefusal(allowed ? QString() : m_lastRefusal);
    return allowed;
}

bool CODAViewFpSpread::OnDragOverEvent(const QMimeData* data, double x, double y, int state)
{
    return OnDragOver(data, int(x), int(y), state);
}

void CODAViewFpSpread::OnDropEvent(const QMimeData* data, double x, double y)
{
    OnDragDrop(data, int(x), int(y));
}

void CODAViewFpSpread::OnDragDrop(const QMimeData* data, int x, int y)
{
    QString key;
    if (!ReadDragPayload(data, &key))
        return;
    const QPoint point(x, y);
    // A place the drag was refused takes nothing, whatever the platform
    // delivers; the source reports the rule.
    if (!CanDropAt(key, point))
        return;
    CSheetCell cell;
    const bool hasCell = CellAtPoint(point, false, &cell);
    CGeneralSpec* system = FindCategorySpec(1, key);
    const int systemKind = system ? SystemControllerKindOf(system) : 0;
    if (systemKind == 1) {
        CSystemController last;
        // Row 1 at the left column of the last system controller: one interface and two system
        // controllers give 7 + 2 * 3 = 13. The later strips start from 8 and 9 instead of 7,
        // because a further drop column lies before them. Without a readable record the listener
        // gets null.
        const bool has = ReadSystemControllerRecord(CSheetCell(1, 7 + 2 * (m_interfaceCount + m_systemControllerCount)), &last);
        if (m_pListener)
            m_pListener->OnSystemControllerDropped(system, has ? &last : nullptr);
        return;
    }
    if (CGeneralSpec* aerwyn = FindCategorySpec(3, key)) {
        CAerwyn last;
        const bool has = ReadAerwynRecord(CSheetCell(1, 8 + 2 * (m_interfaceCount + m_systemControllerCount + m_aerwynCount)), &last);
        if (m_pListener)
            m_pListener->OnAerwynDropped(aerwyn, has ? &last : nullptr);
        return;
    }
    if (CGeneralSpec* remote = FindCategorySpec(2, key)) {
        if (!hasCell)
            return;
        // The header belongs to no group, so it has a listener call of its own, and CanDropAtPlace
        // accepts it without asking the listener. In the block area the group is the one whose
        // block holds the row.
        if (cell.row >= 1 && cell.row <= 3 && cell.col >= 5 && cell.col <= 7) {
            if (m_pListener)
                m_pListener->OnRemoteControllerDroppedOnHeader(remote);
            return;
        }
        CGroup group;
        if (cell.row >= 4 && GroupAbove(cell.row, &group) && m_pListener)
            m_pListener->OnRemoteControllerDropped(remote, &group);
        return;
    }
    if (CGeneralSpec* dcmc = FindCategorySpec(4, key)) {
        CDCMC last;
        const bool has = ReadDcmcRecord(
            CSheetCell(1, 9 + 2 * (m_interfaceCount + m_systemControllerCount + m_aerwynCount + m_dcmcCount)), &last);
        if (m_pListener)
            m_pListener->OnDcmcDropped(dcmc, has ? &last : nullptr);
        return;
    }
    if (systemKind == 2) {
        if (m_pListener)
            m_pListener->OnInterfaceDropped(system, nullptr);
        return;
    }
    if (systemKind == 3 && hasCell && cell.row >= 4) {
        CGroup group;
        if (GroupAbove(cell.row, &group) && m_pListener)
            m_pListener->OnVxcDropped(system, &group);
    }
}

void CODAViewFpSpread::AutoScrollNearEdge(const QPoint& point)
{
    int cx = 0, cy = 0, cw = 0, ch = 0;
    // The lower right point of this cell, just past the fixed columns and rows, is where the
    // scrolling area is taken to begin.
    if (!GetCellPos(GetFixedCols(), GetFixedRows(), &cx, &cy, &cw, &ch))
        return;
    const QPoint corner(cx + cw + 1, cy + ch + 1);
    int width = 0, height = 0;
    GetClientArea(&width, &height);
    const int margin = kAutoScrollInterval; // 300 twips, the same number as the interval
    bool horizontal = false, forward = false, any = true;
    // Four bands of 300 twips run along the edges of the scrolling area and are tested in the
    // order left, top, right, bottom, so in a corner shared by two the earlier one wins. In a
    // width of 6000, x = 5800 is 200 from the edge and scrolls forward.
    if (corner.x() < point.x() && point.x() < corner.x() + margin) {
        horizontal = true;
        forward = false;
    } else if (corner.y() < point.y() && point.y() < corner.y() + margin) {
        horizontal = false;
        forward = false;
    } else if (point.x() < width && width - point.x() < margin) {
        horizontal = true;
        forward = true;
    } else if (point.y() < height && height - point.y() < margin) {
        horizontal = false;
        forward = true;
    } else {
        any = false;
    }
    if (!any)
        return;
    const qint64 now = CSheetClock::Current().TimeOfDayMs();
    const qint64 last = CSheetClock::s_lastScrollTime;
    // Allows at most one step per 300 ms, however often the drag reports. A negative last means no
    // scroll yet; now below last means the time of day has started again at midnight, and the step
    // is allowed. The clock's values are static, so sheets share them.
    if (last >= 0 && now >= last && now - last < kAutoScrollInterval)
        return;
    ScrollLine(horizontal, forward);
    CSheetClock::s_lastScrollTime = now;
    CSheetClock::s_lastScrollPoint = point;
}

bool CODAViewFpSpread::GetTextTip(int col, int row, bool* multiLine, int* tipWidth, QString* tip) const
{
    CSheetCell anchor;
    CSheetRange range;
    // The arguments come as column and row, while CSheetCell takes the row first.
    const int kind = HitTest(CSheetCell(row, col), &anchor, &range);
    QString text;
    bool ok = false;
    switch (kind) {
    case kHitIndoorUnit:
        if (CIndoorDevice* unit = FindListedUnit(anchor); unit && unit->Attribute()) {
            text = unit->Attribute()->GetModelName();
            ok = true;
        }
        break;
    case kHitRemoteController: {
        CRemoteController rc;
        ok = ReadRemoteControllerRecord(anchor, &rc);
        text = rc.GetModelName();
        break;
    }
    case kHitSystemController: {
        CSystemController sc;
        ok = ReadSystemControllerRecord(anchor, &sc);
        text = sc.GetModelName();
        break;
    }
    case kHitAerwyn: {
        CAerwyn aw;
        ok = ReadAerwynRecord(anchor, &aw);
        text = aw.GetModelName();
        break;
    }
    case kHitVxc: {
        CVXC vxc;
        ok = ReadVxcRecord(anchor, &vxc);
        text = vxc.GetModelName();
        break;
    }
    // Groups, interfaces, DCMC items and link boxes have no tip: ok stays false and the output
    // arguments are not written.
    default:
        break;
    }
    if (!ok)
        return false;
    *tip = text;
    *multiLine = true;
    *tipWidth = 1800;
    return true;
}

bool CODAViewFpSpread::OnTextTip(int col, int row, bool* multiLine, int* tipWidth, QString* tip)
{
    return GetTextTip(col, row, multiLine, tipWidth, tip);
}

// Formatting of the arrangement sheet after a fill, and the three display
// options.
#include <QFontMetrics>
#include <QImage>
#include "services/QuorPipingApp.h"
#include "control/Aerwyn.h"
#include "control/ControlItemText.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "document/Project.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"

namespace {
constexpr double kLine = 255;
constexpr double kHidden = 8;
} // namespace

// The line count is judged by encoded bytes in the current code page, not by characters, so a
// double-byte character weighs two. 16 bytes give one line, 17 give two (510), 34 or more give
// three (765), and longer text gets no further room. An empty text still gets a full line while
// descriptions are shown.
double CODAViewFpSpread::DescriptionHeight(const QString& text) const
{
    if (!m_showUnitDescription)
        return kHidden;
    const int bytes = int(CTextCodec::Current().Encode(text).size());
    if (bytes <= 16)
        return 255;
    if (bytes <= 33)
        return 510;
    return 765;
}

// The order matters. The group blocks set their row heights and spans first, WriteCategoryHeaders
// then lays its prompts over blocks that FormatGroupBlock has split into single cells, and
// FitGroupColumn comes after both because it counts how many lines fit into the finished row
// heights.
void CODAViewFpSpread::FinishLayout()
{
    SetText(1, 1, LoadQuorString(366));
    SetText(3, 1, LoadQuorString(367));
    SetText(5, 1, LoadQuorString(356));
    CSheetCell block;
    if (GetFirstBlockCell(&block)) {
        do
            FormatGroupBlock(block);
        while (GetNextBlockCell(&block));
    }
    CSheetCell cell;
    if (GetFirstSystemControllerCell(&cell))
        do
            FormatItemHeader(cell);
        while (GetNextSystemControllerCell(&cell));
    if (GetFirstAerwynCell(&cell))
        do
            FormatAerwynHeader(cell);
        while (GetNextAerwynCell(&cell));
    if (GetFirstDcmcCell(&cell))
        do
            FormatItemHeader(cell);
        while (GetNextDcmcCell(&cell));
    FormatInterfaceHeader();
    WriteCategoryHeaders();
    FitUnitColumn();
    FitGroupColumn();
    // The three fixed headers stand in boxes over rows 1 to 3 (columns 1-2,
    // 3-4 and 5-7); their texts run across the inner cells, so no inner
    // line may cross them.
    for (const auto& [first, last] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{5, 7}}) {
        // SetCellBorder takes left, top, right, bottom. For the box of columns 5 to 7 this clears
        // the right edges of columns 5 and 6 and leaves that of column 7, the box's outer line;
        // the next call stops at row 2 for the same reason.
        SetCellBorder(first, 1, last - 1, 3, kEdgeRight, COLORREF(-1), kBorderNone);
        SetCellBorder(first, 1, last, 2, kEdgeBottom, COLORREF(-1), kBorderNone);
    }
    const int m = GetMaxRows();
    AddCellSpan(1, m - 1, 2, 2);
    AddCellSpan(3, m - 1, 2, 2);
    AddCellSpan(5, m - 1, 3, 2);
    auto pairs = [&](int first, int count) {
        for (int k = 0; k < count; ++k) {
            const int c = first + 2 * k;
            AddCellSpan(c, 2, 2, 1);
            AddCellSpan(c, 3, 2, 1);
            AddCellSpan(c, m - 1, 2, 2);
        }
    };
    pairs(FirstSystemControllerColumn(), m_systemControllerCount);
    pairs(FirstAerwynColumn(), m_aerwynCount);
    pairs(FirstDcmcColumn(), m_dcmcCount);
    pairs(8, m_interfaceCount);
}

// Rows t to b belong to one group, three for a unit: a block at row 4 with two units runs to row
// 9, so n is 6 and the slots start at rows 4 and 7. The marks are written to row t because that
// row anchors the spans over the block.
void CODAViewFpSpread::FormatGroupBlock(const CSheetCell& block)
{
    CSheetRange range;
    if (!GetBlockRange(block, &range) || range.bottom < range.top)
        return;
    const int t = range.top;
    const int b = range.bottom;
    const int n = b - t + 1;
    SetHAlign(1, t, kAlignCenter);
    SetVAlign(1, t, kAlignMiddle);
    AddCellSpan(1, t, 1, n);
    SetHAlign(2, t, kAlignLeft);
    SetVAlign(2, t, kAlignMiddle);
    SetWrapsWhole(2, t, true);
    AddCellSpan(2, t, 1, n);
    SetCellBorder(2, t, 2, b, kEdgeRight, COLORREF(-1), kBorderNone);
    if (GetBlockUnitCount(block) > 0) {
        for (int u = t; u <= b; u += 3)
            FormatUnitSlot(CSheetCell(u, 3), range);
    } else if (b - t >= 1) {
        AddCellSpan(3, t, 2, b - t);
    }
    SetCellBorder(6, t, 6, b, kEdgeRight, COLORREF(-1), kBorderNone);
    if (b > t)
        SetCellBorder(5, t, 7, b - 1, kEdgeBottom, COLORREF(-1), kBorderNone);
    // Old spans in columns 6 and 7 would hide the rows beneath their anchors, where remote
    // controllers are listed one per row. A block without a remote controller can be merged again
    // later by WriteCategoryHeaders.
    for (int j = t; j <= b - 1; ++j) {
        RemoveCellSpan(6, j);
        RemoveCellSpan(7, j);
    }
    const int remotes = GetBlockRemoteCount(block);
    if (remotes > 0 || GetBlockVxcFlag(block) > 0) {
        FormatRemoteRow(CSheetCell(t, 5));
        int formatted = 1;
        for (int r = t + 1; r <= b && formatted < remotes; ++r, ++formatted)
            FormatRemoteRow(CSheetCell(r, 5));
    }
    CProject* project = GetProject();
    CGroup* group = ProjectGroupOfBlock(block);
    CGroup copy;
    const bool hasCopy = ReadBlockGroup(block, &copy);
    const bool ventilationGroup = project && hasCopy && project->IsAerwynGroup(&copy);
    for (int k = 0; k < m_systemControllerCount; ++k) {
        const int c = FirstSystemControllerColumn() + 2 * k;
        AddCellSpan(c, 2, 2, 1);
        AddCellSpan(c, 3, 2, 1);
        // Without a QBus unit the cell gets no check box here, in line with
        // IsSystemControllerLinkCell, which refuses clicks for such a group.
        if (group && group->HasQBusUnit()) {
            SetCellType(c, t, kTypeCheckBox);
            SetHAlign(c, t, kAlignCenter);
            SetVAlign(c, t, kAlignMiddle);
        }
        AddCellSpan(c, t, 2, n);
    }
    const bool holdsUnits = GetBlockUnitCount(block) > 0;
    for (int k = 0; k < m_aerwynCount; ++k) {
        const int c = FirstAerwynColumn() + 2 * k;
        CAerwyn aerwyn;
        const bool read = ReadAerwynRecord(CSheetCell(1, c), &aerwyn);
        // An Aerwyn with a group name is linked to whole groups, so its mark is one cell over the
        // block. One without is linked unit by unit: FormatUnitSlot has already merged its cells
        // in threes, and a span over the block would cover them, hence the narrower condition in
        // the other branch.
        if (read && aerwyn.HasGroupName()) {
            if (ventilationGroup) {
                QImage mark;
                // In a ventilation group the mark is a picture, not a check box, so a click does
                // not toggle it: GetCheckBoxState answers false for it. When the name differs or
                // the bitmap cannot be loaded, the cell is emptied.
                if (hasCopy && aerwyn.IsGroupNamed(copy) && control_text::LoadBitmapPicture(kCheckMarkBitmap, &mark)) {
                    SetCellPicture(c, t, mark);
                    SetHAlign(c, t, kAlignCenter);
                    SetVAlign(c, t, kAlignMiddle);
                } else {
                    SetCellText(c, t, QString());
                }
            } else if (holdsUnits) {
                if (group && !group->HasAirToWaterUnit() && !group->HasCloseControlUnit()
                    && aerwyn.GetConnection() == 0) {
                    SetCellType(c, t, kTypeCheckBox);
                    SetHAlign(c, t, kAlignCenter);
                    SetVAlign(c, t, kAlignMiddle);
                } else if (aerwyn.GetConnection() == 1) {
                    SetCellText(c, t, QString());
                }
            }
            AddCellSpan(c, t, 2, n);
        } else if (ventilationGroup || !holdsUnits) {
            AddCellSpan(c, t, 2, n);
        }
        AddCellSpan(c, 2, 2, 1);
        AddCellSpan(c, 3, 2, 1);
    }
    for (int k = 0; k < m_dcmcCount; ++k) {
        const int c = FirstDcmcColumn() + 2 * k;
        AddCellSpan(c, 2, 2, 1);
        AddCellSpan(c, 3, 2, 1);
        AddCellSpan(c, t, 2, n);
    }
    if (m_interfaceCount == 1) {
        AddCellSpan(8, 2, 2, 1);
        AddCellSpan(8, 3, 2, 1);
        AddCellSpan(8, t, 2, n);
    }
    SetCellBorder(3, b, 5, b, kEdgeBottom, m_gridColor, kBorderSolid);
}

// A unit takes three rows: u and u + 1 have a fixed height, u + 2 grows with the unit's
// description. v keeps the check box span inside the block when fewer than three rows are left;
// with a block ending at row 8, a slot at row 7 spans two rows.
void CODAViewFpSpread::FormatUnitSlot(const CSheetCell& unitCell, const CSheetRange& blockRange)
{
    const int u = unitCell.row;
    const int v = std::min(blockRange.bottom, u + 2);
    SetHAlign(4, u, kAlignCenter);
    SetVAlign(4, u, kAlignBottom);
    SetHAlign(3, u + 1, kAlignCenter);
    SetVAlign(3, u + 1, kAlignTop);
    SetCellBorder(3, u + 1, 4, u + 1, kEdgeBottom, COLORREF(-1), kBorderNone);
    CIndoorDevice* unit = FindListedUnit(CSheetCell(u, 3));
    if (unit) {
        QString description;
        if (CIndoorAttribute* a = unit->IndoorAttribute())
            description = a->Description();
        SetRowHeight(u + 2, DescriptionHeight(description));
    }
    SetRowHeight(u, kLine);
    SetRowHeight(u + 1, kLine);
    for (int k = 0; k < m_aerwynCount; ++k) {
        const int c = FirstAerwynColumn() + 2 * k;
        CAerwyn aerwyn;
        // Aerwyns with a group name are handled per block in FormatGroupBlock. For the others the
        // span is anchored at row u, where ToggleLink later looks up the unit's record from the
        // clicked anchor.
        if (!ReadAerwynRecord(CSheetCell(1, c), &aerwyn) || aerwyn.HasGroupName())
            continue;
        if (unit && unit->AcceptsLocalRemoteController()) {
            SetCellType(c, u, kTypeCheckBox);
            SetHAlign(c, u, kAlignCenter);
            SetVAlign(c, u, kAlignMiddle);
        }
        AddCellSpan(c, u, 2, v - u + 1);
    }
}

// The cell's column is the left one of a pair, the address, with the wider name column to its
// right. Rows 2 and 3 are shared by the headers of the whole sheet, so a call for one header sets
// the heights of the others too.
void CODAViewFpSpread::FormatItemHeader(const CSheetCell& cell)
{
    const int c = cell.col;
    SetHAlign(c + 1, 1, kAlignCenter);
    SetVAlign(c + 1, 1, kAlignMiddle);
    SetColWidth(c, m_showUnitAddress ? 360 : 0);
    SetColWidth(c + 1, 1500);
    SetHAlign(c, 2, kAlignLeft);
    SetVAlign(c, 2, kAlignMiddle);
    SetRowHeight(2, m_showUnitName ? kLine : kHidden);
    SetRowHeight(3, DescriptionHeight(QString()));
    SetCellBorder(c, 2, c + 2, 2, kEdgeBottom, COLORREF(-1), kBorderNone);
}

void CODAViewFpSpread::FormatAerwynHeader(const CSheetCell& cell)
{
    // FormatItemHeader sets row 3 back to one line, so the height reached by earlier headers is
    // taken first and put back. With 510 from a previous Aerwyn and a 10-byte description here, h
    // is 255 and the row stays at 510.
    const double before = GetRowHeight(3);
    FormatItemHeader(cell);
    SetRowHeight(3, before > 0 ? before : DescriptionHeight(QString()));
    CAerwyn aerwyn;
    if (ReadAerwynRecord(cell, &aerwyn)) {
        const double h = DescriptionHeight(aerwyn.GetDescription());
        if (!m_showUnitDescription || GetRowHeight(3) < h)
            SetRowHeight(3, h);
    } else {
        SetRowHeight(3, DescriptionHeight(QString()));
    }
}

void CODAViewFpSpread::FormatInterfaceHeader()
{
    if (m_interfaceCount == 1)
        FormatItemHeader(CSheetCell(1, 8));
}

void CODAViewFpSpread::FormatRemoteRow(const CSheetCell& cell)
{
    const int r = cell.row;
    SetHAlign(6, r, kAlignCenter);
    SetVAlign(6, r, kAlignMiddle);
    SetHAlign(7, r, kAlignLeft);
    SetVAlign(7, r, kAlignMiddle);
    SetColWidth(7, 2100);
}

void CODAViewFpSpread::WriteCategoryHeaders()
{
    CSheetCell block;
    if (GetFirstBlockCell(&block)) {
        do {
            CGroup* group = ProjectGroupOfBlock(block);
            const bool standard = group && group->HasStandardRemoteController();
            if (GetBlockRemoteCount(block) == 0 && GetBlockVxcFlag(block) == 0 && !standard) {
                const int t = block.row;
                const int k = GetBlockUnitCount(block);
                // The last row follows from the unit count: two units at row 4 give 4 + 6 - 1 = 9,
                // and a block without units is taken as two rows.
                const int last = k == 0 ? t + 1 : t + 3 * k - 1;
                AddCellSpan(5, t, 3, last - t + 1);
                SetCellText(5, t, LoadQuorString(727));
                SetHAlign(5, t, kAlignCenter);
                SetVAlign(5, t, kAlignMiddle);
                SetForeColor(5, t, kPromptColor);
            }
        } while (GetNextBlockCell(&block));
    }
    const int rows = GetMaxRows();
    const struct {
        int column;
        UINT header;
        bool multiLine;
    } drops[] = {
        {SystemControllerDropColumn(), 355, true},
        {AerwynDropColumn(), 4400, false},
        {DcmcDropColumn(), 539, true},
        {InterfaceDropColumn(), 590, true},
    };
    for (const auto& d : drops) {
        // Below four rows the span's height, rows - 3, would be zero or negative. With 12 rows it
        // is 9, rows 4 to 12, the same rows that CanDropAtPlace accepts for the drop columns.
        if (rows >= 4) {
            AddCellSpan(d.column, 4, 1, rows - 3);
            SetCellText(d.column, 4, LoadQuorString(357));
            SetDownward(d.column, 4, true);
            SetHAlign(d.column, 4, kAlignRight);
            SetVAlign(d.column, 4, kAlignMiddle);
            SetForeColor(d.column, 4, kPromptColor);
        }
        AddCellSpan(d.column, 1, 1, 3);
        SetCellText(d.column, 1, LoadQuorString(d.header));
        SetMultiLine(d.column, 1, d.multiLine);
        SetHAlign(d.column, 1, kAlignCenter);
        SetVAlign(d.column, 1, kAlignMiddle);
    }
}

// -------------------------------------------------------------- options ---

std::vector<CGroup*> CODAViewFpSpread::ShownGroups() const
{
    // The option methods walk this list and the sheet's blocks in step, the first group with the
    // first block and so on. The filter and the order here must therefore match the blocks as they
    // were filled, or texts and heights land in another group's rows.
    std::vector<CGroup*> out;
    CProject* project = GetProject();
    if (!project)
        return out;
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        if (g->GetConnectedUnitCount() > 0 || project->IsAerwynGroup(g))
            out.push_back(g);
    }
    return out;
}

namespace {
// The index in the result is the slot number: member k stands at row t + 3 * k of its block. Empty
// entries and units not placed are left out, so they take up no slot.
std::vector<CIndoorDevice*> PlacedMembers(const CGroup* group)
{
    std::vector<CIndoorDevice*> out;
    for (const auto& entry : group->m_units)
        if (entry && entry->m_pIndoor && entry->m_pIndoor->IsPlaced())
            out.push_back(entry->m_pIndoor);
    return out;
}
} // namespace

void CODAViewFpSpread::FitUnitColumn()
{
    const QFontMetrics metrics(GetCellFont());
    int widest = 0;
    for (CGroup* group : ShownGroups())
        for (CIndoorDevice* unit : PlacedMembers(group))
            if (unit->Attribute())
                widest = std::max(widest, metrics.horizontalAdvance(unit->Attribute()->GetModelName()));
    // The cell's inner margins and a pixel to spare on each side.
    const double needed = PixelsToTwipsX(widest + 6);
    // At 96 dpi a widest name of 100 pixels needs 106 pixels or 1590 twips. The column may grow
    // beyond kUnitColumnWidth but does not go below it, also when there is no unit.
    SetColWidth(4, std::max(kUnitColumnWidth, needed));
}

// A name may wrap, so what counts is whether its lines fit into the height of its block. That
// height depends on rows the name and description options shrink or grow, which is why both option
// methods call this again at their end.
void CODAViewFpSpread::FitGroupColumn()
{
    const QFont& font = GetCellFont();
    const QFontMetrics metrics(font);
    const int lineHeight = std::max(1, LinePitch(font));
    // The cell's inner room: 2 pixels each side, 1 above and below.
    int inner = TwipsToPixelsX(kGroupColumnWidth) - 4;
    const int form = inner;
    CSheetCell block;
    if (GetFirstBlockCell(&block)) {
        do {
            CSheetRange range;
            const QString name = GetText(2, block.row);
            if (name.isEmpty() || !GetBlockRange(block, &range))
                continue;
            int height = 0;
            for (int r = range.top; r <= range.bottom; ++r)
                height += TwipsToPixelsY(GetRowHeight(r));
            // At 96 dpi three rows of 255 twips make 51 pixels; less 2 for the margins and at a
            // line pitch of 16 that is 49 / 16 = 3 lines. At least one line is assumed, even for
            // very low rows.
            const int lines = std::max(1, (height - 2) / lineHeight);
            const auto fits = [&](int width) { return int(WholeLines(name, font, width).size()) <= lines; };
            if (fits(inner))
                continue;
            // On one line at its whole width; the least width that keeps
            // it to the lines its block holds.
            int low = inner + 1, high = std::max(low, metrics.horizontalAdvance(name));
            // Halving relies on a wider column needing no more lines than a narrower one. With low
            // 101 and high 300 the first try is 200: if it fits, high becomes 200, otherwise low
            // becomes 201, until both meet at the least fitting width.
            while (low < high) {
                const int mid = low + (high - low) / 2;
                if (fits(mid))
                    high = mid;
                else
                    low = mid + 1;
            }
            inner = high;
        } while (GetNextBlockCell(&block));
    }
    // An unchanged width returns the constant itself, since the way through whole pixels and back
    // could round it.
    SetColWidth(2, inner == form ? kGroupColumnWidth : std::max(kGroupColumnWidth, double(PixelsToTwipsX(inner + 4))));
}

void CODAViewFpSpread::SetShowUnitName(int on)
{
    if (CQuorPipingApp* app = QuorApp())
        app->SetDisplayUnitName(on ? 1 : 0);
    m_showUnitName = on ? 1 : 0;
    SetRowHeight(2, on ? kLine : 7.999);
    CSheetCell block;
    if (!GetFirstBlockCell(&block))
        return;
    for (CGroup* group : ShownGroups()) {
        const int t = block.row;
        const std::vector<CIndoorDevice*> members = PlacedMembers(group);
        for (int k = 0; k < int(members.size()); ++k) {
            const int u = t + 3 * k;
            // Row t + 1 also carries the text of the second remote controller, so in a block with
            // remote controllers the first unit's name row keeps its height.
            if (GetBlockRemoteCount(block) == 0 || k > 0)
                SetRowHeight(u + 1, on ? kLine : kHidden);
            QString model;
            if (on && members[size_t(k)]->Attribute())
                model = members[size_t(k)]->Attribute()->GetModelName();
            SetCellText(3, u + 1, model);
            SetHAlign(3, u + 1, kAlignCenter);
            SetVAlign(3, u + 1, kAlignTop);
        }
        const CRemoteControllerList& remotes = group->GetRemoteControllers();
        for (int j = 0; j < int(remotes.size()) && j < BlockRowCount(block); ++j)
            SetCellText(7, t + j, RemoteText(remotes[size_t(j)].get(), group));
        if (!GetNextBlockCell(&block))
            break;
    }
    FitGroupColumn();
}

void CODAViewFpSpread::SetShowUnitDescription(int on)
{
    if (CQuorPipingApp* app = QuorApp())
        app->SetDisplayUnitDescription(on ? 1 : 0);
    // Set before the heights below, because DescriptionHeight reads this member.
    m_showUnitDescription = on ? 1 : 0;
    SetRowHeight(3, on ? kLine : kHidden);
    if (CProject* project = GetProject()) {
        // Row 3 starts at one line and grows to the tallest Aerwyn description: 10 and then 20
        // bytes give 255, then 510.
        for (const CAerwyn* aerwyn : project->m_aerwyns) {
            if (!on)
                SetRowHeight(3, kHidden);
            else if (GetRowHeight(3) < DescriptionHeight(aerwyn->GetDescription()))
                SetRowHeight(3, DescriptionHeight(aerwyn->GetDescription()));
        }
    }
    CSheetCell block;
    if (!GetFirstBlockCell(&block))
        return;
    for (CGroup* group : ShownGroups()) {
        const std::vector<CIndoorDevice*> members = PlacedMembers(group);
        for (int k = 0; k < int(members.size()); ++k) {
            QString description;
            if (CIndoorAttribute* a = members[size_t(k)]->IndoorAttribute())
                description = a->Description();
            SetRowHeight(block.row + 3 * k + 2, DescriptionHeight(description));
        }
        if (!GetNextBlockCell(&block))
            break;
    }
    FitGroupColumn();
}

void CODAViewFpSpread::SetShowUnitAddress(int on)
{
    if (CQuorPipingApp* app = QuorApp())
        app->SetDisplayUnitAddress(on ? 1 : 0);
    m_showUnitAddress = on ? 1 : 0;
    const double w = on ? 360 : 0;
    for (int k = 0; k < m_systemControllerCount; ++k)
        SetColWidth(FirstSystemControllerColumn() + 2 * k, w);
    for (int k = 0; k < m_aerwynCount; ++k)
        SetColWidth(FirstAerwynColumn() + 2 * k, w);
    // The PI/AI/DIDO and interface address columns as the layout gives them,
    // so that the option shows what a rebuild shows.
    for (int k = 0; k < m_dcmcCount; ++k)
        SetColWidth(FirstDcmcColumn() + 2 * k, w);
    if (m_interfaceCount == 1)
        SetColWidth(8, w);
    CSheetCell block;
    if (!GetFirstBlockCell(&block))
        return;
    for (CGroup* group : ShownGroups()) {
        for (size_t k = 0; k < PlacedMembers(group).size(); ++k)
            SetColWidth(3, w);
        SetColWidth(5, w);
        if (!GetNextBlockCell(&block))
            break;
    }
}

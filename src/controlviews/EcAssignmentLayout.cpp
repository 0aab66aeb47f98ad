/*
 * Lays out, hit-tests and draws the EC assignment as rows of fixed pitch. Drawing and hit tests
 * take their rectangles from the same box functions, so a change there moves the picture and its
 * sensitive areas together. Each further box is offset from the one before it, starting at the
 * entry box. The entries are held by reference: the caller's vector must outlive the layout, and
 * entries added to it later shift the trailing box without further calls.
 */
#include "controlviews/EcAssignmentLayout.h"

#include "catalogue/GeneralSpecCatalogue.h"
#include "control/SystemController.h"
#include "document/EcController.h"
#include "document/Project.h"
#include "services/GraphicsContext.h"

namespace {
// A box takes 45 of these, which leaves 60 below it for up to four text lines before the next row
// starts.
constexpr int kRowPitch = 105;
// Equals the width of a box, so limited texts stay within their own column.
constexpr int kTextWidth = 125;
constexpr COLORREF kBlack = QuorRgb(0, 0, 0);
constexpr COLORREF kSelectionBlue = QuorRgb(0, 0, 255);

// Intersects the box with the rectangle MakeHitRect builds from the point, not with the point
// itself. Neighbouring expansion slots share an edge, so the callers' search order decides when a
// probe touches two boxes.
bool Touches(const CRect& box, CPoint point)
{
    CRect probe, overlap;
    MakeHitRect(point, &probe);
    return overlap.IntersectRect(probe, box);
}

// The dotted frame sets a place to drop on apart from the solid frame of an occupied slot.
void DrawDropBox(CGraphicsContext* gc, const CRect& box, const QString& hint)
{
    gc->DrawDottedFrame(box, 1, kBlack);
    gc->SelectFontOfType(kFontNormal2);
    gc->DrawColoredTextNoClip(CRect(box.left + 5, box.top + 2, box.right - 5, box.bottom - 2), hint, kBlack, kTextLeft);
}
} // namespace

// Row 2, for example, runs from top 230 to bottom 275. An index equal to the entry count is valid
// and gives the trailing box.
CRect CEcAssignmentLayout::EntryBox(int i)
{
    return CRect(20, 20 + kRowPitch * i, 145, 65 + kRowPitch * i);
}

CRect CEcAssignmentLayout::AdapterSlot(int i)
{
    CRect r = EntryBox(i);
    r.OffsetRect(145, 0);
    return r;
}

// Slots 0, 1 and 2 start at 310, 435 and 560 and adjoin without a gap.
CRect CEcAssignmentLayout::ExpansionSlot(int i, int j)
{
    CRect r = AdapterSlot(i);
    r.OffsetRect(145 + 125 * j, 0);
    return r;
}

// The width is the right edge of the third expansion slot, 560 + 125. The height is the bottom of
// the trailing box: two entries give 275, as EntryBox(2) does.
CSize CEcAssignmentLayout::PictureSize(int entryCount)
{
    return CSize(685, kRowPitch * entryCount + 65);
}

// Also gives -1 while there is no catalogue, so callers need no check of their own.
int CEcAssignmentLayout::CatalogueKindOf(const QString& model)
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CSystemControllerSpec* spec = catalogue ? catalogue->FindSystemControllerSpec(model) : nullptr;
    return spec ? spec->GetItemKind() : -1;
}

CEcController* CEcAssignmentLayout::HitEcController(CPoint point) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (Touches(EntryBox(int(i)), point))
            return m_entries[i];
    return nullptr;
}

// Both outputs may be null and stay untouched on false. A hit on an empty slot sets the adapter to
// null.
bool CEcAssignmentLayout::HitAdapterSlot(CPoint point, int emptyFlag, CEcController** entry, CSystemController** adapter) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!Touches(AdapterSlot(int(i)), point))
            continue;
        CEcController* e = m_entries[i];
        // A slot of the other state under the point ends the search.
        if ((e->GetAdapter() != nullptr) == (emptyFlag != 0))
            return false;
        if (entry)
            *entry = e;
        if (adapter)
            *adapter = e->GetAdapter();
        return true;
    }
    return false;
}

// Returns the slot index within the row, not the row; the row comes back through entry, which is
// left alone on -1. With freeFlag set, a row holding two controllers answers 2 for its third slot,
// and a full row offers nothing.
int CEcAssignmentLayout::HitSystemControllerSlot(CPoint point, int freeFlag, CEcController** entry) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        CEcController* e = m_entries[i];
        const int count = e->GetSystemControllerCount();
        if (freeFlag) {
            // The count doubles as the index of the next free slot because occupied slots are
            // filled from 0 without gaps.
            if (count < CEcController::kMaxSlots && Touches(ExpansionSlot(int(i), count), point)) {
                if (entry)
                    *entry = e;
                return count;
            }
            continue;
        }
        for (int j = 0; j < count; ++j) {
            if (Touches(ExpansionSlot(int(i), j), point)) {
                if (entry)
                    *entry = e;
                return j;
            }
        }
    }
    return -1;
}

bool CEcAssignmentLayout::HitTrailingBox(CPoint point) const
{
    return Touches(TrailingBox(), point);
}

void CEcAssignmentLayout::DrawTexts(CGraphicsContext* gc, const CRect& box, const Flags& flags, const QString& symbol,
                                    const QString& model, const QString& name, unsigned ip) const
{
    CSize line;
    // The line height comes from a fixed word, so an empty symbol or name still takes up its line.
    gc->MeasureTextInFont(&line, QStringLiteral("dummy"), kFontNormal2);
    int y = box.bottom + 3;
    // Captures y by reference and moves it on only for rows that are shown, so a switched-off text
    // leaves no gap.
    const auto row = [&](bool on, const QString& text, bool limited) {
        if (!on)
            return;
        gc->SelectFontOfType(kFontNormal2);
        if (limited) {
            gc->DrawColoredText(CRect(box.left, y, box.left + kTextWidth, y + line.cy), text, kBlack, kTextLeft);
        } else {
            // The address gets a box of its own measured width and may run past the column.
            CSize size;
            gc->MeasureTextInFont(&size, text, kFontNormal2);
            gc->DrawColoredTextNoClip(CRect(box.left, y, box.left + size.cx, y + line.cy), text, kBlack, kTextLeft);
        }
        y += line.cy;
    };
    row(flags.symbol, symbol, true);
    row(flags.model, model, true);
    row(flags.name, name, true);
    row(flags.ip, FormatIpAddress(ip), false);
}

CSize CEcAssignmentLayout::Draw(CGraphicsContext* gc, const Flags& flags, const Selection& selection, int printing) const
{
    gc->CreateFonts();
    const int n = int(m_entries.size());
    for (int i = 0; i < n; ++i) {
        const CEcController* e = m_entries[size_t(i)];
        const CRect box = EntryBox(i);
        // The condition groups as (printing || kind == 79), so printing takes 378 without a
        // catalogue lookup.
        const int picture = printing || CatalogueKindOf(e->GetModel()) == 79 ? 378 : 111;
        gc->DrawBitmap(CPoint(box.left + 30, box.top + 5), picture);
        if (!printing && selection.entry == e)
            gc->DrawSolidFrame(box, 1, kSelectionBlue);
        DrawTexts(gc, box, flags, e->GetSymbol(), e->GetModel(), e->GetName(), e->GetIpAddress());

        const CRect adapterBox = AdapterSlot(i);
        if (const CSystemController* a = e->GetAdapter()) {
            gc->DrawSolidFrame(adapterBox, 1, kBlack);
            gc->DrawBitmap(CPoint(adapterBox.left + 30, adapterBox.top + 5), 424);
            // Drawn after the black frame on the same rectangle, so that the blue one stays
            // visible.
            if (!printing && selection.adapter == a)
                gc->DrawSolidFrame(adapterBox, 1, kSelectionBlue);
            DrawTexts(gc, adapterBox, flags, a->GetSymbol(), a->GetModelName(), a->GetName(), a->m_nIPAddress);
        } else if (!printing) {
            DrawDropBox(gc, adapterBox, QStringLiteral("Drag&Drop a\nRZ Adapter"));
        }

        const int count = e->GetSystemControllerCount();
        for (int j = 0; j < count; ++j) {
            const CSystemController* c = e->GetSystemController(j);
            const CRect slot = ExpansionSlot(i, j);
            gc->DrawSolidFrame(slot, 1, kBlack);
            // Printing pretends kind 82 for each controller, which fixes the picture at 411.
            const int kind = printing ? 82 : c->GetItemKind();
            gc->DrawBitmap(CPoint(slot.left + 30, slot.top + 5), kind == 82 ? 411 : 112);
            if (!printing && selection.expansion == c)
                gc->DrawSolidFrame(slot, 1, kSelectionBlue);
            // The name row shows the owner's name, or an empty line when the controller has no
            // owner.
            DrawTexts(gc, slot, flags, c->GetSymbol(), c->GetModelName(), c->m_pOwner ? c->m_pOwner->GetName() : QString(),
                      c->m_nIPAddress);
        }
        if (count < CEcController::kMaxSlots && !printing)
            DrawDropBox(gc, ExpansionSlot(i, count), QStringLiteral("Drag&Drop an\nexpansion\ncontroller"));
    }
    if (!printing)
        DrawDropBox(gc, TrailingBox(),
                    m_expansionMissing ? QStringLiteral("An expansion\ncontroller is\nneeded first")
                                       : QStringLiteral("Drag&Drop a\ncentralized\ncontroller"));
    // back() must not be called on an empty vector; the width is then 145, the right edge of the
    // trailing box.
    const int width = n ? ExpansionSlot(n - 1, m_entries.back()->GetSystemControllerCount()).right : 145;
    return CSize(width, TrailingBox().bottom);
}

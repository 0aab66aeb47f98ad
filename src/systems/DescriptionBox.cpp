/*
 * Chooses and paints the legend of a piping diagram. The view's document leads to the current
 * system, whose series and label flags, with the application's capacity setting, select a picture
 * id; that id then decides both the bitmap and the words written over its lower part. The words
 * are worked out apart from the drawing, from the id and the address flag, so the id tables and
 * the id cases have to agree.
 */
#include "systems/DescriptionBox.h"
#include <QImage>
#include "services/QuorPipingApp.h"
#include "catalogue/SeriesPredicates.h"
#include "model/SystemProject.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

#include "framework/StringTable.h"
#include "model/ModelServices.h"

namespace {
constexpr int kDefaultLegend = 165;
// COLORREF keeps red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGoldenrod = 0x20A5DA;
// Where the symbols of the legend picture end and its written lines begin.
constexpr int kTextTop = 68;
constexpr int kTextIndent = 6;
} // namespace

// The plain pictures stand for corrected capacities ("capacitycorrect" 0
// corrects them), the others for the rated ones.
CDescriptionBox::Texts CDescriptionBox::LegendTexts(int legendId, bool addresses)
{
    Texts t;
    if (addresses) {
        t.sample = {{QStringLiteral("Q-BUS Address"), kBlack}};
        return t;
    }
    enum { kCool, kHeat, kBoth } mode = kCool;
    // These ids mirror the tables in GetLegendBitmapId. An id in neither case counts as cooling,
    // which covers 165, 245, 343 and 344; a new heating picture must be added here or it is
    // labelled as cooling.
    switch (legendId) {
    case 167: case 244: case 345: case 346: mode = kHeat; break;
    case 166: case 246: case 347: case 348: mode = kBoth; break;
    default: break;
    }
    if (mode == kCool)
        t.sample = {{QStringLiteral("Cooling"), kBlue}, {QStringLiteral(" Sensible"), kBlue}};
    else if (mode == kHeat)
        t.sample = {{QStringLiteral("Heating"), kRed}};
    else
        t.sample = {{QStringLiteral("Cooling"), kBlue}, {QStringLiteral(" / "), kBlack}, {QStringLiteral("Heating"), kRed}};
    const bool rated = legendId >= 343 && legendId <= 348;
    // UnitCal is asked first and wins if both units are set; 383 is the text when neither is.
    const UINT unit = model_services::UnitCal() ? 384 : model_services::UnitBtu() ? 382 : 383;
    t.notes = {{QStringLiteral("Capacity in %1, %2").arg(LoadQuorString(unit), rated ? QStringLiteral("rated")
                                                                                     : QStringLiteral("corrected")),
                kBlack},
               {QStringLiteral("Short of the required capacity"), kGoldenrod}};
    return t;
}

int CDescriptionBox::GetLegendBitmapId() const
{
    const CSystemProject* project = CSystemProject::CurrentProjectOf(m_pView ? m_pView->GetDocument() : nullptr);
    const CSystem* system = project ? project->ProjectCurrentSystem() : nullptr;
    if (!system)
        return kDefaultLegend;
    // Stays 0, and so selects the plain pictures, when there is no application object.
    int corrected = 0;
    if (CQuorPipingApp* app = QuorApp())
        app->GetCapacityCorrect(&corrected);
    const bool heatRecovery = IsQ3FamilySeries(system->GetTypeName()) != 0;
    // Label flags in the order cooling, heating, cooling/heating; no capacity
    // label shows the cooling legend.
    int mode = 0;
    // The first flag that is set wins, so cooling hides the other two.
    if (system->GetShowCapacityCooling())
        mode = 0;
    else if (system->GetShowCapacityHeating())
        mode = 1;
    else if (system->GetShowCapacityBoth())
        mode = 2;
    // Indexed by series row, then by mode in the order cooling, heating, both. A series in the
    // second row with heating labels gives 244 for setting 0 and 346 for a nonzero one;
    // LegendTexts calls the first corrected and the second rated.
    static const int plain[2][3] = {{165, 167, 166}, {245, 244, 246}};
    static const int correctedIds[2][3] = {{343, 345, 347}, {344, 346, 348}};
    return (corrected ? correctedIds : plain)[heatRecovery ? 1 : 0][mode];
}

void CDescriptionBox::DrawLegendBitmap(CGraphicsContext& gc, const CSystem& system) const
{
    // The picture follows the view's current system, while only the address flag is taken from the
    // system passed in.
    const int id = GetLegendBitmapId();
    // Decoded once for the process, not on every paint.
    const QSize legend = CGraphicsContext::BitmapSize(id);
    if (legend.isEmpty())
        return;
    CRect r = m_rect;
    r.OffsetRect(-2, 2);
    // Anchored at the right: with a box right edge of 500 and a picture 100 wide, the right edge
    // moves to 498 and the picture starts at 392.
    r.left = r.right - legend.width() - 6;
    r.bottom = r.top + legend.height() + 2;
    gc.DrawBitmap(CPoint(r.left, r.top), id);
    // The lines below the symbols follow the settings the picture cannot know.
    const Texts t = LegendTexts(id, system.GetShowAddresses() != 0);
    int x = r.left + kTextIndent;
    int y = r.top + kTextTop;
    // The parts form one line, each starting where the measured width of the one before ends, so
    // they must be measured in the bold font they are drawn in.
    for (const Line& part : t.sample) {
        CSize size;
        gc.MeasureTextInFont(&size, part.text, kFontBold);
        gc.SelectFontOfType(kFontBold);
        gc.DrawColoredTextNoClip(CRect(x, y, x + size.cx, y + size.cy), part.text, part.color, kTextLeft);
        x += size.cx;
    }
    y += 14;
    // Notes advance by a fixed 12 units whatever their measured height. With address labels the
    // list is empty and nothing is drawn.
    for (const Line& note : t.notes) {
        CSize size;
        gc.MeasureTextInFont(&size, note.text, kFontNormal);
        gc.SelectFontOfType(kFontNormal);
        gc.DrawColoredTextNoClip(CRect(r.left + kTextIndent, y, r.left + kTextIndent + size.cx, y + size.cy), note.text,
                                 note.color, kTextLeft);
        y += 12;
    }
}

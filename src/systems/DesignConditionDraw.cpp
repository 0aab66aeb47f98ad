/*
 * Paints the design temperatures as a framed two-column box that grows upward from a fixed bottom
 * left corner. The texts are measured first, then the visible rows are collected from the lowest
 * to the highest, and finally they are drawn in that order with the title on top and the edge
 * around the result. Stored Celsius values are converted only while being formatted.
 */
#include <vector>
#include "framework/StringTable.h"
#include "framework/SettingsStore.h"
#include "systems/DesignCondition.h"
#include "services/GraphicsContext.h"

namespace {

constexpr int kFontNormal4 = 4;   // any other type selects the normal font

// Must follow the same rule as the unit choice behind GetUnitTitle; otherwise the numbers would
// stand under the wrong unit.
bool Fahrenheit()
{
    int celsius = 1;
    return CSettingsStore::Instance().ReadDword(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("unit_celsius"), &celsius)
        && celsius == 0;
}

struct Row {
    QString label;
    QString value;    // empty for a heading
};

} // namespace

void CDesignCondition::DrawBox(CGraphicsContext& gc) const
{
    const bool f = Fahrenheit();
    // One decimal in either unit: 27.0 stays 27.0 in Celsius and becomes 27.0 * 1.8 + 32 = 80.6 in
    // Fahrenheit.
    auto temperature = [f](double c) { return QString::asprintf("%.1f", f ? c * 1.8 + 32.0 : c); };
    auto humidity = [](int rh) { return QString::asprintf("%d", rh); };
    QString title;
    GetUnitTitle(title);
    const QString cooling = QStringLiteral("  ") + LoadQuorString(505);
    const QString heating = QStringLiteral("  ") + LoadQuorString(510);
    auto label = [](UINT id) { return QStringLiteral("    ") + LoadQuorString(id); };
    const QString indoorDb = label(511), hum = label(512), indoorWb = label(513), outdoorDb = label(514),
                  outdoorWb = label(515), water = label(517);

    // The drawing calls take no font, so the selected one has to be the font used for measuring.
    gc.SelectFontOfType(kFontNormal4);
    int rowHeight = 0, labelWidth = 0;
    // All labels are measured, even those of hidden rows, so the value column keeps its left edge
    // when the water or humidity rows are switched on.
    for (const QString& l : {cooling, heating, indoorDb, hum, indoorWb, outdoorDb, outdoorWb, water}) {
        CSize size;
        gc.MeasureTextInFont(&size, l, kFontNormal4);
        rowHeight = std::max(rowHeight, size.cy);
        labelWidth = std::max(labelWidth, size.cx);
    }

    // Rows from the bottom up.
    std::vector<Row> rows;
    // Ten rows are always present; water adds one to each half and outdoor humidity adds two to
    // the cooling half, fourteen at most. Each heading is pushed after its own rows because it
    // stands above them.
    if (m_showWater)
        rows.push_back({water, temperature(m_heatInletWater)});
    rows.push_back({outdoorWb, temperature(m_heatOutdoorWb)});
    rows.push_back({hum, humidity(m_heatOutdoorRh)});
    rows.push_back({outdoorDb, temperature(m_heatOutdoorDb)});
    rows.push_back({indoorDb, temperature(m_heatIndoorDb)});
    rows.push_back({heating, QString()});
    if (m_showWater)
        rows.push_back({water, temperature(m_coolInletWater)});
    if (m_showOutdoorHumidity) {
        rows.push_back({outdoorWb, temperature(m_coolOutdoorWb)});
        rows.push_back({hum, humidity(m_coolOutdoorRh)});
    }
    rows.push_back({outdoorDb, temperature(m_coolOutdoorDb)});
    rows.push_back({indoorWb, temperature(m_coolIndoorWb)});
    rows.push_back({hum, humidity(m_coolIndoorRh)});
    rows.push_back({indoorDb, temperature(m_coolIndoorDb)});
    rows.push_back({cooling, QString()});

    int valueWidth = 0;
    for (const Row& r : rows) {
        if (r.value.isEmpty())
            continue;
        CSize size;
        gc.MeasureTextInFont(&size, r.value, kFontNormal4);
        valueWidth = std::max(valueWidth, size.cx);
    }
    // Only the left and bottom of m_boxRect are used; the top and right follow from the content.
    // With a bottom of 400 and rows 12 high, ten rows fill 275 to 395, the title starts at 263 and
    // the edge runs from 260 to 398.
    const int x0 = m_boxRect.left;
    const int y0 = m_boxRect.bottom;
    const int labelLeft = x0 + 5, labelRight = labelLeft + labelWidth;
    const int valueLeft = labelRight + 5, valueRight = valueLeft + valueWidth;
    int bottom = y0 - 5;
    for (const Row& r : rows) {
        const int top = bottom - rowHeight;
        gc.DrawColoredTextNoClip(CRect(labelLeft, top, labelRight, bottom), r.label, 0, kTextLeft);
        if (!r.value.isEmpty())
            gc.DrawColoredTextNoClip(CRect(valueLeft, top, valueRight, bottom), r.value, 0, kTextRight);
        bottom = top;
    }
    CSize titleSize;
    gc.MeasureTextInFont(&titleSize, title, kFontNormal4);
    const int titleTop = bottom - rowHeight;
    // The title may be wider than the label column, so it gets whichever width is larger.
    gc.DrawColoredTextNoClip(CRect(labelLeft, titleTop, labelLeft + std::max(labelWidth, titleSize.cx), bottom), title, 0,
                             kTextLeft);
    // The edge encloses the wider of the title and the value column, plus 3 units.
    const int right = std::max(labelLeft + titleSize.cx, valueRight) + 3;
    gc.DrawRaisedEdge(CRect(x0 + 2, titleTop - 3, right, y0 - 2));
}

/*
 * Keeps the outdoor design conditions as Celsius members and converts to and from the user's unit
 * only where text is shown or read. Values come in through Load, a chosen area or an edit that
 * loses focus. A change to a heating value also runs the psychrometric routine, so that dry bulb,
 * wet bulb and humidity agree, and the edits are then rewritten from the members. CheckRanges and
 * Store work on the members alone, so a focused edit has to be taken over with TakeFocusedEdit
 * before them.
 */
#include "dialogs/ui/OutdoorDesignPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/ui/QuorDialog.h"
#include "services/DisplayUnits.h"
#include "calclib/interface/Corvalis.h"
#include "dialogs/OutdoorUnitRules.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/OutdoorAttribute.h"
#include "systems/AreaDataList.h"
#include "services/GraphicsContext.h"

namespace {
constexpr UINT kRangeText = 359;
constexpr int kGroup = 1461;
constexpr int kDegreeMarks[5] = {1466, 1422, 1423, 1424, 1425};
constexpr int kCelsiusMark = 183;
constexpr int kFahrenheitMark = 240;
// Shown in place of a humidity outside 0 to 100, and recognised again when the edit is read back.
const QString kBadHumidity = QStringLiteral("**");
} // namespace

COutdoorDesignPanel::COutdoorDesignPanel(CQuorDialog& dialog) : m_dialog(dialog) {}

COutdoorDesignPanel::~COutdoorDesignPanel() = default;

// The attribute holds no humidity, so it is worked out here from the two heating bulbs.
void COutdoorDesignPanel::Load(const COutDoorAttribute& a)
{
    m_coolDry = a.m_dCoolingDryBulb;
    m_heatDry = a.m_dHeatingDryBulb;
    m_heatWet = a.m_dHeatingWetBulb;
    m_coolInlet = a.m_dCoolingInletWater;
    m_heatInlet = a.m_dHeatingInletWater;
    GetCoolingWetBulb(&m_heatDry, &m_heatHumidity, &m_heatWet, true, 3);
}

// Without inlet, the attribute keeps the inlet temperatures it already had. The humidity is not
// written, since Load derives it again.
void COutdoorDesignPanel::Store(COutDoorAttribute& a, bool inlet) const
{
    a.m_dCoolingDryBulb = m_coolDry;
    a.m_dHeatingDryBulb = m_heatDry;
    a.m_dHeatingWetBulb = m_heatWet;
    if (inlet) {
        a.m_dCoolingInletWater = m_coolInlet;
        a.m_dHeatingInletWater = m_heatInlet;
    }
}

// A mode other than 0 or 1 shows the group with its degree marks but loads no areas. Controls the
// dialog does not have are skipped.
void COutdoorDesignPanel::Setup(int mode, QComboBox* areaCombo)
{
    if (mode == 0) {
        if (QWidget* group = m_dialog.Control(kGroup))
            group->setVisible(false);
    } else {
        const bool fahrenheit = CDisplayUnits::FromSettings().fahrenheit;
        const QPixmap mark(BitmapResourcePath(fahrenheit ? kFahrenheitMark : kCelsiusMark));
        for (int id : kDegreeMarks)
            if (auto* label = m_dialog.ControlAs<QLabel>(id))
                label->setPixmap(mark);
    }
    if (mode == 1 && areaCombo)
        LoadAreas(areaCombo);
}

// The list stays in m_areas because OnAreaChanged looks the chosen name up in it. Items are
// appended without clearing the combo, so a second call on the same combo would repeat them.
void COutdoorDesignPanel::LoadAreas(QComboBox* combo)
{
    m_areas = std::make_unique<CAreaDataList>();
    m_areas->Load();
    QStringList names{QString()};
    m_areas->FillCombo(names);
    combo->addItems(names);
    combo->setCurrentIndex(0);
}

void COutdoorDesignPanel::OnAreaChanged(const QString& name)
{
    // The empty first line, an unknown name and a list not yet loaded all leave the current values
    // alone.
    const _area_data* area = m_areas && !name.isEmpty() ? m_areas->FindByName(name) : nullptr;
    if (!area)
        return;
    m_coolDry = area->coolOutdoorDb;
    m_heatDry = area->heatOutdoorDb;
    m_heatWet = area->heatOutdoorWb;
    // The humidity is taken from the area's own record here, not computed from the bulbs.
    m_heatHumidity = area->heatOutdoorRh;
    m_coolInlet = area->coolInletWater;
    m_heatInlet = area->heatInletWater;
    FormatTexts();
}

int COutdoorDesignPanel::EditOf(const QObject* watched) const
{
    // The null test matters because Control may find nothing for an id, and a null watched would
    // then match that missing edit.
    for (int id : kEdits)
        if (watched && watched == m_dialog.Control(id))
            return id;
    return 0;
}

void COutdoorDesignPanel::FormatTexts()
{
    const CDisplayUnits units = CDisplayUnits::FromSettings();
    const auto set = [this](int id, const QString& text) {
        if (auto* e = m_dialog.ControlAs<QLineEdit>(id))
            e->setText(text);
    };
    set(1467, units.FormatTemperature(m_coolDry));
    set(1243, units.FormatTemperature(m_heatDry));
    set(1245, units.FormatTemperature(m_heatWet));
    set(1246, units.FormatTemperature(m_coolInlet));
    set(1247, units.FormatTemperature(m_heatInlet));
    set(1244, m_heatHumidity >= 0 && m_heatHumidity <= 100 ? QString::number(m_heatHumidity) : kBadHumidity);
}

// Text that is no number, an empty edit included, counts as 0 in the shown unit. With Fahrenheit
// set, a typed 50 is kept as 10 Celsius.
void COutdoorDesignPanel::OnEditLeft(int id, bool keepInletText)
{
    auto* edit = m_dialog.ControlAs<QLineEdit>(id);
    if (!edit)
        return;
    const QString text = edit->text();
    const double celsius = CDisplayUnits::FromSettings().TemperatureFromShown(text.toDouble());
    switch (id) {
    case 1467: m_coolDry = celsius; break;
    case 1246:
    case 1247:
        (id == 1246 ? m_coolInlet : m_heatInlet) = celsius;
        // Returning here skips FormatTexts, so the typed inlet text stays as it is while the
        // member already has the new value.
        if (keepInletText)
            return;
        break;
    case 1243:
    case 1245:
        (id == 1243 ? m_heatDry : m_heatWet) = celsius;
        // The flag picks the direction: true derives the humidity from the bulbs, false below
        // starts from the typed humidity and adjusts the wet bulb.
        GetCoolingWetBulb(&m_heatDry, &m_heatHumidity, &m_heatWet, true, 3);
        break;
    case 1244:
        // toInt would turn the marker into 0, so the humidity held before is kept instead.
        if (text != kBadHumidity)
            m_heatHumidity = text.toInt();
        GetCoolingWetBulb(&m_heatDry, &m_heatHumidity, &m_heatWet, false, 3);
        break;
    default: return;
    }
    FormatTexts();
}

// Pressing Enter for OK need not move the focus, so no FocusOut arrives and the last typed value
// would otherwise be missed.
void COutdoorDesignPanel::TakeFocusedEdit(bool keepInletText)
{
    for (int id : kEdits)
        if (QWidget* w = m_dialog.Control(id); w && w->hasFocus())
            OnEditLeft(id, keepInletText);
}

// Limits are compared in the shown unit, which is also the unit the message quotes. Checking stops
// at the first failure in table order, so one message appears at a time.
bool COutdoorDesignPanel::CheckRanges(bool inlet)
{
    using Rules = COutdoorUnitRules;
    const CDisplayUnits units = CDisplayUnits::FromSettings();
    struct Check {
        Rules::DesignValue value;
        int edit;
        double shown;
        bool run;
    };
    const Check checks[] = {
        {Rules::kCoolingDry, 1467, units.TemperatureToShown(m_coolDry), true},
        {Rules::kHeatingDry, 1243, units.TemperatureToShown(m_heatDry), true},
        {Rules::kHeatingHumidity, 1244, double(m_heatHumidity), true},
        {Rules::kHeatingWet, 1245, units.TemperatureToShown(m_heatWet), true},
        {Rules::kCoolingInlet, 1246, units.TemperatureToShown(m_coolInlet), inlet},
        {Rules::kHeatingInlet, 1247, units.TemperatureToShown(m_heatInlet), inlet},
    };
    for (const Check& c : checks) {
        const Rules::Range r = Rules::DesignRange(c.value, units.fahrenheit);
        if (!c.run || Rules::InRange(c.shown, r))
            continue;
        QuorMessageBox(FormatQuorString(kRangeText, {r.lo, r.hi}), kMbOk | kMbIconError);
        m_dialog.FocusControl(c.edit);
        return false;
    }
    return true;
}

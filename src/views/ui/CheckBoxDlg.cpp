/*
 * Fills a small non-modal panel with a system's counts, pipe lengths, correction factors, design
 * conditions and refrigerant charge. The caller hands over the data with SetSystemData and then
 * calls Update. Update first collects texts and colours in two maps, writes them to the labels in
 * one go, and lays the panel out again only if rows appeared or vanished. Closing the panel merely
 * hides it, and its placement is saved when it is destroyed. A button opens the sales region's
 * PDF, whose name is looked up in an index file in the program folder.
 */
#include "views/ui/CheckBoxDlg.h"

#include <cmath>
#include <new>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include "services/DisplayUnits.h"
#include "services/QuorPipingApp.h"
#include "app/ui/DialogPlacement.h"
#include "services/UnitConversion.h"
#include "services/WindowPlacement.h"
#include "calclib/interface/Corvalis.h"
#include "systems/SystemFamily.h"
#include "catalogue/SeriesPredicates.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/RegularFile.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTotalStatus.h"
#include "systems/DesignCondition.h"
#include "systems/Revision.h"
#include "systems/System.h"
#include "ui_CheckBoxDlg.h"

namespace {
// Every value cell, in the order of the rows.
constexpr int kValueCells[] = {1173, 1213, 1175, 1214, 1181, 1176, 1182, 1177, 1183, 1178, 1184, 1179, 1185,
                               1180, 1186, 1187, 1191, 1188, 1192, 1189, 1193, 1190, 1194, 1209, 1210, 1211,
                               1212, 1219, 1220, 1221, 1222, 1215, 1203, 1218, 1195, 1196, 1197, 1201, 1199,
                               1200, 1216, 1198, 1202, 1207, 1208, 1217};
// Cells whose colour never changes: the heating side of the factors in red,
// the cooling side in blue.
constexpr int kRedCells[] = {1191, 1192, 1193, 1194, 1210, 1212, 1220, 1222, 1270};
constexpr int kBlueCells[] = {1187, 1188, 1189, 1190, 1209, 1211, 1219, 1221};
// Cells red when out of range; black otherwise.
constexpr int kCheckedCells[] = {1173, 1175, 1176, 1177, 1178, 1179, 1180};
// Every label and cell of the design-condition section.
constexpr int kConditionSection[] = {1484, 1307, 1482, 1481, 1195, 1485, 1196, 1486, 1487, 1197, 1480, 1201, 1170,
                                     1199, 1171, 1172, 1200, 1272, 1216, 1483, 1488, 1198, 1489, 1202, 1204, 1207,
                                     1206, 1205, 1208, 1273, 1217};
// A subset of the condition section above. It has a second switch of its own,
// m_showOutdoorHumidity, and is visible only when both allow it.
constexpr int kOutdoorHumidityCells[] = {1170, 1199, 1171, 1172, 1200};

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

enum : UINT { kTemperatureText = 420, kRoomTemperatureText = 421, kKpaText = 496, kPsiText = 497,
              kCelsiusText = 498, kFahrenheitText = 499, kKgText = 500, kLbText = 501 };

constexpr double kFeetPerMetre = 3.28084;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kPsiPerPa = 0.0001450376807894691;

QString F1(double v) { return QString::asprintf("%.1f", v); }
QString F2(double v) { return QString::asprintf("%.2f", v); }

// A value past its limit never reads as the limit: where one decimal shows
// both alike (40.1 feet against 40 in metres: 12.2 and 12.2), each takes one
// more until they differ.
void PrintApart(double value, double limit, bool past, QString* valueText, QString* limitText)
{
    *valueText = F1(value);
    *limitText = F1(limit);
    // For the lengths above the second decimal already separates them: 12.22 and 12.19. The loop
    // ends at four decimals even if the texts still agree, and a value within its limit keeps one
    // decimal.
    for (int decimals = 2; past && *valueText == *limitText && decimals <= 4; ++decimals) {
        *valueText = QString::asprintf("%.*f", decimals, value);
        *limitText = QString::asprintf("%.*f", decimals, limit);
    }
}
const QString kDash = QStringLiteral("-");

// Whether a name from pdf.csv names a file directly in the program folder:
// no folder part, no drive, no parent, nothing unprintable.
bool IsPlainFileName(const QString& name)
{
    // The two dot names contain no forbidden character, so the loop below would let them through;
    // they name folders.
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
} // namespace

CCheckBoxDlg::CCheckBoxDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::CheckBoxDlg>())
{
    SetupForm(*m_ui);
    // A tool window stays above its parent and, being non-modal, leaves the main window usable.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(false);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    if (auto* note = ControlAs<QLabel>(1501)) {
        QFont small = note->font();
        small.setPointSizeF(7.0);
        note->setFont(small);
    }
    // Set once here: FillCells recolours only the checked cells, which share no id with these two
    // lists.
    for (int id : kRedCells)
        SetColor(id, kRed);
    for (int id : kBlueCells)
        SetColor(id, kBlue);
    if (auto* pdf = ControlAs<QPushButton>(1053))
        connect(pdf, &QPushButton::clicked, this, &CCheckBoxDlg::OnUnitDataPdf);
    // The cells are blanked before the size is taken, so placeholder texts in the form do not
    // widen the panel.
    ClearTexts();
    resize(sizeHint());
}

CCheckBoxDlg::~CCheckBoxDlg()
{
    // Saved here, while the window still exists and can report its position.
    SavePlacement();
}

// Keeps the pointers without copying the data, so the objects must outlive their use by Update. A
// null pointer makes FillCells skip that section's values, which then stay blank.
void CCheckBoxDlg::SetSystemData(CDeviceTotalStatus* totals, CRevision* revision, CDesignCondition* condition)
{
    m_totals = totals;
    m_revision = revision;
    m_condition = condition;
}

QWidget* CCheckBoxDlg::Cell(int id) const
{
    // Found widgets are cached for the frequent refreshes. An id that is not found is not stored
    // and is looked up again next time.
    if (QWidget* w = m_cells.value(id))
        return w;
    QWidget* w = Control(id);
    if (w)
        m_cells.insert(id, w);
    return w;
}

void CCheckBoxDlg::SetCell(int id, const QString& text)
{
    // During a refresh the text goes into the map, where a later text for the same id replaces the
    // earlier one. A cell blanked and then filled therefore reaches its label once, without
    // flicker.
    if (m_collecting) {
        m_texts.insert(id, text);
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(Cell(id)))
        l->setText(text);
}

QString CCheckBoxDlg::CellText(int id) const
{
    // Reads the label itself, so during a refresh this is still the old text.
    auto* l = qobject_cast<QLabel*>(Cell(id));
    return l ? l->text() : QString();
}

bool CCheckBoxDlg::IsRowShown(int id) const
{
    QWidget* w = Cell(id);
    // isHidden tells whether the row itself was hidden, so a row counts as shown even while the
    // whole panel is not on screen.
    return w && !w->isHidden();
}

void CCheckBoxDlg::SetColor(int id, const QColor& color)
{
    if (m_collecting) {
        m_colors.insert(id, color);
        return;
    }
    if (QWidget* w = Cell(id))
        SetWindowTextColour(w, color);
}

QColor CCheckBoxDlg::CellColor(int id) const
{
    QWidget* w = Cell(id);
    return w ? w->palette().color(QPalette::WindowText) : QColor();
}

void CCheckBoxDlg::ShowRow(int id, bool shown)
{
    QWidget* w = Cell(id);
    // Equal values mean the state is wrong: hidden but wanted, or visible but not wanted. Only a
    // real change sets m_rowsChanged and so costs a new layout.
    if (w && w->isHidden() == shown) {
        SetRowVisible(w, shown);
        m_rowsChanged = true;
    }
}

void CCheckBoxDlg::ShowCells(std::initializer_list<int> ids, bool shown)
{
    for (int id : ids)
        ShowCell(id, shown);
}

void CCheckBoxDlg::ShowCell(int id, bool shown)
{
    // Works like ShowRow but switches this one widget, leaving its neighbours in the row alone.
    QWidget* w = Cell(id);
    if (w && w->isHidden() == shown) {
        w->setVisible(shown);
        m_rowsChanged = true;
    }
}

void CCheckBoxDlg::ClearTexts()
{
    for (int id : kValueCells)
        SetCell(id, QString());
}

void CCheckBoxDlg::Update(CSystem* system)
{
    // Ties collecting to a scope: the destructor ends it and writes the results, even if FillCells
    // leaves by an exception.
    struct Collect {
        CCheckBoxDlg& dlg;
        explicit Collect(CCheckBoxDlg& d) : dlg(d) { dlg.m_collecting = true; }
        Collect(const Collect&) = delete;
        Collect& operator=(const Collect&) = delete;
        ~Collect()
        {
            dlg.m_collecting = false;
            dlg.ApplyCollected();
        }
    };
    {
        // The inner block closes before the row check, so the labels hold their new texts when
        // ShrinkToFit measures them.
        const Collect collect(*this);
        FillCells(system);
    }
    // The view refreshes the panel after every paint: the layout runs only
    // when rows came or went.
    if (m_rowsChanged) {
        m_rowsChanged = false;
        // A position other than the one last set here means the panel was moved in the meantime,
        // and the new spot becomes the place to keep.
        if (m_hasPlace && geometry().topLeft() != m_placedAt)
            m_place = geometry().topLeft();
        ShrinkToFit();
        if (m_hasPlace) {
            // geometry() leaves out the window frame, while the move takes the frame's corner.
            // With a frame offset of 8, 31 a place of 108, 131 moves the frame to 100, 100.
            const QPoint frame = geometry().topLeft() - WindowFrameRect(this).topLeft();
            MoveWindowFrameTo(this, m_place - frame);
            // Stores where the window really ended up, which can differ from the wanted place;
            // otherwise that difference would look like a move by the user.
            m_placedAt = geometry().topLeft();
        }
    }
}

void CCheckBoxDlg::ApplyCollected()
{
    // Labels whose text is unchanged are left alone. This matters because the panel is refreshed
    // after each paint of the view.
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        if (auto* l = qobject_cast<QLabel*>(Cell(it.key())); l && l->text() != it.value())
            l->setText(it.value());
    // The map holds the last colour per cell, so one reset to black and then found out of range is
    // set straight to red.
    for (auto it = m_colors.cbegin(); it != m_colors.cend(); ++it)
        if (QWidget* w = Cell(it.key()))
            SetWindowTextColour(w, it.value());
    m_texts.clear();
    m_colors.clear();
}

void CCheckBoxDlg::FillCells(CSystem* system)
{
    // Everything starts blank and black, so a section skipped below does not show values of the
    // previous system.
    ClearTexts();
    for (int id : kCheckedCells)
        SetColor(id, kBlack);

    // The unit settings are read on each refresh, so a changed setting takes effect at the next
    // one.
    const CDisplayUnits units = CDisplayUnits::FromSettings();
    // Kilograms unless the setting exists and is 0; psi only at 1.
    const bool kg = ReadSettingIntOrDefault(QStringLiteral("unit_kg")) != 0;
    const bool psi = ReadSettingIntOrDefault(QStringLiteral("unit_waterdrop")) == 1;

    // Without a system the series is empty and is() answers false for all names used below.
    const QString series = system ? system->GetTypeName() : QString();
    auto is = [&series](const char* s) { return series.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    const bool water = system && IsWaterCooledSystem(system);
    const bool ul = system && system->GetUlFlag() == 1;
    const bool packaged = system && system->IsGuHuTuOrDlv();
    CProject* project = system ? system->GetProject() : nullptr;

    // Counts and lengths.
    if (m_totals && project && project->GetSystemCount() > 0) {
        const CDeviceTotalStatus& t = *m_totals;
        // These series show dashes for counts and capacity codes, but their pipe lengths are still
        // filled in below.
        if (is("LH") || is("LF") || is("DOA")) {
            for (int id : {1173, 1213, 1175, 1214})
                SetCell(id, kDash);
        } else {
            // Cut to a whole number once and used for both the text and the check, so 130.9 shows
            // as 130 and a sum of 131 turns red.
            const int capacityLimit = int(t.m_dCapacityLimit);
            SetCell(1173, QString::number(t.m_nIndoorCount));
            SetCell(1213, QStringLiteral("%1 to %2").arg(t.m_nFewestIndoorUnits).arg(t.m_nMostIndoorUnits));
            SetCell(1175, QString::number(t.m_nCapacityCodeSum));
            SetCell(1214, QStringLiteral("%1 to %2").arg(t.m_nSmallestRequired).arg(capacityLimit));
            // A negative ratio leaves the cell blank; 0.955 shows as 95.5%.
            if (t.m_dConnectionRatio >= 0)
                SetCell(1181, QString::asprintf("%.1f%%", t.m_dConnectionRatio * 100.0));
            // Both bounds are allowed values: with 1 to 8, a count of 8 stays black and 9 turns
            // red.
            if (t.m_nIndoorCount < t.m_nFewestIndoorUnits || t.m_nIndoorCount > t.m_nMostIndoorUnits)
                SetColor(1173, kRed);
            if (t.m_nCapacityCodeSum < t.m_nSmallestRequired || t.m_nCapacityCodeSum > capacityLimit)
                SetColor(1175, kRed);
        }

        struct Length {
            int actualCell, limitCell;
            double actual, limit;
            // With true, a limit of 0 means unknown and the cell stays black; with false, 0 is
            // compared like any other limit.
            bool needsLimit; // red only when a limit is known
        };
        const Length lengths[] = {
            {1176, 1182, t.m_dPipeLengthSum, t.m_dAllowedPipeLength, true},
            {1177, 1183, t.m_dFurthestActualTotal, t.m_dOutdoorField19, false},
            {1178, 1184, t.m_dFurthestEquivalentTotal, t.m_dOutdoorField20, false},
            {1179, 1185, t.m_dFurthestActual, t.m_dOutdoorField21, false},
            {1180, 1186, t.m_dFurthestEquivalent, t.m_dOutdoorField22, true},
        };
        for (const Length& l : lengths) {
            // A UL system's limits are in feet already.
            const double shownActual = units.feet ? l.actual * kFeetPerMetre : l.actual;
            // Actual lengths are in metres, so only the limit depends on the UL flag. A UL limit
            // of 40 feet shows as 12.2 in metres, and a limit of 100 metres elsewhere as 328.1 in
            // feet.
            const double shownLimit = units.feet ? (ul ? l.limit : l.limit * kFeetPerMetre)
                                                 : (ul ? l.limit * kMetresPerFoot : l.limit);
            bool over = false;
            // The check uses the raw values, not the shown ones. The total length is compared in
            // metres. The other UL lengths are first cut to hundredths of a foot: 12.195 m gives
            // 4000.98, then 40.00, which is not past a limit of 40.
            if (l.actualCell == 1176)
                over = l.limit > 0 && l.actual > (ul ? l.limit * kMetresPerFoot : l.limit);
            else if (ul)
                over = (!l.needsLimit || l.limit > 0) && l.limit < std::floor(l.actual * 328.084) / 100.0;
            else
                over = (!l.needsLimit || l.limit > 0) && l.actual > l.limit;
            QString actualText, limitText;
            PrintApart(shownActual, shownLimit, over, &actualText, &limitText);
            SetCell(l.actualCell, actualText);
            // Only the total length shows a dash for a limit of 0; the other rows print the
            // number.
            SetCell(l.limitCell, l.actualCell == 1176 && l.limit == 0 ? kDash : limitText);
            if (over)
                SetColor(l.actualCell, kRed);
        }
    }
    for (int id : {1300, 1301, 1302, 1303, 1304})
        SetCell(id, units.LengthUnit());
    SetCell(1313, units.CapacityUnit());

    // Rows of the series.
    if (system) {
        // Row visibility depends on the series. Without a system this block is skipped and these
        // rows stay as they were.
        const bool guhuOrTu = is("GUHU") || is("TU");
        ShowRow(1176, !is("HVN"));
        ShowRow(1177, !(guhuOrTu || is("HVN")));
        ShowRow(1178, !(is("N") || guhuOrTu || is("HVN")));
        ShowRow(1179, !packaged);
        ShowRow(1180, !(is("N") || packaged));
        ShowRow(1187, !packaged);
        const CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
        // A missing project or property counts as not older, so the two cells below stay visible.
        const bool olderRefrigerant = property && property->m_refrigerant == CProjectProperty::kRefrigerantOlder;
        ShowCells({1270, 1053}, !olderRefrigerant);
    }

    // Correction factors.
    if (m_revision) {
        const double* f = m_revision->m_stored;
        const double* w = m_revision->m_working;
        // These are written first and may be replaced by dashes in the branches below; the last
        // text wins while collecting.
        SetCell(1188, F2(f[2]));
        SetCell(1189, F2(f[4]));
        SetCell(1190, kDash);
        if (is("LH")) {
            for (int id : {1187, 1191, 1192, 1193, 1194, 1220})
                SetCell(id, kDash);
            if (water) {
                for (int id : {1188, 1189, 1210, 1212, 1219})
                    SetCell(id, kDash);
            }
        } else if (is("LF")) {
            for (int id : {1187, 1191, 1188, 1192, 1189, 1193, 1194, 1219, 1220})
                SetCell(id, kDash);
        } else {
            const bool doa = is("DOA");
            SetCell(1187, doa ? kDash : F2(f[0]));
            SetCell(1191, doa ? kDash : F2(f[1]));
            SetCell(1219, doa ? kDash : F2(w[4]));
            SetCell(1220, doa ? kDash : F2(w[5]));
            SetCell(1192, F2(f[3]));
            SetCell(1193, F2(f[5]));
            SetCell(1194, F2(f[6]));
        }
    }

    // Available capacity of the outdoor unit.
    if (CDevice* root = system ? system->GetRoot() : nullptr) {
        if (CDeviceAttribute* a = root->GetAttribute()) {
            // A capacity of exactly 0 shows as a dash. The cells stay blank if the root unit or
            // its attribute is missing.
            SetCell(1221, a->m_dCoolingCapacity == 0 ? kDash : units.FormatCapacity(a->m_dCoolingCapacity));
            SetCell(1222, a->m_dHeatingCapacity == 0 ? kDash : units.FormatCapacity(a->m_dHeatingCapacity));
        }
    }

    // Water rows.
    if (water) {
        ShowRow(1209, true);
        ShowRow(1211, true);
        ShowRow(1190, false);
        ShowRow(1219, true);
        // A water-cooled LH system keeps the other water rows but not this one, and its factors
        // are not filled in below.
        ShowRow(1215, !is("LH"));
        if (!is("LH") && m_revision) {
            const double* w = m_revision->m_working;
            SetCell(1209, F2(w[0]));
            SetCell(1210, F2(w[1]));
            SetCell(1211, F2(w[2]));
            SetCell(1212, F2(w[3]));
            // The factor w[6] is in kilopascals: 30 shows as 30.00, or in psi as 30 * 1000 *
            // 0.000145 = 4.35.
            SetCell(1215, F2(psi ? w[6] * 1000.0 * kPsiPerPa : w[6]));
        }
    } else {
        ShowRow(1209, false);
        ShowRow(1211, false);
        ShowRow(1215, false);
        // packaged is true only when there is a system, so the pointer can be used below without
        // another test.
        if (packaged) {
            ShowRow(1190, false);
            ShowRow(1219, false);
            // Among the packaged series, only a DLV system whose outdoor flag is 0 loses this row.
            ShowRow(1189, !(is("DLV") && system->GetDlvOutdoorFlag() == 0));
        } else {
            ShowRow(1190, true);
            ShowRow(1219, IsVrfSeries(series) != 0);
            ShowRow(1189, true);
        }
    }
    SetCell(1305, LoadQuorString(psi ? kPsiText : kKpaText) + QStringLiteral(" / module"));

    // Design conditions.
    if (m_condition) {
        const CDesignCondition& c = *m_condition;
        const int mode = c.m_perUnitTemperatures ? 1 : 0;
        // The whole section first, so the rules below decide the single
        // cells also on the refresh that shows the section again.
        if (mode != (m_conditionSection ? 0 : 1)) {
            // The section is switched only when the wanted mode differs from what is shown. With
            // mode 1 and the section visible, 1 != 0 hides it; on the next refresh 1 != 1 is false
            // and nothing happens.
            for (int id : kConditionSection)
                ShowCell(id, mode == 0);
            m_conditionSection = mode == 0;
        }
        // The condition stores Celsius; the text is in the unit chosen in the settings.
        auto temp = [&units](double celsius) { return F1(units.TemperatureToShown(celsius)); };
        SetCell(1307, LoadQuorString(units.fahrenheit ? kFahrenheitText : kCelsiusText));
        SetCell(1195, temp(c.m_coolIndoorDb));
        SetCell(1196, QString::number(c.m_coolIndoorRh));
        SetCell(1197, temp(c.m_coolIndoorWb));
        SetCell(1201, temp(c.m_coolOutdoorDb));
        if (c.m_showOutdoorHumidity) {
            SetCell(1199, QString::number(c.m_coolOutdoorRh));
            SetCell(1200, temp(c.m_coolOutdoorWb));
        }
        // Applied on each refresh, because showing the whole section above also shows these cells.
        // ShowCell does nothing when the state is already right.
        for (int id : kOutdoorHumidityCells)
            ShowCell(id, c.m_showOutdoorHumidity && mode == 0);
        SetCell(1198, temp(c.m_heatIndoorDb));
        SetCell(1202, temp(c.m_heatOutdoorDb));
        SetCell(1207, QString::number(c.m_heatOutdoorRh));
        SetCell(1208, temp(c.m_heatOutdoorWb));
        const bool waterShown = water && mode == 0;
        if (waterShown) {
            SetCell(1216, temp(c.m_coolInletWater));
            SetCell(1217, temp(c.m_heatInletWater));
        }
        // Comes after the section switch for the same reason: an air-cooled system must not keep
        // the water cells that the switch just showed.
        ShowCells({1272, 1216, 1273, 1217}, waterShown);
    }

    // Refrigerant.
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDeviceAttribute* rootAttribute = root ? root->GetAttribute() : nullptr;
    // Until a model is chosen for the root unit no charge is worked out, and both cells stay
    // blank.
    if (rootAttribute && !rootAttribute->m_strModelName.isEmpty()) {
        double total = 0;
        const double charge = GetRefrigerantCharge(root, &total);
        if (kg) {
            // Packaged systems get two decimals in kilograms; in pounds all series get one. A
            // total of 0 or less shows as a dash.
            SetCell(1203, packaged ? F2(charge) : F1(charge));
            SetCell(1218, total > 0 ? F1(total) : kDash);
        } else {
            SetCell(1203, F1(ConvertMassUnit(charge, kMassKgToLb)));
            SetCell(1218, total > 0 ? F1(ConvertMassUnit(total, kMassKgToLb)) : kDash);
        }
    }
    SetCell(1306, LoadQuorString(kg ? kKgText : kLbText));
    SetCell(1308, LoadQuorString(kg ? kKgText : kLbText));

    SetCell(1261, LoadQuorString(water ? kRoomTemperatureText : kTemperatureText));
}

bool CCheckBoxDlg::RestorePlacement()
{
    // On failure m_hasPlace is left as it was, so without an earlier place Update will not move
    // the panel.
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    if (!app || !app->GetCheckBoxPlacement(&wp))
        return false;
    // The panel keeps its own size.
    if (!ApplyPlacementToWindow(this, wp, true))
        return false;
    m_hasPlace = true;
    m_place = QPoint(wp.normalPosition.left, wp.normalPosition.top);
    // The wanted and the actual corner are kept apart, so a position adjusted while being applied
    // is not taken for a move by the user.
    m_placedAt = geometry().topLeft();
    return true;
}

void CCheckBoxDlg::PlaceFrameAt(QPoint frameTopLeft)
{
    MoveWindowFrameTo(this, frameTopLeft);
    m_hasPlace = true;
    // Read back after the move, because the argument is the frame's corner while Update compares
    // corners without the frame.
    m_place = geometry().topLeft();
    m_placedAt = m_place;
}

void CCheckBoxDlg::SavePlacement() const
{
    // A panel never shown has no placement of its own to keep.
    CQuorPipingApp* app = QuorApp();
    if (!app || !m_placed)
        return;
    // Visibility is stored along with the position, 1 for shown and 0 for hidden.
    app->SetCheckBoxPlacement(PlacementOfWindow(this, isVisible() ? 1 : 0));
}

QString CCheckBoxDlg::GetUnitDataPdfFileName()
{
    const QString path = QuorPaths::ProgramDir() + QStringLiteral("/pdf.csv");
    try {
        // A missing index file gives an empty name without a message; one that exists but cannot
        // be read is reported.
        if (!QFileInfo(path).isFile())
            return QString();
        QByteArray bytes;
        if (!ReadRegularFile(path, kMaxSideFileBytes, &bytes)) {
            QuorMessageBox(QStringLiteral("Read Error\n\n%1").arg(path), kMbOk | kMbIconError);
            return QString();
        }
        QHash<QString, QString> names;
        // A line reads "area,file name"; further fields are ignored and lines with fewer than two
        // are skipped. Trimming also removes the carriage return of Windows line ends. If an area
        // occurs twice, the later line wins.
        for (const QByteArray& raw : bytes.split('\n')) {
            const QStringList fields = QString::fromLocal8Bit(raw).trimmed().split(QLatin1Char(','));
            if (fields.size() >= 2)
                names.insert(fields[0].trimmed(), fields[1].trimmed());
        }
        const QString area = ReadSalesRegion();
        const QString name = names.value(area);
        // An area that is not listed gives an empty name, which the check turns down like any
        // other unusable one.
        return IsPlainFileName(name) ? name : QString();
    } catch (const std::bad_alloc&) {
        QuorMessageBox(QStringLiteral("Memory Error"), kMbOk | kMbIconError);
        return QString();
    }
}

void CCheckBoxDlg::OnUnitDataPdf()
{
    // The area's own document or nothing: never the folder, never a path
    // the index file made up.
    const QString name = GetUnitDataPdfFileName();
    const QString path = QuorPaths::ProgramDir() + QLatin1Char('/') + name;
    // The name is tested as well as the path, because with an empty name the path would be the
    // program folder itself.
    if (name.isEmpty() || !QFileInfo(path).isFile())
        QuorMessageBox(QStringLiteral("Failed to open."), kMbOk);
    else
        QuorOpenOrTellWhere(path);
}

void CCheckBoxDlg::HideSelf()
{
    hide();
    // Tells the owner that the panel has gone, whichever way it was dismissed; the callback may be
    // unset.
    if (onHidden)
        onHidden();
}

void CCheckBoxDlg::accept()
{
    // The base class is not called, so the dialog does not finish with a result; Enter and Escape
    // just hide the panel.
    HideSelf();
}

void CCheckBoxDlg::reject()
{
    HideSelf();
}

void CCheckBoxDlg::showEvent(QShowEvent* event)
{
    CQuorDialog::showEvent(event);
    // From the first showing on, SavePlacement has a real position to store.
    m_placed = true;
}

void CCheckBoxDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window from being closed, so it can be shown again with its
    // cells and place intact.
    event->ignore();
    HideSelf();
}

/*
 * Holds the heights as texts while they are edited and turns them into metres for the library
 * check. SetOutdoor derives the layout from the system's type name, SetCondition takes the stored
 * heights, and InitTexts formats them in the user's unit, so it must come after SetCondition. From
 * then on the tests read the texts, not m_values. OnCheck and OnOk run the order tests first and
 * then RunCheck, which works on a copy; the system's own condition is written only when OnOk
 * succeeds.
 */
#include "systems/HeightLimitationCheck.h"
#include "services/QuorPipingApp.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTotalStatus.h"
#include "systems/LibraryCalls.h"
#include "systems/System.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

namespace {
constexpr double kFeetPerMetre = 3.28084;
constexpr double kMetresPerFoot = 0.3048;
constexpr int kCustomMessageDialogId = 391;

QString FormatLimit(UINT id, double minimum, double maximum)
{
    // Table texts are not used as format strings: the two limits go in by position.
    QString text = LoadQuorString(id);
    // Each pass replaces the first "%.1f" still left, so the minimum lands in the first one and
    // the maximum in the second: limits 0 and 999.9 go in as "0.0" and "999.9". A text with fewer
    // placeholders simply takes fewer values.
    const QString values[2] = {QString::asprintf("%.1f", minimum), QString::asprintf("%.1f", maximum)};
    for (const QString& v : values) {
        const int at = int(text.indexOf(QLatin1String("%.1f")));
        if (at >= 0)
            text.replace(at, 4, v);
    }
    return text;
}

CSystem* SystemOf(CDevice* root)
{
    return root ? root->GetSystem() : nullptr;
}
} // namespace

CHeightLimitationCheck::CHeightLimitationCheck()
{
    m_minimum.fill(0.0);
    // The widest number ValidateNumberText lets through is 999.9, so these starting limits cover
    // whatever can be typed under that rule.
    m_maximum.fill(999.9);
}

void CHeightLimitationCheck::SetOutdoor(CDevice* root)
{
    m_root = root;
    // The results are reset before the early return, so a root without a system does not keep the
    // layout and flags of an earlier one. A type name that matches no test below also stays with
    // the K layout.
    m_layoutKind = kHeightLayoutK;
    m_mainController = 0;
    m_singleUnit = 0;
    const CSystem* system = SystemOf(root);
    if (!system)
        return;
    const QString t = system->GetTypeName();
    auto is = [&t](const char* name) { return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("K"))
        m_layoutKind = kHeightLayoutK;
    else if (IsQ3FamilySeries(t))
        m_layoutKind = kHeightLayoutQ3;
    else if (is("GUHU"))
        m_layoutKind = kHeightLayoutGuHu;
    else if (is("TU"))
        m_layoutKind = kHeightLayoutTu;
    else if (is("DLV"))
        m_layoutKind = kHeightLayoutDlv;
    else if (is("LH") || is("LF"))
        m_layoutKind = kHeightLayoutPackaged;
    else if (is("N"))
        m_layoutKind = kHeightLayoutN;
    // The first child decides two flags: a Q3 layout has a main controller only if that child is
    // one, and a TU layout counts as a single unit only if it is an indoor unit. GuHu and packaged
    // layouts are single whatever the child is.
    const int firstType = TypeOf(FirstChild(root));
    if (m_layoutKind == kHeightLayoutQ3 && firstType == kDeviceTypeMainController)
        m_mainController = 1;
    if (m_layoutKind == kHeightLayoutGuHu || m_layoutKind == kHeightLayoutPackaged
        || (m_layoutKind == kHeightLayoutTu && firstType == kDeviceTypeIndoor))
        m_singleUnit = 1;
}

void CHeightLimitationCheck::SetCondition(CHeightCondition* condition)
{
    // The pointer is kept because OnOk writes the accepted heights back through it. A null
    // condition leaves m_values as they were, and OnOk then stores into m_values alone.
    m_condition = condition;
    if (!condition)
        return;
    m_values = {condition->m_outdoor, condition->m_indoorHighest, condition->m_indoorLowest,
                condition->m_controllerMain, condition->m_controllerSub};
}

void CHeightLimitationCheck::InitTexts()
{
    // Stays 0, and so metres, when there is no application to ask.
    int feet = 0;
    if (const CQuorPipingApp* app = QuorApp())
        app->GetUnitFeet(&feet);
    m_feet = feet == 1;
    // m_values are taken as metres here and rounded to one decimal in the text: 10.0 m shows as
    // 32.8 in feet (10.0 * 3.28084 = 32.8084).
    for (int i = 0; i < kFieldCount; ++i)
        m_texts[size_t(i)] = QString::asprintf("%.1f", m_feet ? m_values[size_t(i)] * kFeetPerMetre : m_values[size_t(i)]);
}

QString CHeightLimitationCheck::UnitLabel() const
{
    return LoadQuorString(m_feet ? 380 : 381);
}

QString CHeightLimitationCheck::NoticeText() const
{
    QString text = LoadQuorString(240);
    // The unit is put in by position, as in FormatLimit; a text without "%s" is returned
    // unchanged.
    const int at = int(text.indexOf(QLatin1String("%s")));
    if (at >= 0)
        text.replace(at, 2, m_feet ? QStringLiteral(" f") : QStringLiteral("m"));
    return text;
}

bool CHeightLimitationCheck::NoticeApplies() const
{
    const CDeviceAttribute* a = m_root ? m_root->Attribute() : nullptr;
    if (!a)
        return false;
    // The model name has to match exactly, including case, unlike the type name in SetOutdoor.
    const QString& model = a->GetModelName();
    return model == QLatin1String("TAVK-P700KNGM-A") || model == QLatin1String("TAVK-P750KNGM-A")
        || model == QLatin1String("TAVK-P800KNGM-A");
}

QString CHeightLimitationCheck::HighestLabel() const
{
    return LoadQuorString(m_singleUnit ? 453 : 454);
}

CHeightLimitationCheck::Layout CHeightLimitationCheck::ComputeLayout() const
{
    Layout l;
    const CSystem* system = SystemOf(m_root);
    const int firstType = TypeOf(FirstChild(m_root));
    // Shared by the default layout and by DLV systems whose root flag is not 1; the only layouts
    // that can show the notice.
    auto asKind0 = [&l, this]() {
        l.notice = NoticeApplies();
        l.shrinkRows = 2;
    };
    auto singleUnit = [&l]() {
        // With a single indoor unit, highest and lowest are the same level, so the lowest row
        // goes.
        l.lowestRow = false;
        l.shrinkRows = 3;
    };
    switch (m_layoutKind) {
    case kHeightLayoutQ3:
        l.upperRow = true;
        l.lowerRow = m_mainController != 0;
        break;
    case kHeightLayoutN:
        if (system && system->IsNWithBranchBoxes()) {
            l.branchBoxLabels = true;
            l.upperRow = true;
            // One branch box needs only the upper row; the lower row appears from the second box
            // on.
            l.lowerRow = system->GetTotals().m_nBranchBoxes >= 2;
        } else {
            l.shrinkRows = 3;
        }
        break;
    case kHeightLayoutTu:
        if (firstType == kDeviceTypeIndoor)
            singleUnit();
        else
            l.shrinkRows = 3;
        break;
    case kHeightLayoutGuHu:
    case kHeightLayoutPackaged:
        singleUnit();
        break;
    case kHeightLayoutDlv:
        if (system && RootDlvFlag(*system) == 1) {
            l.branchBoxLabels = true;
            l.upperRow = true;
            // Here the row depends on the tree rather than on a box count: a joint as the first
            // child brings in the lower row.
            l.lowerRow = firstType == kDeviceTypeJoint;
        } else {
            asKind0();
        }
        break;
    default:
        asKind0();
        break;
    }
    return l;
}

bool CHeightLimitationCheck::ValidateNumberText(const QString& text)
{
    // Digits are counted separately on each side of the point. "123.4" passes, "1234" fails at its
    // fourth digit and "1.25" at its second decimal. An empty text and a lone "." pass too, so
    // that a field can be cleared or typed step by step; TextValue reads both as 0.
    int before = 0, after = 0;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (point)
                return false;
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (point ? ++after > 1 : ++before > 3)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

double CHeightLimitationCheck::TextValue(int field) const
{
    return m_texts[size_t(field)].toDouble();
}

int CHeightLimitationCheck::LeaveField(int field)
{
    if (field < 0 || field >= kFieldCount)
        return 1;
    const double value = TextValue(field);
    // Stored before the range test, so an out-of-range value is kept as well. It is in the unit
    // shown, not yet in metres.
    m_values[size_t(field)] = value;
    if (value >= m_minimum[size_t(field)] && value <= m_maximum[size_t(field)])
        return 1;
    // 304 serves the lowest, upper and lower fields; the outdoor and highest fields have texts of
    // their own.
    UINT id = 304;
    if (field == kOutdoor)
        id = 302;
    else if (field == kHighest)
        id = m_singleUnit ? 455 : 303;
    QuorMessageBox(FormatLimit(id, m_minimum[size_t(field)], m_maximum[size_t(field)]), kMbOk);
    return 0;
}

int CHeightLimitationCheck::IsWithinUnitLevels(double x) const
{
    // The accepted span runs from the lowest to the highest of the three levels, ends included,
    // provided the lowest indoor height does not exceed the highest. With outdoor 0, highest 12
    // and lowest 3, the span is 0 to 12, so 2 passes; with outdoor 20 it is 3 to 20, so 2 fails.
    const double o = TextValue(kOutdoor), h = TextValue(kHighest), l = TextValue(kLowest);
    if (o < l)
        return x >= o && x <= h ? 1 : 0;
    if (o > h)
        return x >= l && x <= o ? 1 : 0;
    return x >= l && x <= h ? 1 : 0;
}

int CHeightLimitationCheck::CheckBranchBoxLevels() const
{
    const CSystem* system = SystemOf(m_root);
    if (m_layoutKind != kHeightLayoutN || !system)
        return 0;
    const int boxes = system->GetTotals().m_nBranchBoxes;
    const double upper = TextValue(kUpper), lower = TextValue(kLower);
    // A single box is tested by the upper text alone. With two boxes their order is tested first,
    // so a swapped pair gives 467 even if a height is also outside the span. Other counts are not
    // tested.
    if (boxes == 1)
        return IsWithinUnitLevels(upper) ? 0 : 904;
    if (boxes == 2) {
        if (upper < lower)
            return 467;
        return IsWithinUnitLevels(upper) && IsWithinUnitLevels(lower) ? 0 : 904;
    }
    return 0;
}

bool CHeightLimitationCheck::BranchBoxRowsVisible() const
{
    const Layout l = ComputeLayout();
    return l.upperRow && l.lowerRow;
}

int CHeightLimitationCheck::OnCheck()
{
    // This has to come first, because IsWithinUnitLevels relies on the lowest height not being
    // above the highest.
    if (TextValue(kLowest) > TextValue(kHighest)) {
        QuorMessageBoxId(294);
        return 0;
    }
    // The order of the two rows is compared here for DLV only; for N with two boxes
    // CheckBranchBoxLevels makes the same comparison and returns the same message id.
    if (m_layoutKind == kHeightLayoutDlv && BranchBoxRowsVisible() && TextValue(kLower) > TextValue(kUpper)) {
        QuorMessageBoxId(467);
        return 0;
    }
    if (const int id = CheckBranchBoxLevels()) {
        QuorMessageBoxId(UINT(id));
        return 0;
    }
    return RunCheck();
}

int CHeightLimitationCheck::OnOk()
{
    // The tests are run again in full, since the texts may have changed after the last press of
    // Check.
    if (TextValue(kLowest) > TextValue(kHighest)) {
        QuorMessageBoxId(294);
        return 0;
    }
    if ((m_layoutKind == kHeightLayoutDlv || m_layoutKind == kHeightLayoutN) && BranchBoxRowsVisible()
        && TextValue(kLower) > TextValue(kUpper)) {
        QuorMessageBoxId(467);
        return 0;
    }
    if (const int id = CheckBranchBoxLevels()) {
        QuorMessageBoxId(UINT(id));
        return 0;
    }
    if (!RunCheck())
        return 0;
    // Reached only after RunCheck returned 1. From here m_values are metres again, whatever unit
    // was shown; the stored height follows the rounded text, so 32.8 ft becomes 32.8 * 0.3048 =
    // 9.99744 m.
    for (int i = 0; i < kFieldCount; ++i)
        m_values[size_t(i)] = TextValue(i) * (m_feet ? kMetresPerFoot : 1.0);
    if (m_condition)
        FillCondition(*m_condition);
    return 1;
}

void CHeightLimitationCheck::FillCondition(CHeightCondition& target) const
{
    const double scale = m_feet ? kMetresPerFoot : 1.0;
    target.m_outdoor = TextValue(kOutdoor) * scale;
    target.m_indoorHighest = TextValue(kHighest) * scale;
    target.m_indoorLowest = TextValue(kLowest) * scale;
    target.m_controllerMain = TextValue(kUpper) * scale;
    target.m_controllerSub = TextValue(kLower) * scale;
}

int CHeightLimitationCheck::RunCheck()
{
    // The library gets a copy holding the typed heights in metres, so pressing Check, or a failed
    // OK, leaves the system's condition untouched.
    CHeightCondition copy;
    if (m_condition)
        copy = *m_condition;
    FillCondition(copy);
    // A 0 byte is read below as a limit to report, so the bytes of the previous run must not
    // remain.
    std::fill(std::begin(m_result), std::end(m_result), BYTE(0));
    const int answer = library_calls::CheckHeightLimitation(m_root, &copy, m_result);
    if (answer == 0) {
        QuorMessageBoxId(295, kMbOk | kMbIconInformation);
        return 1;
    }
    // Answer 2 shows its own message but still returns 1, so OnOk goes on to store the heights.
    if (answer == 2) {
        QuorMessageBoxId(296);
        return 1;
    }
    // Pairs a result byte with its message. Bytes 7 and 8 have no line here, as they open a dialog
    // further down.
    static constexpr struct { int byte; UINT id; } kLines[] = {
        {0, 297}, {1, 298}, {2, 299}, {3, 300}, {4, 301}, {5, 468}, {6, 469}, {9, 903},
    };
    QString text;
    for (const auto& line : kLines)
        if (m_result[line.byte] == 0)
            text += LoadQuorString(line.id) + QLatin1Char('\n');
    if (!text.isEmpty())
        QuorMessageBox(text, kMbOk);
    // Either byte at 0 opens the dialog, and both at 0 still open it once, after the collected
    // lines were shown.
    if (m_result[7] == 0 || m_result[8] == 0) {
        int mode = 0;
        QuorRunDialog(kCustomMessageDialogId, &mode);
    }
    return 0;
}

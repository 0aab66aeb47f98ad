// The comment messages of the pipe sizing: which other pipe size the user
// could choose for the outdoor unit's pipes and for joints.
#include <cmath>

#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"

using namespace engine;

namespace {
// Sizes are catalogue values in millimetres held as doubles, so they are matched within 0.005. The
// closest different sizes paired below lie about 3.17 apart and can't be confused.
bool SameSize(double a, double b) { return std::fabs(a - b) < 0.005; }
} // namespace

QString CSystemReport::CommentSizeText(double size) const
{
    if (m_inch)
        return FormatInchFraction(size) + QStringLiteral("inch");
    return QString::asprintf("%.2fmm", size);
}

// Compares the finished text without regard to case, so a repeated call for the same system and
// size adds nothing. Without a comment list the text is dropped.
void CSystemReport::AddCommentOnce(const QString& text)
{
    if (!m_comments)
        return;
    for (const QString& c : *m_comments)
        if (c.compare(text, Qt::CaseInsensitive) == 0)
            return;
    m_comments->append(text);
}

void CSystemReport::AddGasComment(double size)
{
    AddCommentOnce(QStringLiteral("%1:A pipe of %2 can be used for the gas pipe.")
                       .arg(SystemNameOf(m_outdoor), CommentSizeText(size)));
}

void CSystemReport::AddOutdoorComments(CDevice* outdoor)
{
    // The list check matters because the liquid and pressure comments append to it directly,
    // unlike the gas comment, which goes through AddCommentOnce.
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    if (!spec || !m_comments)
        return;
    const QString system = SystemNameOf(outdoor);
    const QString model = spec->GetModelName();
    const int refrigerant = RefrigerantCode();

    // 1. Liquid pipe.
    if ((m_kind == kKindK || m_kind == kKindWK) && !Same(model, "TAVK-HP96THMU-A") &&
        !Same(model, "TAVK-HP250YHM-A") && refrigerant == CProjectProperty::kRefrigerantCurrent) {
        const CDiameterForBranchTable& table = CCorvalisApp::Current().m_diameterForBranchTable;
        // The table is keyed by the non-American capacity code even in the American form; only the
        // printed P number switches to the UL code.
        const int key = od::CapacityCode(spec, false);
        double size = 0.0;
        if (table.GetOutdoorDiameter(key, 0.0, size, 3)) {
            CDeviceAttribute* a = AttrOf(outdoor);
            double threshold = a ? a->m_dPipeLength : 0.0;
            const bool atOrOver = table.GetOutdoorDiameterStep(key, threshold, size);
            // Lengths are kept in metres and converted only for display: 10 m prints as 32.8ft.
            // This choice is separate from the inch choice for diameters.
            const QString length = m_feet ? QString::asprintf("%.1fft", threshold * 3.28084)
                                          : QString::asprintf("%.0fm", threshold);
            const QString text = QString::asprintf(atOrOver ? "%s:%s for liquid pipe of P%d unit under %s."
                                                            : "%s:%s for liquid pipe of P%d unit over %s.",
                                                   qUtf8Printable(system), qUtf8Printable(CommentSizeText(size)),
                                                   od::CapacityCode(spec, m_american != 0), qUtf8Printable(length));
            m_comments->append(text);
        }
    }

    // 2. Gas pipe.
    const double defaultGas = od::Gas1(spec), alternative = od::AlternativeGas1(spec);
    if (alternative > 0.0) {
        // Order matters twice: a pair is default then alternative, and its position plus one is
        // the setting number. A default of 31.75 with alternative 34.93 reads setting 2, where 1
        // reports 31.75 and other values 34.93; the reverse pair reads setting 3.
        static const struct {
            double first, second;
        } kPairs[] = {{25.4, 28.58}, {31.75, 34.93}, {34.93, 31.75}, {34.93, 38.1}, {38.1, 34.93}};
        for (int i = 0; i < 5; ++i) {
            if (SameSize(defaultGas, kPairs[i].first) && SameSize(alternative, kPairs[i].second)) {
                AddGasComment(ReadSettingPipeSizeSelect(i + 1) == 1 ? defaultGas : alternative);
                break;
            }
        }
    }

    // 3. High- and low-pressure pipes of heat-recovery units.
    const int code = od::OutdoorCode(spec);
    const int capacity = od::CapacityCode(spec, false);
    // Both capacity ends are included. IsRestrictedOutdoorLine can't replace this code list, as it
    // also covers 91, 136 to 139, 146 and 147.
    if (m_firstBranch && Same(SystemTypeOf(m_firstBranch), "Q3") && refrigerant == CProjectProperty::kRefrigerantCurrent &&
        !(code == 78 || code == 79 || code == 178 || code == 179 || code == 278 || code == 279 || code == 280 ||
          code == 281 || code == 314 || code == 315) &&
        capacity >= 550 && capacity <= 650) {
        const int hiSetting = m_american ? ReadSettingPipeSizeQ3Hi2() : ReadSettingPipeSizeQ3Hi();
        const double high = hiSetting != 0 ? 28.58 : 25.4;
        // A non-zero setting picks the smaller size here, but the larger one for the high-pressure
        // pipe.
        const double low = ReadSettingPipeSizeQ3Lo() != 0 ? 28.58 : 31.75;
        m_comments->append(QStringLiteral("%1:A pipe of %2 can be used for the High press pipe.")
                               .arg(system, CommentSizeText(high)));
        if (!m_american)
            m_comments->append(QStringLiteral("%1:A pipe of %2 can be used for the Low press pipe.")
                                   .arg(system, CommentSizeText(low)));
    }
}

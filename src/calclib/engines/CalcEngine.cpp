/*
 * Surveys the pipe tree below an outdoor unit and gathers lengths, bends, indoor capacity codes,
 * header loads and branch capacity sums. Tree walks go down through ChildrenOf, while path sums
 * climb m_pParent and end at m_root or at a nearer stop. FindFirstBranch has to run before
 * CheckDeviceKinds, whose path records ComputeFurthestLengths then reduces to maxima. For a
 * changed device, MeasureStartToFirstBranch and CollectStartPaths prepare what AddStartPathMaxima
 * joins. The m_american switch selects which codes and length units are used.
 */
#include "calclib/engines/CalcEngine.h"

#include <algorithm>
#include <cmath>

#include "calclib/engines/EngineModel.h"
#include "calclib/interface/Corvalis.h"
#include "calclib/interface/LibrarySettings.h"
#include "model/IndoorDevice.h"
#include "systems/DeviceErr.h"

using namespace engine;

namespace {
constexpr int kBranchDeviceMask = kDeviceTypeHeader | kDeviceTypeJoint | kDeviceTypeMainController |
                                  kDeviceTypeSingleController | kDeviceTypeRootBranch | kDeviceTypeBranchBox |
                                  kDeviceTypeDistribution | kDeviceTypeWaterBox | kDeviceTypeHybridController;
constexpr int kPathEndMask = kDeviceTypeIndoor | kDeviceTypeCap | kDeviceTypeEmpty;
// Kinds that store a capacity sum. Unlike kBranchDeviceMask, this set holds the sub controller but
// neither the branch box nor the distribution device. The assertion below stops the build if the
// shared mask drifts from this list.
constexpr int kSumBranchMask = kMaskCalculatedCapacitySums;
static_assert(kSumBranchMask == (kDeviceTypeHeader | kDeviceTypeJoint | kDeviceTypeMainController |
                                 kDeviceTypeSubController | kDeviceTypeSingleController | kDeviceTypeRootBranch |
                                 kDeviceTypeWaterBox | kDeviceTypeHybridController));

// An empty place ends a path only while it is active. FindFirstBranch tests kPathEndMask instead,
// which accepts inactive ones as well.
bool IsPathEnd(CDevice* d)
{
    const int t = TypeOf(d);
    if (t == kDeviceTypeIndoor || t == kDeviceTypeCap)
        return true;
    return t == kDeviceTypeEmpty && d->m_bActive != 0;
}
} // namespace

// ------------------------------------------------------------ construction ---

CCalcEngine::CCalcEngine(CDevice* outdoor, CDevice* changed, BYTE* flags, CDeviceErrList* errors,
                         CRevision* revision, const CSeriesMixedSpecList* seriesMix)
{
    ResetMembers();
    if (!outdoor)
        return;
    m_root = outdoor;
    m_startDevice = changed ? changed : outdoor;
    // m_valid is not raised when the root is no outdoor unit or the changed device is a pipe. Root
    // and start device are stored by then, but flags, error list, revision and settings are not.
    if (outdoor->GetDeviceType() != kDeviceTypeOutdoor || (changed && changed->GetDeviceType() == kDeviceTypePipe))
        return;
    m_flags = flags;
    m_valid = 1;
    m_errors = errors;
    m_revision = revision;
    CopySettings();
    if (seriesMix)
        m_seriesMix = seriesMix;
}

// Accepts a root of any type and takes no flags, error list or revision; the root is also the
// start device.
CCalcEngine::CCalcEngine(CDevice* device, const CSeriesMixedSpecList* seriesMix)
{
    ResetMembers();
    if (!device)
        return;
    m_root = device;
    m_startDevice = device;
    m_valid = 1;
    CopySettings();
    if (seriesMix)
        m_seriesMix = seriesMix;
}

CCalcEngine::~CCalcEngine() = default;

void CCalcEngine::ResetMembers()
{
    m_pathList.clear();
    m_startPathList.clear();
    m_pathList.reserve(64);
}

// Needs m_root to be set. Any link from the root to the project property may be missing: the
// refrigerant then stays 0, and without a system the type name is left as it was.
void CCalcEngine::CopySettings()
{
    m_refrigerant = 0;
    CSystem* system = m_root ? m_root->m_pSystem : nullptr;
    if (system)
        m_typeName = system->GetTypeName();
    CProject* project = system ? system->GetProject() : nullptr;
    CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
    if (property)
        m_refrigerant = property->m_refrigerant;
    m_unitBtu = ReadSettingUnitBtu();
    m_capacityCorrect = ReadSettingCapacityCorrect();
    m_correctPresence = ReadSettingCorrectPresence();
}

// ----------------------------------------------------------------- helpers ---

QString CCalcEngine::TypeName() const { return m_typeName; }

// Asked many times per unit of every recalculation: no copy of the name,
// and names of another length are told apart at once.
bool CCalcEngine::IsType(const char* name) const
{
    const QLatin1String other(name);
    return m_typeName.size() == other.size() && m_typeName.compare(other, Qt::CaseInsensitive) == 0;
}

CDesignCondition* CCalcEngine::Design() const
{
    CSystem* system = m_root ? m_root->m_pSystem : nullptr;
    CProject* project = system ? system->GetProject() : nullptr;
    return project ? project->GetDesignCondition() : nullptr;
}

int CCalcEngine::Frequency() const
{
    CSystem* system = m_root ? m_root->m_pSystem : nullptr;
    CProject* project = system ? system->GetProject() : nullptr;
    CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
    return property ? property->m_frequency : 50;
}

// A missing array or an index out of range is ignored, so m_flagsCleared records only real writes.
void CCalcEngine::ClearFlag(int index)
{
    if (m_flags && index >= 0 && index < kCheckResultFlagCount) {
        m_flags[index] = 0;
        m_flagsCleared = 1;
    }
}

void CCalcEngine::ResetFlags()
{
    if (!m_flags)
        return;
    // The order matters: the first fill sets the whole array to 1, then the second puts entries 36
    // to 39 back to 0. The caller's array must hold kCheckResultFlagCount bytes.
    std::fill(m_flags, m_flags + kCheckResultFlagCount, BYTE(1));
    std::fill(m_flags + 36, m_flags + 40, BYTE(0));
}

double CCalcEngine::BendEquivalent() const
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    return spec ? od::BendEquivalent(spec) : 0.0;
}

// A DLV root without a spec counts as a multi connection. CheckDeviceKinds relies on the answer to
// measure paths up to the root instead of the first branch.
bool CCalcEngine::IsDlvMultiConnection() const
{
    if (!IsType("DLV"))
        return false;
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    return !spec || od::ConnectionMode(spec) == 0;
}

int CCalcEngine::OutdoorCode() const
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    if (!spec)
        return 0;
    return m_american ? od::CapacityCodeUl(spec) : od::CapacityCode(spec);
}

int CCalcEngine::TotalCode() const { return m_american ? m_totalIndoorCodeImperial : m_totalIndoorCode; }

// Feet cut to hundredths. Dividing by 100 gives the double nearest to the
// two-decimal value, the one a limit of the same text reads as; multiplying
// by 0.01 can land one step above it and fail a run exactly at its limit.
double CCalcEngine::Converted(double metres) const
{
    // 328.084 is the number of hundredths of a foot in a metre: 10 m gives 3280.84, cut to 3280,
    // and so 32.8 feet.
    return m_american ? std::floor(metres * 328.084) / 100.0 : metres;
}

void CCalcEngine::SetDeviceFlag(CDevice* device, DWORD bits)
{
    if (device)
        device->m_dwCalcFlags |= bits;
}

// Marks the unit and each ancestor below m_root; the root itself is marked only with
// includeOutdoor, and nothing above it is touched.
void CCalcEngine::MarkUpToOutdoor(CDevice* unit, DWORD bits, bool includeOutdoor)
{
    for (CDevice* d = unit; d; d = d->m_pParent) {
        if (d == m_root) {
            if (includeOutdoor)
                SetDeviceFlag(d, bits);
            break;
        }
        SetDeviceFlag(d, bits);
    }
}

// ------------------------------------------------------------------ survey ---

void CCalcEngine::UpdateAmericanRegionFlag()
{
    QString area;
    ReadSettingArea(area);
    CSystem* system = m_root ? m_root->m_pSystem : nullptr;
    // Raises m_american but does not lower it; -1 is passed when there is no system. This has to
    // happen before CheckDeviceKinds, which reads indoor codes through the switch.
    if (IsAmericanEngineForm(area, system ? system->GetUlFlag() : -1))
        m_american = 1;
}

// Searches depth first in child order, so the first branching device met wins. m_firstBranch must
// be null at the start, since a value already there ends the search at once.
void CCalcEngine::FindFirstBranch(CDevice* device)
{
    if (!device || m_firstBranch)
        return;
    const int t = device->GetDeviceType();
    if (t & kBranchDeviceMask) {
        m_firstBranch = device;
        return;
    }
    if (t & kPathEndMask) {
        // A path end hanging directly on the root stands in for the first branch; one further down
        // is passed over and the search goes on.
        if (device->m_pParent == m_root)
            m_firstBranch = device;
        return;
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children) {
            FindFirstBranch(child);
            if (m_firstBranch)
                return;
        }
    }
}

namespace {
// A length whose sums with others like it stay exact in a double: a whole
// multiple of 1/1024 below 2^20 (sums of up to 2^12 of them stay below
// 2^53 units of 1/1024).
bool SumsExactly(double length)
{
    // 2.5 is 2560 units and passes, while 0.1 is 102.4 units and fails.
    const double units = length * 1024.0;
    return std::fabs(length) < 1048576.0 && units == std::nearbyint(units);
}
// The 2^12 summands named above; UpSumOf treats longer chains as inexact.
constexpr std::size_t kExactDepth = 4096;
} // namespace

// Gives the length and bends from device up to stop, without the pipe of stop itself. Sums are
// cached per device for one stop at a time, and another stop empties the cache. Pipe lengths and
// bends must therefore not change while entries are in use. The return value tells whether the sum
// is exact, in which case the order of adding cannot have altered it.
bool CCalcEngine::UpSumOf(CDevice* device, CDevice* stop, UpSum& sum)
{
    if (m_upSumsStop != stop) {
        m_upSums.clear();
        m_upSumsStop = stop;
    }
    // Up to the first device whose sum is known, then down again.
    std::vector<CDevice*> way;
    UpSum above;
    // Units on a shared trunk soon meet an ancestor already summed, so only the devices not yet
    // known are collected.
    for (CDevice* d = device; d && d != stop && d != m_root; d = d->m_pParent) {
        if (const auto it = m_upSums.find(d); it != m_upSums.end()) {
            above = it->second;
            break;
        }
        way.push_back(d);
    }
    // Goes from the top down so that each device adds its own pipe to its parent's sum: 10 m on
    // the upper pipe and 5 m on the lower one are stored as 10 and 15.
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
        const double length = PipeLengthOf(*it);
        const int bends = BendsOf(*it);
        UpSum here;
        here.depth = above.depth + 1;
        // One inexact length makes every sum below it inexact as well, because the flag is
        // inherited from above.
        here.exact = above.exact && SumsExactly(length) && std::abs(bends) < (1 << 20) && here.depth < kExactDepth;
        here.actual = above.actual + length;
        here.bends = above.bends + bends;
        m_upSums.emplace(*it, here);
        above = here;
    }
    sum = above;
    return sum.exact;
}

void CCalcEngine::AddPathRecord(CDevice* end, std::vector<PathRecord>& list, CDevice* stop)
{
    PathRecord rec;
    rec.end = end;
    UpSum sum;
    if (UpSumOf(end, stop, sum)) {
        rec.actual = sum.actual;
        rec.bends = sum.bends;
    } else {
        // Inexact lengths are added afresh from the end upward. Floating-point sums depend on
        // their order, and the cached ones were built from the top down, so their last digits
        // could differ.
        for (CDevice* d = end; d && d != stop && d != m_root; d = d->m_pParent) {
            rec.actual += PipeLengthOf(d);
            rec.bends += BendsOf(d);
        }
    }
    list.push_back(rec);
}

// Visits children before the device itself and adds to the totals without resetting them.
// m_firstBranch must already be known, because both the outdoor length rule and the path records
// depend on it.
void CCalcEngine::CheckDeviceKinds(CDevice* device)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            CheckDeviceKinds(child);
    }

    const int type = device->GetDeviceType();
    COutDoorSpec* outSpec = OutdoorSpecOf(m_root);
    const double perBend = outSpec ? od::BendEquivalent(outSpec) : 0.0;
    const bool dlv = IsType("DLV");
    const bool tuGuhu = IsType("TU") || IsType("GUHU");

    // The pipe leaving the outdoor unit is normally read from the outdoor record, so devices
    // directly below it are passed over in the other arm. A DLV system in connection mode 0, or
    // without a spec, does the reverse: its device records count, the outdoor one does not.
    if (type == kDeviceTypeOutdoor) {
        CDeviceAttribute* attr = AttrOf(device);
        if (attr) {
            if (!dlv) {
                // With a root branch as first branch, the outdoor record adds nothing to the
                // total.
                if (TypeOf(m_firstBranch) != kDeviceTypeRootBranch) {
                    m_totalPipeLength += attr->m_dPipeLength;
                    COutDoorAttribute* oattr = OutdoorAttrOf(device);
                    if (IsType("LH") && outSpec && od::ExtraPipe(outSpec) && oattr)
                        m_totalPipeLength += oa::LhExtraLength(oattr);
                    if (tuGuhu)
                        m_totalPipeLength += attr->m_nBends * perBend;
                }
            } else if (outSpec && od::ConnectionMode(outSpec) == 1) {
                m_totalPipeLength += attr->m_dPipeLength + attr->m_nBends * perBend;
            }
        }
    } else if (CDeviceAttribute* attr = AttrOf(device)) {
        const bool onOutdoor = device->m_pParent == m_root;
        if (dlv) {
            if (!outSpec || od::ConnectionMode(outSpec) == 0)
                m_totalPipeLength += attr->m_dPipeLength;
            else if (!onOutdoor)
                m_totalPipeLength += attr->m_dPipeLength + attr->m_nBends * perBend;
        } else if (!onOutdoor) {
            m_totalPipeLength += attr->m_dPipeLength;
            // Bends count in the packaged series; only outdoor records carry a per-bend length.
            if (tuGuhu)
                m_totalPipeLength += attr->m_nBends * perBend;
        }
    }

    if (type == kDeviceTypeIndoor) {
        // A unit whose model has no record is left out of every total.
        if (CInDoorSpec* spec = IndoorSpecOf(device)) {
            const int c = id::Code(spec, m_american);
            // The first unit sets both extremes; otherwise the minimum would be compared with a
            // starting value that belongs to no unit.
            if (m_indoorCount == 0) {
                m_maxIndoorCode = c;
                m_minIndoorCode = c;
            } else {
                m_maxIndoorCode = std::max(m_maxIndoorCode, c);
                m_minIndoorCode = std::min(m_minIndoorCode, c);
            }
            // Both totals are kept side by side for TotalCode to choose from, whereas the extremes
            // above hold only the code that m_american selects now.
            m_totalIndoorCode += spec->m_capacityCode;
            m_totalIndoorCodeImperial += spec->m_capacityCodeUl;
            if (ItemKindOf(device) == 77 && !IsBehindWaterConnectionBox(device)) {
                m_atwCodeOutsideWcb += spec->m_capacityCode;
                m_atwCodeOutsideWcbImperial += spec->m_capacityCodeUl;
            }
            if (id::IsRestrictedSmallModel(spec))
                m_hasRestrictedSmallModel = 1;
            m_totalRatedCooling += id::CoolKw(spec);
            m_totalRatedHeating += id::HeatKw(spec);
            m_totalAmpere += id::Current(spec);
            m_indoorCount += 1;
            if (id::FreshAir(spec))
                m_hasFreshAirIntake = 1;
            const QString unitType = spec->GetTypeName();
            if (unitType == QLatin1String("Air to water Hex. unit")) {
                m_hasAtwHex = 1;
                m_atwCode += c;
            } else if (unitType == QLatin1String("Air to water Booster unit")) {
                m_hasAtwBooster = 1;
                m_atwCode += c;
            } else {
                m_hasOtherIndoor = 1;
                if (unitType == QLatin1String("Wall mounted type (RAC)") ||
                    unitType == QLatin1String("Compact floor type (RAC)"))
                    m_hasRacIndoor = 1;
            }
            if (id::CapacityLimited(spec))
                m_hasCapacityLimitedIndoor = 1;
        }
    }

    if (IsPathEnd(device)) {
        // Paths normally end at the first branch and leave out its own pipe; in a DLV multi
        // connection they run on to the root.
        CDevice* stop = IsDlvMultiConnection() ? m_root : m_firstBranch;
        AddPathRecord(device, m_pathList, stop);
        if (type == kDeviceTypeIndoor && IsType("DOA")) {
            CInDoorSpec* spec = IndoorSpecOf(device);
            CIndoorAttribute* ia = IndoorAttrOf(device);
            if (spec && ia && SameText(spec->GetSeries(), "VMQ")) {
                // This unit has a second pipe, which gets a path record of its own: the joint pipe
                // takes the place of the unit's pipe, and the way above is the same. With 10 m
                // above, 5 m of own pipe and 3 m of joint pipe, the records are 15 and 13.
                m_totalPipeLength += ia->m_dJointPipeLength;
                PathRecord second;
                second.end = device;
                second.actual = ia->m_dJointPipeLength;
                second.bends = ia->m_nJointPipeBends;
                for (CDevice* d = device->m_pParent; d && d != stop && d != m_root; d = d->m_pParent) {
                    second.actual += PipeLengthOf(d);
                    second.bends += BendsOf(d);
                }
                m_pathList.push_back(second);
            }
        }
    }

    // With a revision attached the walk wipes each device's marks, so marks that must last have to
    // be set after it.
    if (m_revision)
        device->m_dwCalcFlags = 0;
}

// The two maxima are taken separately and may come from different paths. At 0.5 per bend, 30 m
// without bends can be the longest actual length while 28 m with ten bends is the longest
// equivalent one, at 33.
void CCalcEngine::ComputeFurthestLengths()
{
    m_furthestSpecialKind = 0.0;
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    bool first = true;
    for (PathRecord& rec : m_pathList) {
        if (spec)
            rec.equivalent = rec.actual + rec.bends * od::BendEquivalent(spec);
        if (first) {
            m_furthestActual = rec.actual;
            m_furthestEquivalent = rec.equivalent;
            first = false;
        } else {
            m_furthestActual = std::max(m_furthestActual, rec.actual);
            m_furthestEquivalent = std::max(m_furthestEquivalent, rec.equivalent);
        }
        const int kind = ItemKindOf(rec.end);
        if (kind == 145 || kind == 217) {
            CInDoorSpec* ispec = IndoorSpecOf(rec.end);
            if (ispec && ispec->m_capacityCode >= 70)
                m_furthestSpecialKind = std::max(m_furthestSpecialKind, rec.actual);
        }
    }
}

// Counts the pipe of start but not that of the first branch. If the first branch is not above
// start, the climb ends at the root instead.
void CCalcEngine::MeasureStartToFirstBranch(CDevice* start)
{
    m_startActual = 0.0;
    m_startBends = 0.0;
    m_startEquivalent = 0.0;
    for (CDevice* d = start; d && d != m_firstBranch && d != m_root; d = d->m_pParent) {
        m_startActual += PipeLengthOf(d);
        m_startBends += BendsOf(d);
    }
    if (COutDoorSpec* spec = OutdoorSpecOf(m_root))
        m_startEquivalent = od::BendEquivalent(spec) * m_startBends + m_startActual;
}

// Measures each path end below the start device up to it, leaving out the start device's own pipe,
// which MeasureStartToFirstBranch counts. Records are appended, so the list must be empty
// beforehand.
void CCalcEngine::CollectStartPaths(CDevice* device)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            CollectStartPaths(child);
    }
    if (IsPathEnd(device)) {
        PathRecord rec;
        for (CDevice* d = device; d && d != m_startDevice && d != m_root; d = d->m_pParent) {
            rec.actual += PipeLengthOf(d);
            rec.bends += BendsOf(d);
        }
        m_startPathList.push_back(rec);
    }
}

// Adds the longest way below the start to the way already measured above it: 12 m above and 8 m
// below give 20. It must run once per measurement, since a second call would add the 8 again. The
// longest actual and equivalent ways may belong to different ends.
void CCalcEngine::AddStartPathMaxima()
{
    const double perBend = BendEquivalent();
    double longest = 0.0;
    double longestEq = 0.0;
    for (const PathRecord& rec : m_startPathList) {
        longest = std::max(longest, rec.actual);
        longestEq = std::max(longestEq, rec.actual + rec.bends * perBend);
    }
    m_startActual += longest;
    m_startEquivalent += longestEq;
}

// Adds to sum and largeCount, so callers start both at 0. Units without a spec count in neither,
// and a null largeCount skips the count of large units.
void CCalcEngine::SumIndoorCodes(CDevice* device, int& sum, int* largeCount)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            SumIndoorCodes(child, sum, largeCount);
    }
    if (device->GetDeviceType() != kDeviceTypeIndoor)
        return;
    CInDoorSpec* spec = IndoorSpecOf(device);
    if (!spec)
        return;
    const int c = id::Code(spec, m_american);
    sum += c;
    if (largeCount) {
        // Reaching the limit is enough: code 200 counts as large and 199 does not. Refrigerant 3
        // moves the bound to 250, and the American codes use 100 and 80.
        const int limit = m_refrigerant == 3 ? (m_american ? 100 : 250) : (m_american ? 80 : 200);
        if (c >= limit)
            ++*largeCount;
    }
}

namespace {
// The header limit by refrigerant and branch count; 0 for none.
int HeaderLimit(int refrigerant, int branches, bool american, int& largeRule)
{
    largeRule = 0;
    // Refrigerant 0 ignores the branch count, so even a header without a spec is held to 330, or
    // 132 in American codes. For the others such a header has count 0 and falls through to no
    // limit.
    if (refrigerant == 0) {
        largeRule = 1; // any large unit
        return american ? 132 : 330;
    }
    switch (branches) {
    case 4: return american ? 72 : 200;
    case 8: return american ? 144 : 400;
    case 10: largeRule = 2; return american ? 234 : 650;
    default: return 0;
    }
}

// A header overflows past its total limit, or with a large unit where the
// rule allows none (1) or with a second one where it allows one (2).
bool HeaderOverflows(int limit, int largeRule, int sum, int large)
{
    // A sum equal to the limit passes. A ten-branch header under limit 650 accepts 650 with one
    // large unit, but overflows at 651 or with a second large unit.
    return (limit > 0 && sum > limit) || (largeRule == 1 && large > 0) || (largeRule == 2 && large > 1);
}
} // namespace

// Judges every header in the subtree by all units below it, so units under a nested header count
// for the outer one too. The result is only raised here, not reset.
void CCalcEngine::CheckHeaders(CDevice* device)
{
    if (!device || IsType("N") || IsType("ZV"))
        return;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            CheckHeaders(child);
    }
    if (device->GetDeviceType() != kDeviceTypeHeader)
        return;
    CBranchSpec* spec = BranchSpecOf(device);
    int largeRule = 0;
    const int limit = HeaderLimit(m_refrigerant, spec ? br::BranchCount(spec) : 0, m_american, largeRule);
    int sum = 0;
    int large = 0;
    SumIndoorCodes(device, sum, &large);
    if (HeaderOverflows(limit, largeRule, sum, large))
        m_headerOverflow = 1;
}

// Checks only the headers from start up to the root. Those are the ones that have start in their
// subtree, so a change there can alter no other header's load.
void CCalcEngine::CheckHeadersUpward(CDevice* start)
{
    if (IsType("N") || IsType("ZV"))
        return;
    for (CDevice* d = start; d && d != m_root; d = d->m_pParent) {
        if (d->GetDeviceType() != kDeviceTypeHeader)
            continue;
        CBranchSpec* spec = BranchSpecOf(d);
        int largeRule = 0;
        const int limit = HeaderLimit(m_refrigerant, spec ? br::BranchCount(spec) : 0, m_american, largeRule);
        int sum = 0;
        int large = 0;
        SumIndoorCodes(d, sum, &large);
        if (HeaderOverflows(limit, largeRule, sum, large))
            m_headerOverflow = 1;
    }
}

// Adds to the caller's sums and writes nothing into the devices, unlike SumBranchesFrom.
void CCalcEngine::SumSubtreeCapacities(CDevice* device, double& cooling, double& sensible, double& heating)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            SumSubtreeCapacities(child, cooling, sensible, heating);
    }
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        if (CDeviceAttribute* a = AttrOf(device)) {
            cooling += a->m_dCoolingCapacity;
            sensible += a->m_dSensibleCapacity;
            heating += a->m_dHeatingCapacity;
        }
    }
}

namespace {
struct Sums {
    double cooling = 0.0;
    double sensible = 0.0;
    double heating = 0.0;
};
} // namespace

// One pass from the leaves up: every branching device gets the sums of its
// subtree without walking that subtree again.
static Sums SumBranchesFrom(CCalcEngine& engine, CDevice* device)
{
    Sums total;
    if (!device)
        return total;
    if (CDeviceArray* children = ChildrenOf(device)) {
        // Results are held per child so that they are added in child order although the visits run
        // from last to first; floating-point totals depend on the order of adding.
        std::vector<Sums> parts(children->size());
        for (size_t i = children->size(); i-- > 0;)
            parts[i] = SumBranchesFrom(engine, (*children)[i]);
        for (const Sums& p : parts) {
            total.cooling += p.cooling;
            total.sensible += p.sensible;
            total.heating += p.heating;
        }
    }
    const int type = device->GetDeviceType();
    if (type == kDeviceTypeIndoor) {
        if (CDeviceAttribute* a = AttrOf(device))
            total = Sums{a->m_dCoolingCapacity, a->m_dSensibleCapacity, a->m_dHeatingCapacity};
        return total;
    }
    // Other kinds pass the sum upward without storing it, so a branch above them still gets the
    // full amount.
    if (!(type & kSumBranchMask))
        return total;
    if (CDeviceAttribute* a = AttrOf(device)) {
        a->m_dCoolingCapacity = total.cooling;
        a->m_dSensibleCapacity = total.sensible;
        a->m_dHeatingCapacity = total.heating;
        // The first branch hands its sensible sum to the root's record. After SumBranchCapacities
        // alone, the root's cooling and heating are unchanged unless its own kind is in the mask.
        if (device == engine.m_firstBranch) {
            if (CDeviceAttribute* oa = AttrOf(engine.m_root))
                oa->m_dSensibleCapacity = a->m_dSensibleCapacity;
        }
    }
    return total;
}

void CCalcEngine::SumBranchCapacities(CDevice* device) { SumBranchesFrom(*this, device); }

// Writes the root after the pass, so its sensible value becomes that of the whole tree and
// replaces the one copied from the first branch.
void CCalcEngine::SumUnitsIntoOutdoor()
{
    const Sums total = SumBranchesFrom(*this, m_root);
    if (CDeviceAttribute* a = AttrOf(m_root)) {
        a->m_dCoolingCapacity = total.cooling;
        a->m_dSensibleCapacity = total.sensible;
        a->m_dHeatingCapacity = total.heating;
    }
}

// Keeps the first eight codes in tree order and drops the rest, so codes needs room for eight and
// a count of 8 may stand for more units. Units without a spec are skipped.
void CCalcEngine::CollectIndoorCodes(CDevice* device, int* codes, int& count)
{
    if (!device)
        return;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        CInDoorSpec* spec = IndoorSpecOf(device);
        if (spec && count < 8)
            codes[count++] = id::Code(spec, m_american);
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            CollectIndoorCodes(child, codes, count);
    }
}

// Returns how many entries are filled, in ascending order; those past the count are left as the
// caller passed them.
int CCalcEngine::SortedIndoorCodes(int (&codes)[8])
{
    int count = 0;
    CollectIndoorCodes(m_root, codes, count);
    // An insertion sort: std::sort on eight ints makes g++ warn of a run past
    // the array's end on a path it never takes.
    for (int i = 1; i < count; ++i) {
        const int code = codes[i];
        int j = i;
        // Larger codes move one place right until the held one fits: for 50, 80, 63 the 80 moves
        // and 63 takes its place. Equal codes are not moved.
        for (; j > 0 && codes[j - 1] > code; --j)
            codes[j] = codes[j - 1];
        codes[j] = code;
    }
    return count;
}

void CCalcEngine::SumUnitEquivalentLengths(double& sum, double& largest, CDevice* device)
{
    if (!device)
        return;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        const double eq = BendsOf(device) * BendEquivalent() + PipeLengthOf(device);
        sum += eq;
        largest = std::max(largest, eq);
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            SumUnitEquivalentLengths(sum, largest, child);
    }
}

// The device itself counts as a match. found must be false at the start, as a true value ends the
// walk immediately.
void CCalcEngine::ContainsType(CDevice* device, int type, bool& found)
{
    if (!device || found)
        return;
    if (device->GetDeviceType() == type) {
        found = true;
        return;
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            ContainsType(child, type, found);
    }
}

void CCalcEngine::GetMaxBendsToRoot(CDevice* device, int type, int& largest)
{
    if (!device)
        return;
    if (device->GetDeviceType() == type) {
        int bends = 0;
        for (CDevice* d = device; d && d != m_root; d = d->m_pParent) {
            // The bends of the pipe next to the outdoor unit are read from the outdoor record in
            // place of the device's own. A unit with 3 bends below a joint on the root, whose
            // outdoor record has 1, gives 4 whatever the joint holds.
            if (d->m_pParent == m_root)
                bends += BendsOf(m_root);
            else
                bends += BendsOf(d);
        }
        largest = std::max(largest, bends);
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            GetMaxBendsToRoot(child, type, largest);
    }
}

// Finds the longest way from the root to a device of the type, and the total pipe feeding such
// devices. With 10 m in the outdoor record and two boxes at 5 and 7 m below a joint on the root,
// longest is 17 and feeding 12, as the pipe at the root is left out of feeding.
void CCalcEngine::MeasureBranchBoxPiping(CDevice* device, int type, double& longest, double& feeding)
{
    if (!device)
        return;
    if (device != m_root) {
        bool holds = false;
        // The whole subtree is searched, so a pipe shared by several matching devices is added
        // once, when its own device is visited.
        ContainsType(device, type, holds);
        if (holds && device->m_pParent != m_root)
            feeding += PipeLengthOf(device);
        if (device->GetDeviceType() == type) {
            double length = 0.0;
            for (CDevice* d = device; d && d != m_root; d = d->m_pParent)
                length += d->m_pParent == m_root ? PipeLengthOf(m_root) : PipeLengthOf(d);
            longest = std::max(longest, length);
        }
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            MeasureBranchBoxPiping(child, type, longest, feeding);
    }
}

void CCalcEngine::MarkUncorrectedUnits(CDevice* device)
{
    if (!device)
        return;
    // The bit is added to the marks already present. CheckDeviceKinds clears them when a revision
    // is attached, so this marking belongs after it.
    if (device->GetDeviceType() == kDeviceTypeIndoor)
        device->m_dwCalcFlags |= 2;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            MarkUncorrectedUnits(child);
    }
}

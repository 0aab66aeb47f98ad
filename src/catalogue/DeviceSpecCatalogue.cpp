/*
 * Owns the device records and answers look-ups by model, kind, series, type and item kind. Each
 * added record goes into one to four lists, one per pair of refrigerant code (3 or 0) and
 * frequency (50 or 60), and the active pair chooses the list a model look-up reads. SortAll brings
 * the lists into catalogue order, which decides which of several matches a look-up returns. Model
 * look-ups go through a hash index built per list on first use; AddSpec and SortAll drop it, since
 * it stores list positions.
 */
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/NameCollation.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/ItemKind.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <QSet>

namespace {
bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool ModelMatches(const CDeviceSpec* spec, const QString& model)
{
    return !spec->m_modelName.isEmpty() && SameText(spec->m_modelName, model);
}

// Joints and headers serve every area; the others need their area flag.
bool UsableHere(const CDeviceSpec* spec, int areaIndex)
{
    // Any non-zero area flag will do here, whereas OfferedIn asks for exactly 1: a record with
    // flag 2 can be looked up by model but is not offered.
    return spec->GetSpecKind() == kSpecBranch || DeviceSpecAreaFlag(spec, areaIndex) != 0;
}

// An equal series, ignoring case, is enough for each kind. A record with an empty series also
// serves other series: without condition when specKind is not the indoor kind, and for indoor
// units just where IsVrfSeries holds and the series is not HVN.
bool SeriesMatches(const CDeviceSpec* spec, const QString& series, int specKind)
{
    if (SameText(spec->m_series, series))
        return true;
    if (!spec->m_series.isEmpty())
        return false;
    if (specKind != kSpecIndoor)
        return true;
    return IsVrfSeries(series) && series != QLatin1String("HVN");
}

int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Compares instead of subtracting: a - b would overflow for a large positive a and a large
// negative b.
int CompareInts(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

enum ListBit : unsigned char { kIn3_50 = 1, kIn3_60 = 2, kIn0_50 = 4, kIn0_60 = 8 };

// What the catalogue order reads of a record, gathered once per record so
// that a sort compares without virtual calls and casts.
struct SortKey {
    int kind = 0;
    const QString* series = nullptr;
    const QString* type = nullptr;
    const QString* model = nullptr;
    int first = 0;  // capacity, branch count, capacity code or port count by kind
    int second = 0; // second sort key of outdoor units, limited-port flag of controllers
    // The places of the series and the type among those of the sort, when
    // worked out beforehand (-1: not), so that most comparisons are of numbers.
    int seriesRank = -1;
    int typeRank = -1;
};

// The static casts rely on GetSpecKind naming the real class. A kind without a case keeps 0 in
// both numbers, and CompareSortKeys then orders it by type alone.
SortKey SortKeyOf(const CDeviceSpec* s)
{
    SortKey k;
    k.kind = s->GetSpecKind();
    k.series = &s->m_series;
    k.type = &s->m_typeName;
    k.model = &s->m_modelName;
    switch (k.kind) {
    case kSpecOutdoor: {
        const auto* x = static_cast<const COutDoorSpec*>(s);
        k.first = x->m_capacity;
        k.second = x->m_secondSortKey;
        break;
    }
    case kSpecBranch: k.first = static_cast<const CBranchSpec*>(s)->m_branchCount; break;
    case kSpecIndoor: k.first = static_cast<const CInDoorSpec*>(s)->m_capacityCode; break;
    // Both controller records keep the port count and the limited-port
    // flag at the same place, but read them through their own class.
    case kSpecDvParent: {
        const auto* x = static_cast<const CDVcontrollerParentSpec*>(s);
        k.first = x->m_portCount;
        k.second = x->m_limitedPort;
        break;
    }
    case kSpecDvSlave: {
        const auto* x = static_cast<const CDVcontrollerSlaveSpec*>(s);
        k.first = x->m_portCount;
        k.second = x->m_limitedPort;
        break;
    }
    case kSpecBranchBox: k.first = static_cast<const CBranchBoxSpec*>(s)->m_branchCount; break;
    default: break;
    }
    return k;
}

int CompareSortKeys(const SortKey& a, const SortKey& b)
{
    // Kinds come first, so the fields below are compared only between records of one kind, where
    // first and second mean the same thing. Main and sub controllers are different kinds and never
    // mix.
    if (int c = CompareInts(a.kind, b.kind))
        return c;
    // A rank counts just when both keys have one, as it has meaning only within the sort that gave
    // it. The keys of CompareDeviceSpecs have none and compare the texts instead.
    const auto series = [&] {
        if (a.seriesRank >= 0 && b.seriesRank >= 0)
            return CompareInts(a.seriesRank, b.seriesRank);
        return Sign(CompareCatalogueNamesNoCase(*a.series, *b.series));
    };
    const auto type = [&] {
        if (a.typeRank >= 0 && b.typeRank >= 0)
            return CompareInts(a.typeRank, b.typeRank);
        return Sign(CompareCatalogueNames(*a.type, *b.type));
    };
    // Sign comes before the minus, so that negating the result cannot overflow.
    const auto modelDescending = [&] { return -Sign(CompareCatalogueNames(*a.model, *b.model)); };
    switch (a.kind) {
    case kSpecOutdoor:
        if (int c = series())
            return c;
        if (int c = CompareInts(a.first, b.first))
            return c;
        // Swapped arguments put the larger second key first: at equal series and capacity, 2 comes
        // before 1.
        if (int c = CompareInts(b.second, a.second))
            return c;
        return modelDescending();
    case kSpecBranch:
        if (int c = series())
            return c;
        if (int c = CompareInts(a.first, b.first))
            return c;
        return type();
    case kSpecIndoor:
        if (int c = series())
            return c;
        if (int c = type())
            return c;
        return CompareInts(a.first, b.first);
    case kSpecDvParent:
    case kSpecDvSlave:
        if (int c = type())
            return c;
        if (int c = CompareInts(a.first, b.first))
            return c;
        if (int c = CompareInts(a.second, b.second))
            return c;
        return modelDescending();
    case kSpecBranchBox:
        if (int c = type())
            return c;
        if (int c = CompareInts(a.first, b.first))
            return c;
        return modelDescending();
    default:
        return type();
    }
}

// Gives each text its place in the order of the comparison, equal places
// exactly to the strings it calls equal. The catalogue's strings repeat (its
// rows share their storage), so few distinct ones are compared.
template <class Compare>
void RankTexts(std::vector<SortKey>& keys, const QString* SortKey::*text, int SortKey::*rank, Compare compare)
{
    // Each storage once, found through a table of the distinct texts' numbers.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    // A power of two, so the mask can replace a division, and at least twice the number of keys,
    // so that free places remain to end each probe: 100 keys give 256.
    std::size_t size = 16;
    while (size < 2 * keys.size())
        size *= 2;
    const std::size_t mask = size - 1;
    std::vector<std::uint32_t> table(size, UINT32_MAX);
    std::vector<const QString*> distinct;
    std::vector<std::uint32_t> of(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QString* t = keys[i].*text;
        // Hashes the address and length of the characters, not their content. Equal texts in
        // separate storage become separate entries, which the sort below brings together.
        const std::uint64_t hash = (std::uint64_t(reinterpret_cast<std::uintptr_t>(t->constData())) ^
                                    std::uint64_t(t->size()) << 40) * kMul;
        std::size_t at = std::size_t(hash >> 40) & mask;
        for (; table[at] != UINT32_MAX; at = (at + 1) & mask) {
            const QString* d = distinct[table[at]];
            if (d->constData() == t->constData() && d->size() == t->size())
                break;
        }
        if (table[at] == UINT32_MAX) {
            table[at] = std::uint32_t(distinct.size());
            distinct.push_back(t);
        }
        of[i] = table[at];
    }
    std::vector<std::uint32_t> order(distinct.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = std::uint32_t(k);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return compare(*distinct[a], *distinct[b]) < 0; });
    std::vector<int> places(distinct.size());
    // The first text in order keeps place 0, and the place rises only where neighbours differ:
    // "A", "a", "B" compared without case get 0, 0, 1. Different places for equal texts would keep
    // the later sort criteria from being reached.
    for (std::size_t k = 1; k < order.size(); ++k)
        places[order[k]] = places[order[k - 1]] + (compare(*distinct[order[k - 1]], *distinct[order[k]]) != 0 ? 1 : 0);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i].*rank = places[of[i]];
}
} // namespace

// Shared by all catalogues and raised when one is made, destroyed, extended or sorted, so a result
// remembered with its number can be recognised as stale.
std::uint64_t CDeviceSpecCatalogue::s_generation = 1;

CDeviceSpecCatalogue::CDeviceSpecCatalogue() { ++s_generation; }
CDeviceSpecCatalogue::~CDeviceSpecCatalogue() { ++s_generation; }

// Takes ownership and enters the record in its lists; a null pointer is ignored. Records of equal
// name are all kept, and the order of adding breaks ties in SortAll.
void CDeviceSpecCatalogue::AddSpec(const QString& refrigerant, const QString& frequency, DeviceSpecPtr spec)
{
    if (!spec)
        return;
    CDeviceSpec* p = spec.get();
    DropIndexes();
    m_records.push_back(std::move(spec));
    const int code = ParseCatalogueInt(refrigerant);
    const bool hz50 = frequency == QLatin1String("50");
    const bool hz60 = frequency == QLatin1String("60");
    // A refrigerant code other than 3 and 0 serves both codes at both frequencies.
    const bool anyCode = code != 3 && code != 0;
    // Worked cases: code 3 at "60" gives the value 2; code 0 with a frequency text other than "50"
    // and "60" gives 4 + 8 = 12; code 5 at "50" gives all four bits, 15.
    const bool at50 = anyCode || !hz60;
    const bool at60 = anyCode || !hz50;
    unsigned char bits = 0;
    if (code == 3 || anyCode) {
        if (at50)
            bits |= kIn3_50;
        if (at60)
            bits |= kIn3_60;
    }
    if (code == 0 || anyCode) {
        if (at50)
            bits |= kIn0_50;
        if (at60)
            bits |= kIn0_60;
    }
    // Must stay in step with m_records: SortAll reads entry i as the lists of record i.
    m_listBits.push_back(bits);
    AddToLists(p, bits);
}

void CDeviceSpecCatalogue::AddToLists(CDeviceSpec* spec, unsigned char lists)
{
    if (lists & kIn3_50)
        m_list3_50.push_back(spec);
    if (lists & kIn3_60)
        m_list3_60.push_back(spec);
    if (lists & kIn0_50)
        m_list0_50.push_back(spec);
    if (lists & kIn0_60)
        m_list0_60.push_back(spec);
}

// The argument is the number still to be added. Each list gets room for all of them, because one
// record can be in all four.
void CDeviceSpecCatalogue::Reserve(std::size_t records)
{
    m_records.reserve(m_records.size() + records);
    m_listBits.reserve(m_listBits.size() + records);
    for (SpecList* list : {&m_list3_50, &m_list3_60, &m_list0_50, &m_list0_60})
        list->reserve(list->size() + records);
}

void CDeviceSpecCatalogue::SortAll()
{
    // Each list holds its records with equal keys in file order (they are
    // added in file order and a stable sort keeps it), so sorting a list
    // equals taking its records in the order of the whole catalogue sorted
    // stably: one sort, with the keys read once, serves all four lists.
    // The keys stay where they are and the sort moves their positions; the
    // series and types compare by their places, worked out once.
    DropIndexes();
    std::vector<SortKey> keys;
    keys.reserve(m_records.size());
    for (const DeviceSpecPtr& record : m_records)
        keys.push_back(SortKeyOf(record.get()));
    RankTexts(keys, &SortKey::series, &SortKey::seriesRank, CompareCatalogueNamesNoCase);
    RankTexts(keys, &SortKey::type, &SortKey::typeRank, CompareCatalogueNames);
    std::vector<std::uint32_t> order(m_records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = std::uint32_t(i);
    // m_records itself is not reordered, so a second SortAll starts from the order of adding again
    // and gives the same lists.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::uint32_t a, std::uint32_t b) { return CompareSortKeys(keys[a], keys[b]) < 0; });
    m_list3_50.clear();
    m_list3_60.clear();
    m_list0_50.clear();
    m_list0_60.clear();
    for (const std::uint32_t i : order)
        AddToLists(m_records[i].get(), m_listBits[i]);
}

// Compares names exactly, case included, unlike the look-ups by model, and reaches the records of
// all four lists through m_records.
void CDeviceSpecCatalogue::ApplyNonReleaseList(const QStringList& models)
{
    const QSet<QString> names(models.begin(), models.end());
    for (const DeviceSpecPtr& spec : m_records)
        if (names.contains(spec->m_modelName))
            MarkNotReleased(spec.get());
}

void CDeviceSpecCatalogue::MarkNotReleased(CDeviceSpec* spec)
{
    if (!spec)
        return;
    switch (spec->GetSpecKind()) {
    case kSpecOutdoor:
    case kSpecIndoor:
        // Outdoor and indoor units of the series LF and LH keep the flag they have, even when the
        // list names them.
        if (SameText(spec->m_series, QStringLiteral("LF")) || SameText(spec->m_series, QStringLiteral("LH")))
            return;
        if (spec->GetSpecKind() == kSpecOutdoor)
            static_cast<COutDoorSpec*>(spec)->m_released = 0;
        else
            static_cast<CInDoorSpec*>(spec)->m_released = 0;
        return;
    case kSpecDvParent: static_cast<CDVcontrollerParentSpec*>(spec)->m_released = 0; return;
    case kSpecDvSlave: static_cast<CDVcontrollerSlaveSpec*>(spec)->m_released = 0; return;
    case kSpecBranchBox: static_cast<CBranchBoxSpec*>(spec)->m_released = 0; return;
    default: return;
    }
}

// Kinds without a case here, such as joints and headers, count as released. The record must not be
// null.
int CDeviceSpecCatalogue::IsReleased(const CDeviceSpec* spec)
{
    switch (spec->GetSpecKind()) {
    case kSpecOutdoor: return static_cast<const COutDoorSpec*>(spec)->m_released;
    case kSpecIndoor: return static_cast<const CInDoorSpec*>(spec)->m_released;
    case kSpecDvParent: return static_cast<const CDVcontrollerParentSpec*>(spec)->m_released;
    case kSpecDvSlave: return static_cast<const CDVcontrollerSlaveSpec*>(spec)->m_released;
    case kSpecBranchBox: return static_cast<const CBranchBoxSpec*>(spec)->m_released;
    default: return 1;
    }
}

const CDeviceSpecCatalogue::SpecList* CDeviceSpecCatalogue::GetList(int refrigerant, int frequency) const
{
    if (refrigerant == 3 && frequency == 50)
        return &m_list3_50;
    if (refrigerant == 3 && frequency == 60)
        return &m_list3_60;
    if (refrigerant == 0 && frequency == 50)
        return &m_list0_50;
    if (refrigerant == 0 && frequency == 60)
        return &m_list0_60;
    return nullptr;
}

const CDeviceSpecCatalogue::SpecList* CDeviceSpecCatalogue::GetActiveList() const
{
    return GetList(m_refrigerant, m_frequency);
}

CDeviceSpec* CDeviceSpecCatalogue::FindByModel(const QString& model) const
{
    return FindFirst(model, -1, nullptr);
}

CDeviceSpec* CDeviceSpecCatalogue::FindByModelAndKind(const QString& model, int specKind) const
{
    return FindFirst(model, specKind, nullptr);
}

// The series must be equal here: a record with an empty series, which SeriesMatches can accept for
// other series, is not found under a named one.
CDeviceSpec* CDeviceSpecCatalogue::FindByModelAndSeries(const QString& model, const QString& series) const
{
    return FindFirst(model, -1, &series);
}

CDeviceSpec* CDeviceSpecCatalogue::FindByModelKindAndSeries(const QString& model, int specKind,
                                                           const QString& series) const
{
    return FindFirst(model, specKind, &series);
}

namespace {
constexpr std::uint64_t kLanes = 0x0001000100010001ull;

// Four UTF-16 units with A-Z folded to a-z; every unit below 0x80. A lane
// plus 0x3F reaches bit 7 from 'A' on, plus 0x25 from past 'Z' on.
std::uint64_t FoldFour(std::uint64_t w)
{
    // 'A' is 0x41: adding 0x3F gives 0x80 and sets bit 7, adding 0x25 gives 0x66 and does not, so
    // the bit stays and, shifted right by two, becomes the 0x20 that makes 0x61, 'a'. '[' (0x5B)
    // sets bit 7 in both sums and is left alone. With units below 0x80 no sum carries into the
    // next lane.
    const std::uint64_t upper = (w + 0x3F * kLanes) & ~(w + 0x25 * kLanes) & (0x80 * kLanes);
    return w | (upper >> 2);
}

std::uint64_t Load8(const char16_t* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The last word of a name of n units: the last four units, overlapping
// the word before, or the 1 to 3 units of a short name zero filled, so
// that nothing past the name is read.
std::uint64_t LastWord(const char16_t* p, std::size_t n)
{
    if (n >= 4)
        return Load8(p + n - 4);
    // Callers turn empty names away beforehand, so p[0] exists.
    std::uint64_t w = p[0];
    if (n >= 2)
        w |= std::uint64_t(p[1]) << 16;
    if (n == 3)
        w |= std::uint64_t(p[2]) << 32;
    return w;
}

// The hash of a name with A-Z folded; false when a unit lies outside ASCII.
// Called on every look-up: inline, the words in one pass.
[[gnu::always_inline]] inline bool FoldedHash(const char16_t* p, std::size_t n, std::uint64_t* hash)
{
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    // The length goes in first: "AAAAA" and "AAAAAA" both give the words AAAA and AAAA and would
    // otherwise share a hash.
    std::uint64_t h = n * kMul;
    std::uint64_t high = 0;
    const auto mix = [&](std::uint64_t w) {
        high |= w;
        h = std::rotl((h ^ FoldFour(w)) * kMul, 29);
    };
    std::size_t i = 0;
    // Strictly less, so that the last one to four units are left to LastWord: 8 units take one
    // word here, 9 units two, the last word then overlapping.
    for (; i + 4 < n; i += 4)
        mix(Load8(p + i));
    mix(LastWord(p, n));
    // Gathered over all words and tested once: 0xFF80 covers the bits that mark a unit of 0x80 or
    // more. FoldFour does not hold for such units, so the hash is given up.
    if (high & (0xFF80 * kLanes))
        return false;
    h ^= h >> 32;
    *hash = h * kMul;
    return true;
}

// Two ASCII names of n units each, equal with A-Z folded.
[[gnu::always_inline]] inline bool FoldedEqual(const char16_t* a, const char16_t* b, std::size_t n)
{
    const auto same = [](std::uint64_t x, std::uint64_t y) { return x == y || FoldFour(x) == FoldFour(y); };
    for (std::size_t i = 0; i + 4 < n; i += 4)
        if (!same(Load8(a + i), Load8(b + i)))
            return false;
    return same(LastWord(a, n), LastWord(b, n));
}

const char16_t* Units(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.constData());
}

// What the palette may offer: a released record sold in the area.
bool OfferedIn(const CDeviceSpec* spec, int areaIndex)
{
    return DeviceSpecAreaFlag(spec, areaIndex) == 1 && CDeviceSpecCatalogue::IsReleased(spec);
}
} // namespace

// Positions go wrong as soon as a list changes, so this runs before each change. Indexes not built
// are passed over, which keeps adding many records in a row cheap.
void CDeviceSpecCatalogue::DropIndexes() const
{
    ++s_generation;
    for (ModelIndex* index : {&m_index3_50, &m_index3_60, &m_index0_50, &m_index0_60})
        if (index->built)
            *index = ModelIndex{};
}

inline const CDeviceSpecCatalogue::ModelIndex& CDeviceSpecCatalogue::IndexOf(const SpecList* list) const
{
    // The list must be one of this catalogue's own four: a pointer that is none of the first three
    // is taken as the one for code 0 at 60 Hz.
    ModelIndex& index = list == &m_list3_50 ? m_index3_50
                        : list == &m_list3_60 ? m_index3_60
                        : list == &m_list0_50 ? m_index0_50
                                              : m_index0_60;
    if (!index.built)
        BuildIndex(*list, index);
    return index;
}

void CDeviceSpecCatalogue::BuildIndex(const SpecList& list, ModelIndex& index)
{
    index.built = true;
    const std::uint32_t count = std::uint32_t(list.size());
    // At most half the slots fill, so a probe always meets a free one.
    std::uint32_t slotCount = 16;
    while (slotCount < 2 * count)
        slotCount *= 2;
    index.mask = slotCount - 1;
    // One block: two words per slot (tag, first position), then one next position per record. With
    // 100 records that is 2 * 256 + 100 = 612 words, all zero at first; a zero tag marks a free
    // slot.
    index.words.assign(2 * std::size_t(slotCount) + count, 0);
    std::uint32_t* const slot = index.words.data();
    std::uint32_t* const next = slot + 2 * std::size_t(slotCount);
    // From the last record back, so that each name's chain runs in list order.
    for (std::uint32_t i = count; i-- > 0;) {
        next[i] = kNoPosition;
        const QString& name = list[i]->m_modelName;
        if (name.isEmpty())
            continue;
        std::uint64_t hash;
        // The fast folding does not cover names outside ASCII, so their positions are kept aside
        // and FindFirst compares them through QString.
        if (!FoldedHash(Units(name), std::size_t(name.size()), &hash)) {
            index.others.push_back(i);
            continue;
        }
        // The low half of the hash is the tag and the high half picks the slot. The set low bit
        // keeps a tag from being 0, the mark of a free slot.
        const std::uint32_t tag = std::uint32_t(hash) | 1u;
        for (std::uint32_t at = std::uint32_t(hash >> 32) & index.mask;; at = (at + 1) & index.mask) {
            std::uint32_t* s = slot + 2 * std::size_t(at);
            if (s[0] == 0) {
                s[0] = tag;
                s[1] = i;
                break;
            }
            const QString& held = list[s[1]]->m_modelName;
            if (s[0] == tag && held.size() == name.size() &&
                FoldedEqual(Units(held), Units(name), std::size_t(name.size()))) {
                // Puts the record at the head of its chain. Positions 7 and 4 of one name, met in
                // that order, leave s[1] = 4, next[4] = 7 and next[7] = kNoPosition.
                next[i] = s[1];
                s[1] = i;
                break;
            }
        }
    }
    // Gathered from the back, so turned round to rising positions, which the merge in FindFirst
    // needs.
    std::reverse(index.others.begin(), index.others.end());
}

// The common walk: a spec kind of -1 and no series mean "any".
CDeviceSpec* CDeviceSpecCatalogue::FindFirst(const QString& model, int specKind, const QString* series) const
{
    const SpecList* list = GetActiveList();
    if (!list || model.isEmpty())
        return nullptr;
    const ModelIndex& index = IndexOf(list);
    const std::size_t n = std::size_t(model.size());
    std::uint64_t hash;
    // The records of the name, and those outside ASCII (compared in full);
    // a name outside ASCII is compared with every record.
    std::uint32_t chain = kNoPosition;
    const std::uint32_t* other = index.others.data();
    const std::uint32_t* const othersEnd = other + index.others.size();
    std::uint32_t walk = kNoPosition; // the next position of a whole walk
    if (FoldedHash(Units(model), n, &hash)) {
        const std::uint32_t tag = std::uint32_t(hash) | 1u;
        const std::uint32_t* const slot = index.words.data();
        for (std::uint32_t at = std::uint32_t(hash >> 32) & index.mask;; at = (at + 1) & index.mask) {
            const std::uint32_t* s = slot + 2 * std::size_t(at);
            // The probe starts and steps as in BuildIndex, so a free slot proves that the name is
            // not in the table.
            if (s[0] == 0)
                break;
            const QString& held = (*list)[s[1]]->m_modelName;
            if (s[0] == tag && std::size_t(held.size()) == n && FoldedEqual(Units(held), Units(model), n)) {
                chain = s[1];
                break;
            }
        }
        // Can end here only without names outside ASCII: case folding can make one equal to an
        // ASCII name, as with the Kelvin sign and k.
        if (chain == kNoPosition && other == othersEnd)
            return nullptr;
    } else {
        // The whole walk meets the names outside ASCII too, so their own run is set to its end and
        // none comes twice.
        walk = list->empty() ? kNoPosition : 0;
        other = othersEnd;
    }
    const std::uint32_t* const next = index.words.data() + 2 * (std::size_t(index.mask) + 1);
    int areaIndex = -2; // read on the first candidate only
    for (;;) {
        std::uint32_t at;
        bool compare = true;
        // Takes the candidates in rising position, merging two sorted runs: others 2 and 9 with a
        // chain 4, 7 give 2, 4, 7, 9. Once the chain ends, kNoPosition has to exceed each real
        // position so that the remaining others still come.
        if (walk != kNoPosition) {
            at = walk;
            walk = at + 1 < list->size() ? at + 1 : kNoPosition;
        } else if (other != othersEnd && *other < chain) {
            at = *other++;
        } else if (chain != kNoPosition) {
            at = chain;
            chain = next[at];
            compare = false; // a chain holds only records of the name
        } else {
            return nullptr;
        }
        CDeviceSpec* spec = (*list)[at];
        if (compare && !ModelMatches(spec, model))
            continue;
        if (specKind != -1 && spec->GetSpecKind() != specKind)
            continue;
        if (series && !SameText(spec->m_series, *series))
            continue;
        if (areaIndex == -2)
            areaIndex = ReadConfiguredAreaIndex();
        // A record that is not usable in the area does not end the search; a later one of the same
        // name may be.
        if (UsableHere(spec, areaIndex))
            return spec;
    }
}

// Finds a model that begins the text, case included, without asking for area or release. Where
// several models fit, the first in list order is the answer.
CDeviceSpec* CDeviceSpecCatalogue::FindByModelInText(const QString& text) const
{
    const SpecList* list = GetActiveList();
    if (!list)
        return nullptr;
    for (CDeviceSpec* spec : *list)
        if (!spec->m_modelName.isEmpty() && text.startsWith(spec->m_modelName, Qt::CaseSensitive))
            return spec;
    return nullptr;
}

// The answer keeps list order and points at records the catalogue still owns. Area and release are
// not tested.
CDeviceSpecCatalogue::SpecList CDeviceSpecCatalogue::FindSpecsOfKind(int specKind) const
{
    SpecList out;
    if (const SpecList* list = GetActiveList())
        for (CDeviceSpec* spec : *list)
            if (spec->GetSpecKind() == specKind)
                out.push_back(spec);
    return out;
}

CDeviceSpecCatalogue::SpecList CDeviceSpecCatalogue::FindSpecsOfSeries(const QString& series, int specKind) const
{
    return FindSpecsOfSeriesAt(series, specKind, m_frequency);
}

// Takes the active refrigerant but the caller's frequency; a value other than 50 or 60 gives an
// empty answer.
CDeviceSpecCatalogue::SpecList CDeviceSpecCatalogue::FindSpecsOfSeriesAt(const QString& series, int specKind,
                                                                         int frequency) const
{
    SpecList out;
    if (const SpecList* list = GetList(m_refrigerant, frequency))
        for (CDeviceSpec* spec : *list)
            if (spec->GetSpecKind() == specKind && SeriesMatches(spec, series, specKind))
                out.push_back(spec);
    return out;
}

CDeviceSpecCatalogue::SpecList CDeviceSpecCatalogue::FindSpecsOfSeriesAndType(const QString& series, int specKind,
                                                                              const QString& typeName) const
{
    SpecList out;
    if (const SpecList* list = GetActiveList())
        for (CDeviceSpec* spec : *list)
            if (spec->GetSpecKind() == specKind && SeriesMatches(spec, series, specKind) &&
                SameText(spec->m_typeName, typeName))
                out.push_back(spec);
    return out;
}

// The first argument is compared with GetSpecKind, so it takes a DeviceSpecKind value and not an
// item kind as ItemKindOf gives it.
CDeviceSpecCatalogue::SpecList CDeviceSpecCatalogue::FindSpecsOfItemKindAndType(int specKind,
                                                                                const QString& typeName) const
{
    SpecList out;
    if (const SpecList* list = GetActiveList())
        for (CDeviceSpec* spec : *list)
            if (spec->GetSpecKind() == specKind && SameText(spec->m_typeName, typeName))
                out.push_back(spec);
    return out;
}

int CDeviceSpecCatalogue::FindDlvAndTuIndoorSpecs(const QString& series, SpecList* dlv, SpecList* tu) const
{
    return CollectDlvAndTu(series, dlv, tu, nullptr);
}

int CDeviceSpecCatalogue::FindDlvAndTuIndoorSpecsOfType(const QString& series, SpecList* dlv, SpecList* tu,
                                                        const QString& typeName) const
{
    return CollectDlvAndTu(series, dlv, tu, &typeName);
}

int CDeviceSpecCatalogue::CollectDlvAndTu(const QString& series, SpecList* dlv, SpecList* tu,
                                          const QString* typeName) const
{
    // Answers just for series N while the list of code 3 at 50 Hz is active; otherwise 0, with
    // both lists untouched.
    if (!SameText(series, QStringLiteral("N")) || GetActiveList() != &m_list3_50)
        return 0;
    for (CDeviceSpec* spec : m_list3_50) {
        if (spec->GetSpecKind() != kSpecIndoor)
            continue;
        if (typeName && !SameText(spec->m_typeName, *typeName))
            continue;
        if (SameText(spec->m_series, QStringLiteral("DLV")))
            dlv->push_back(spec);
        else if (SameText(spec->m_series, QStringLiteral("TU")))
            tu->push_back(spec);
    }
    // Counts the whole lists, so entries they held before the call are in the sum.
    return int(dlv->size() + tu->size());
}

// Remembers the kind under the record's address, so that its item key is translated once. This
// holds as long as the record lives and keeps its key.
int CDeviceSpecCatalogue::ItemKindOf(const CDeviceSpec* spec) const
{
    auto it = m_itemKinds.constFind(spec);
    if (it != m_itemKinds.constEnd())
        return it.value();
    const int kind = spec->GetItemKind();
    m_itemKinds.insert(spec, kind);
    return kind;
}

int CDeviceSpecCatalogue::HasAvailableSpecOfItemKind(int itemKind) const
{
    const SpecList* list = GetActiveList();
    if (!list)
        return 0;
    const int areaIndex = ReadConfiguredAreaIndex();
    for (const CDeviceSpec* spec : *list)
        if (ItemKindOf(spec) == itemKind && OfferedIn(spec, areaIndex))
            return 1;
    return 0;
}

std::vector<int> CDeviceSpecCatalogue::AvailableItemKinds() const
{
    std::vector<int> kinds;
    const SpecList* list = GetActiveList();
    if (!list)
        return kinds;
    const int areaIndex = ReadConfiguredAreaIndex();
    // The area and release are asked of a record only when its kind is new.
    for (const CDeviceSpec* spec : *list) {
        const int kind = ItemKindOf(spec);
        // Gives the place that keeps the kinds sorted and without duplicates: with 2 and 5
        // present, 3 goes in before 5, and a second 5 is turned away.
        const auto at = std::lower_bound(kinds.begin(), kinds.end(), kind);
        if ((at == kinds.end() || *at != kind) && OfferedIn(spec, areaIndex))
            kinds.insert(at, kind);
    }
    return kinds;
}

int CDeviceSpecCatalogue::HasAvailableBranchBoxOfSeries(const QString& series) const
{
    // Chooses by frequency alone: whichever refrigerant is active, the boxes are looked for in the
    // lists of code 3.
    const SpecList* list = m_frequency == 50 ? &m_list3_50 : m_frequency == 60 ? &m_list3_60 : nullptr;
    if (!list)
        return 0;
    const int areaIndex = ReadConfiguredAreaIndex();
    for (const CDeviceSpec* spec : *list)
        if (ItemKindOf(spec) == kItemKindBranchBox && SameText(spec->m_series, series) && OfferedIn(spec, areaIndex))
            return 1;
    return 0;
}

// Answers 0 in one case: the list of code 3 at 50 Hz is active, it has DLV or TU indoor units of
// this item kind sold in the area, and none of them has a packaged connection. With no such unit,
// or with another list or none active, the answer is 1.
int CDeviceSpecCatalogue::HasPackagedIndoorOfItemKind(int itemKind) const
{
    if (GetActiveList() != &m_list3_50)
        return 1;
    const int areaIndex = ReadConfiguredAreaIndex();
    bool seen = false;
    for (const CDeviceSpec* spec : m_list3_50) {
        if (spec->GetSpecKind() != kSpecIndoor)
            continue;
        if (!SameText(spec->m_series, QStringLiteral("DLV")) && !SameText(spec->m_series, QStringLiteral("TU")))
            continue;
        if (ItemKindOf(spec) != itemKind || DeviceSpecAreaFlag(spec, areaIndex) != 1)
            continue;
        if (static_cast<const CInDoorSpec*>(spec)->m_packagedConnection != 0)
            return 1;
        seen = true;
    }
    return seen ? 0 : 1;
}

// Gives the order of SortAll for two single records, neither of them null. No ranks are worked
// out, so the names themselves are compared.
int CompareDeviceSpecs(const CDeviceSpec* a, const CDeviceSpec* b)
{
    return CompareSortKeys(SortKeyOf(a), SortKeyOf(b));
}

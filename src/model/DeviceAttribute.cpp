/*
 * Holds the common attribute record of a device: copying it, storing and reading it through an
 * archive, comparing it, handing out addresses and formatting its capacities as text. Storing and
 * reading share one range check, and a read ends by deriving the item kind again from the model
 * name. That derivation asks the catalogue under its current selectors, tries other selectors when
 * the model is unknown, and keeps recent answers with the archive. Address assignment asks the
 * catalogue too, for how many addresses the model takes.
 */
#include "model/DeviceAttribute.h"

#include <algorithm>
#include <array>

#include "framework/Archive.h"
#include "framework/DesignLimits.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/ModelServices.h"
#include "services/GraphicsContext.h"

namespace svc = model_services;

QUOR_IMPLEMENT_SERIAL(CDeviceAttribute, CObject, 2)

namespace {
constexpr int kMaxAddresses = 4096;

// The number part and the unit part of a capacity text.
void CapacityParts(double kw, QString* number, QString* unit)
{
    // The calorie setting is asked first, so it wins if both settings are on. With neither, the kW
    // value is rounded half up before printing, so the format only has to pad to two decimals.
    if (svc::UnitCal()) {
        *number = FormatThousands(svc::ConvertCapacityUnit(kw, 0));
        *unit = LoadQuorString(384);
    } else if (svc::UnitBtu()) {
        *number = FormatThousands(svc::ConvertCapacityUnit(kw, 1));
        *unit = LoadQuorString(382);
    } else {
        *number = QString::asprintf("%.2f", svc::RoundHalfUp(kw, 2));
        *unit = LoadQuorString(383);
    }
}
} // namespace

CDeviceAttribute::CDeviceAttribute() = default;

CDeviceAttribute::CDeviceAttribute(const CDeviceAttribute& o)
    : CObject(),
      m_nCapacityCodeSum(o.m_nCapacityCodeSum),
      m_dCoolingCapacity(o.m_dCoolingCapacity),
      m_dSensibleCapacity(o.m_dSensibleCapacity),
      m_dHeatingCapacity(o.m_dHeatingCapacity),
      m_dPipeLength(o.m_dPipeLength),
      m_dSpare(o.m_dSpare),
      m_nBends(o.m_nBends),
      m_nCounter(o.m_nCounter),
      m_strModelName(o.m_strModelName),
      m_nLayoutValue(o.m_nLayoutValue),
      m_nItemKind(-1),
      m_addresses(o.m_addresses),
      m_bLiquidSizeGiven(o.m_bLiquidSizeGiven),
      m_bGasSizeGiven(o.m_bGasSizeGiven),
      m_dLiquidSize(o.m_dLiquidSize),
      m_dGasSize(o.m_dGasSize),
      m_dThirdSize(o.m_dThirdSize)
{
}

CDeviceAttribute::~CDeviceAttribute() = default;

// Unlike the copy constructor, which resets the item kind to -1, this leaves the target's own item
// kind as it was. A field added to the record has to be added in both places.
void CDeviceAttribute::AssignCommon(const CDeviceAttribute& o)
{
    if (&o == this)
        return;
    m_nCapacityCodeSum = o.m_nCapacityCodeSum;
    m_dCoolingCapacity = o.m_dCoolingCapacity;
    m_dSensibleCapacity = o.m_dSensibleCapacity;
    m_dHeatingCapacity = o.m_dHeatingCapacity;
    m_dPipeLength = o.m_dPipeLength;
    m_dSpare = o.m_dSpare;
    m_nBends = o.m_nBends;
    m_nCounter = o.m_nCounter;
    m_strModelName = o.m_strModelName;
    m_nLayoutValue = o.m_nLayoutValue;
    m_addresses.Copy(o.m_addresses);
    m_bLiquidSizeGiven = o.m_bLiquidSizeGiven;
    m_bGasSizeGiven = o.m_bGasSizeGiven;
    m_dLiquidSize = o.m_dLiquidSize;
    m_dGasSize = o.m_dGasSize;
    m_dThirdSize = o.m_dThirdSize;
}

void CDeviceAttribute::Serialize(CArchive& ar)
{
    SerializeCommon(ar);
}

void CDeviceAttribute::SerializeCommon(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The check stands before the first write, so a refused value is met before any field of
        // this record reaches the archive.
        CheckCommonQuantities(ar);
        ar << m_nCapacityCodeSum;
        ar << m_dCoolingCapacity << m_dSensibleCapacity << m_dHeatingCapacity << m_dPipeLength << m_dSpare;
        ar << m_nBends;
        ar.WriteString(m_strModelName);
        ar << m_nLayoutValue << m_nItemKind << m_nCounter;
        // The sizes go out as gas, third, liquid, which is not their order in the class. The read
        // below must name them in this same order.
        ar << m_bLiquidSizeGiven << m_bGasSizeGiven << m_dGasSize << m_dThirdSize << m_dLiquidSize;
        m_addresses.Serialize(ar);
        return;
    }
    const int major = svc::FileMajorVersion();
    // Reading follows the writing order field by field; a swap on one side alone would shift every
    // later value.
    ar.ReadFields(m_nCapacityCodeSum, m_dCoolingCapacity, m_dSensibleCapacity, m_dHeatingCapacity, m_dPipeLength,
                  m_dSpare, m_nBends);
    m_strModelName = ar.ReadString();
    ar.ReadFields(m_nLayoutValue, m_nItemKind, m_nCounter);
    // Records before 7.5 end without the size fields, so nothing is consumed here and the members
    // keep the values they had before the read.
    if (major == 7 && svc::FileSubVersion() >= 5)
        ar.ReadFields(m_bLiquidSizeGiven, m_bGasSizeGiven, m_dGasSize, m_dThirdSize, m_dLiquidSize);
    // A version 1 record has no address list; reading one there would eat bytes of whatever
    // follows.
    if (major >= 2 && major <= 7)
        m_addresses.Serialize(ar);
    CheckCommonQuantities(ar);
    // Comes last because it needs the model name and overrides the stored item kind. An empty name
    // in version 2 or later leaves the stored kind standing.
    RefreshItemKindAfterRead(&ar);
}

void CDeviceAttribute::CheckCommonQuantities(const CArchive& ar) const
{
    ar.CheckCapacity(m_dCoolingCapacity, "cooling capacity");
    ar.CheckCapacity(m_dSensibleCapacity, "sensible capacity");
    ar.CheckCapacity(m_dHeatingCapacity, "heating capacity");
    // The spare number is stored among the capacities and held to their
    // bounds (nothing of the program sets it; it stays at its 0).
    ar.CheckCapacity(m_dSpare, "spare capacity");
    ar.CheckLength(m_dPipeLength, "pipe length");
    ar.CheckBends(m_nBends, "pipe bends");
    for (const double size : {m_dLiquidSize, m_dGasSize, m_dThirdSize})
        ar.CheckField(field_limits::IsPipeSize(size), "pipe size", size);
}

namespace {
// The item kinds of the last models read, by the catalogue state they were
// found in: a file names the same few models thousands of times, and each
// look-up hashes the name and walks the catalogue's rules.
class KindsRead final : public CArchive::ReadMemo {
public:
    bool Find(const svc::LookupState& state, const QString& model, int* kind) const
    {
        // The catalogue state is part of the key, since the same model can have another kind under
        // other selectors.
        for (const Slot& s : m_slots)
            if (s.used && s.state == state && SameText(s.model, model)) {
                *kind = s.kind;
                return true;
            }
        return false;
    }
    void Keep(const svc::LookupState& state, const QString& model, int kind)
    {
        // The slots form a ring: m_next runs 0, 1, 2, 3, 0, so a fifth model overwrites the first
        // one kept.
        Slot& s = m_slots[m_next];
        m_next = (m_next + 1) % m_slots.size();
        s = Slot{true, state, model, kind};
    }

private:
    // The names of a file come shared from the archive's recent strings.
    static bool SameText(const QString& a, const QString& b)
    {
        // Equal data pointer and length prove equality without comparing characters; strings that
        // are not shared fall through to the full comparison.
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    }
    struct Slot {
        bool used = false;
        svc::LookupState state;
        QString model;
        int kind = -1;
    };
    std::array<Slot, 4> m_slots;
    size_t m_next = 0;
};
// Only the address of this constant matters: it identifies the memo within the archive.
const char kKindsReadKey = 0;
} // namespace

void CDeviceAttribute::RefreshItemKindAfterRead(CArchive* ar)
{
    const int major = svc::FileMajorVersion();
    // Version 1 files are strict: a named model the catalogue does not know shows a message and
    // aborts the read by exception. Without a name, a nonzero kind becomes 23 and a zero kind
    // stays 0.
    if (major == 1) {
        if (!m_strModelName.isEmpty()) {
            const int kind = svc::ItemKindOfModel(m_strModelName);
            if (kind == -1) {
                QuorMessageBox(QString(LoadQuorString(254)).replace(QStringLiteral("%s"), m_strModelName), kMbOk | kMbIconError);
                throw CUserException();
            }
            SetItemKind(kind);
        } else if (m_nItemKind != 0) {
            SetItemKind(23);
        }
        return;
    }
    if (m_strModelName.isEmpty())
        return;
    // Without an archive there is no memo, and each call goes through the full look-up.
    KindsRead* kept = ar ? &ar->ReadMemoOf<KindsRead>(&kKindsReadKey) : nullptr;
    if (int k = -1; kept && kept->Find(svc::CurrentLookupState(), m_strModelName, &k)) {
        SetItemKind(k);
        return;
    }
    // A row of kind 4 is preferred; only when there is none does the model name alone decide.
    auto lookup = [this]() {
        int k = svc::ItemKindOfModelAndKind(m_strModelName, 4);
        if (k == -1)
            k = svc::ItemKindOfModel(m_strModelName);
        return k;
    };
    int kind = lookup();
    if (kind == -1) {
        // Other selections of the catalogue may know the model; the selectors
        // are put back afterwards, so reading changes nothing in the catalogue.
        const int refrigerant = svc::CatalogueRefrigerant();
        const int frequency = svc::CatalogueFrequency();
        // The selectors add up from one try to the next: refrigerant 0 is tried with the current
        // frequency, then with 50 and 60, and refrigerant 3 starts with the 60 left from before.
        const struct { bool ref; int value; } tries[] = {{true, 0}, {false, 50}, {false, 60}, {true, 3}, {false, 50}, {false, 60}};
        for (const auto& t : tries) {
            if (t.ref)
                svc::SetCatalogueRefrigerant(t.value);
            else
                svc::SetCatalogueFrequency(t.value);
            kind = lookup();
            if (kind != -1)
                break;
        }
        svc::SetCatalogueRefrigerant(refrigerant);
        svc::SetCatalogueFrequency(frequency);
    }
    // Kept by the state as it stands now: the selectors put back give the
    // catalogue a new generation but the same answers.
    if (kept)
        kept->Keep(svc::CurrentLookupState(), m_strModelName, kind);
    // A model still unknown gets -1 and the read goes on, unlike in version 1. The -1 has been
    // kept in the memo as well, so the failed search is not repeated for the next record.
    SetItemKind(kind);
}

CDeviceAttribute* CDeviceAttribute::Clone() const { return nullptr; }
int CDeviceAttribute::GetCounter() const { return m_nCounter; }
double CDeviceAttribute::GetSensibleCapacity() const { return m_dSensibleCapacity; }
int CDeviceAttribute::IsOaProcessingUnit() const { return 0; }

// Item kind, addresses and pipe sizes do not take part, so records differing only in those count
// as equal. The doubles are compared exactly, without tolerance.
int CDeviceAttribute::IsEqual(const CDeviceAttribute* o) const
{
    if (!o)
        return 0;
    return (m_nCapacityCodeSum == o->m_nCapacityCodeSum && m_dCoolingCapacity == o->m_dCoolingCapacity
            && m_dSensibleCapacity == o->m_dSensibleCapacity && m_dHeatingCapacity == o->m_dHeatingCapacity
            && m_dPipeLength == o->m_dPipeLength && m_dSpare == o->m_dSpare && m_nBends == o->m_nBends
            && m_strModelName == o->m_strModelName && m_nLayoutValue == o->m_nLayoutValue && m_nCounter == o->m_nCounter)
               ? 1
               : 0;
}

void CDeviceAttribute::SetItemKind(int kind) { m_nItemKind = kind; }
const QString& CDeviceAttribute::GetModelName() const { return m_strModelName; }

int CDeviceAttribute::GetAddress(int i) const
{
    if (i < 0)
        throw CInvalidArgException(QStringLiteral("address index"));
    return i < m_addresses.GetSize() ? m_addresses.m_values[size_t(i)] : -1;
}

void CDeviceAttribute::SetAddress(int i, int value)
{
    if (i < 0)
        throw CInvalidArgException(QStringLiteral("address index"));
    // With two entries stored, setting index 5 grows the list to six and leaves 0 at indexes 2 to
    // 4. Such gaps read back as 0, while an index past the end reads as -1.
    if (i >= m_addresses.GetSize())
        m_addresses.m_values.resize(size_t(i) + 1, 0);
    m_addresses.m_values[size_t(i)] = value;
}

// Rebuilds the list with consecutive numbers: first 10 and a count of 4 give 10, 11, 12, 13, and
// first -1 gives four entries of -1.
void CDeviceAttribute::AssignAddresses(int first, const QString& model, int specKind, const QString& series)
{
    CDeviceSpec* spec = nullptr;
    if (!series.isEmpty())
        spec = specKind < 0 ? svc::FindSpecOfSeries(model, series) : svc::FindSpecOfKindAndSeries(model, series, specKind);
    // Reached without a series, or when the series has no row for the model.
    if (!spec)
        spec = svc::FindSpecByModelAndKind(model, specKind);
    const int count = spec ? svc::SpecAddressCount(spec) : 0;
    // An empty list and one of unset entries say the same: a dialog's OK
    // that sets no address leaves the list as it was, byte for byte.
    const bool namesNone = std::all_of(m_addresses.m_values.begin(), m_addresses.m_values.end(),
                                       [](std::int32_t a) { return a == -1; });
    // Once a real address is present, first -1 or a count of 0 does go on, and so clears it. A 0
    // counts as an address here, since only -1 means unset.
    if ((first == -1 || count <= 0) && namesNone)
        return;
    m_addresses.RemoveAll();
    for (int i = 0; i < count && i < kMaxAddresses; ++i)
        m_addresses.Add(first == -1 ? -1 : first + i);
}

// Only these three running totals are added up; the capacities and bends of the source are left
// out.
void CDeviceAttribute::AddCounts(const CDeviceAttribute& source)
{
    m_nCapacityCodeSum += source.m_nCapacityCodeSum;
    m_dPipeLength += source.m_dPipeLength;
    m_nCounter += source.m_nCounter;
}

void CDeviceAttribute::FormatCoolingAndSensible(QString& text) const
{
    QString n1, u1, n2, u2;
    CapacityParts(m_dCoolingCapacity, &n1, &u1);
    CapacityParts(m_dSensibleCapacity, &n2, &u2);
    text = n1 + u1 + QStringLiteral(" ( ") + n2 + u2 + QStringLiteral(" )");
}

#include "dialogs/TypeNameTable.h"

#include "framework/StringTable.h"

namespace {
struct PairIds {
    int display;
    int catalogue;
};

// Lookup order matters: the first match answers. The central controller
// appears twice with the same ids; the later copy is never reached.
constexpr PairIds kPairs[CTypeNameTable::kPairCount] = {
    {133, 4000}, {134, 4001}, {135, 4002}, {136, 4003}, {137, 4004}, {138, 4005}, {139, 4006}, {140, 4007},
    {141, 4008}, {169, 4009}, {217, 4010}, {129, 4100}, {130, 4101}, {218, 4102}, {131, 4103}, {132, 4104},
    {167, 4501}, {166, 4500}, {168, 4502}, {247, 4200}, {248, 4201}, {249, 4202}, {250, 4203}, {251, 4204},
    {252, 4205}, {242, 4300}, {243, 4301}, {244, 4302}, {245, 4303}, {246, 4304}, {241, 4400}, {363, 4700},
    {364, 4701}, {365, 4702}, {407, 404}, {408, 405}, {409, 406}, {422, 425}, {423, 426}, {424, 427},
    {428, 431}, {429, 432}, {430, 433}, {434, 435}, {536, 537}, {527, 530}, {528, 531}, {529, 532},
    {546, 548}, {547, 549}, {560, 561}, {570, 571}, {596, 597}, {598, 599}, {594, 595}, {657, 659},
    {658, 660}, {654, 655}, {680, 681}, {685, 686}, {706, 707}, {708, 709}, {710, 711}, {769, 770},
    {792, 793}, {887, 888}, {246, 4304}, {851, 852}, {854, 853},
};

// An entry the string table lacks is empty and never matches, so an empty
// argument does not pick an arbitrary pair.
int FindPair(const std::array<QString, CTypeNameTable::kPairCount>& column, const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < CTypeNameTable::kPairCount; ++i) {
        if (!column[i].isEmpty() && column[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
} // namespace

CTypeNameTable::CTypeNameTable()
{
    for (int i = 0; i < kPairCount; ++i) {
        m_display[i] = LoadQuorString(kPairs[i].display);
        m_catalogue[i] = LoadQuorString(kPairs[i].catalogue);
    }
}

QString CTypeNameTable::ToDisplayName(const QString& catalogueName) const
{
    const int i = FindPair(m_catalogue, catalogueName);
    return i < 0 ? catalogueName : m_display[i];
}

QString CTypeNameTable::ToCatalogueName(const QString& displayName) const
{
    const int i = FindPair(m_display, displayName);
    return i < 0 ? displayName : m_catalogue[i];
}

int CTypeNameTable::DisplayId(int i)
{
    return i >= 0 && i < kPairCount ? kPairs[i].display : 0;
}

int CTypeNameTable::CatalogueId(int i)
{
    return i >= 0 && i < kPairCount ? kPairs[i].catalogue : 0;
}

/*
 * Holds the common part of a catalogue record: the filling of its text members, the answers for
 * operations a subclass leaves alone, and its deletion. Both constructors send the unit type
 * through the same rewrite, so later comparisons meet one spelling of the branch-controller types.
 * GetAreaFlag turns a position of the area table into a virtual call, which lands in the
 * subclass's flags or in the zero defaults here. CDeviceSpecDeleter needs the complete concrete
 * classes, hence their headers.
 */
#include "catalogue/DeviceSpec.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "catalogue/ItemKind.h"

#include <cstdlib>

namespace {
// A rewritten text matches none of the three short forms, so a second pass leaves it as it is;
// other types pass through unchanged, case included.
QString Rewritten(QString typeName)
{
    if (EqualsAsciiNoCase(typeName, "Main"))
        return QStringLiteral("DV controller main");
    if (EqualsAsciiNoCase(typeName, "Single"))
        return QStringLiteral("DV controller single");
    if (EqualsAsciiNoCase(typeName, "Sub"))
        return QStringLiteral("DV controller sub");
    return typeName;
}
} // namespace

QString RewriteSpecTypeName(const QString& typeName)
{
    return Rewritten(typeName);
}

// The row's strings move into the members: no copy of each on the way.
CDeviceSpec::CDeviceSpec(const CCsvRow& row)
    : m_series(row.Text(0))
    , m_typeName(Rewritten(row.Text(2)))
    , m_modelName(row.Text(3))
    , m_frequency(row.Text(5))
    , m_itemKey(row.Text(4))
    , m_refrigerant(row.Text(6))
    , m_ulFlag(row.Text(7))
{
}

// The item key comes before the frequency here, while the members stand the other way round. All
// seven parameters are QString, so a swapped pair at a call still compiles.
CDeviceSpec::CDeviceSpec(const QString& series, const QString& typeName, const QString& modelName,
                         const QString& itemKey, const QString& frequency, const QString& refrigerant,
                         const QString& ulFlag)
    : m_series(series)
    , m_typeName(RewriteSpecTypeName(typeName))
    , m_modelName(modelName)
    , m_frequency(frequency)
    , m_itemKey(itemKey)
    , m_refrigerant(refrigerant)
    , m_ulFlag(ulFlag)
{
}

CDeviceSpec::~CDeviceSpec() = default;

// An operation that a subclass does not override ends here: no address, empty texts and no sales
// area, so GetAreaFlag gives 0 for it.
int CDeviceSpec::GetAddressCount() const { return -1; }
QString CDeviceSpec::GetNameText() const { return QString(); }
QString CDeviceSpec::GetText0() const { return QString(); }
QString CDeviceSpec::GetText1() const { return QString(); }
QString CDeviceSpec::GetText2() const { return QString(); }
QString CDeviceSpec::GetText3() const { return QString(); }
int CDeviceSpec::IsAvailableInEurope() const { return 0; }
int CDeviceSpec::IsAvailableInOceania() const { return 0; }
int CDeviceSpec::IsAvailableInAfrica() const { return 0; }
int CDeviceSpec::IsAvailableInMiddleEast() const { return 0; }
int CDeviceSpec::IsAvailableInChina() const { return 0; }
int CDeviceSpec::IsAvailableInKorea() const { return 0; }
int CDeviceSpec::IsAvailableInBrazil() const { return 0; }
int CDeviceSpec::IsAvailableInTaiwan() const { return 0; }
int CDeviceSpec::IsAvailableInAsia50Hz() const { return 0; }
int CDeviceSpec::IsAvailableInAsia60Hz() const { return 0; }
int CDeviceSpec::IsAvailableInUsaMixed() const { return 0; }
int CDeviceSpec::IsAvailableInUsaUl() const { return 0; }
int CDeviceSpec::IsAvailableInUsaNonUl() const { return 0; }
int CDeviceSpec::IsAvailableInCanada() const { return 0; }
int CDeviceSpec::IsAvailableInUk() const { return 0; }
int CDeviceSpec::IsAvailableInHongKong() const { return 0; }
int CDeviceSpec::IsAvailableInItaly() const { return 0; }
int CDeviceSpec::IsAvailableInTurkey() const { return 0; }
int CDeviceSpec::GetReservedValue() const { return 0; }

int CDeviceSpec::GetItemKind() const
{
    return ItemKeyToKind(m_itemKey);
}

// Goes by area table order, not slot order: the mixed USA operation has the lowest slot of the
// three USA ones but position 12, after UL at 10 and non UL at 11. A position outside 0 to 17
// gives 0, as if not sold there.
int CDeviceSpec::GetAreaFlag(int areaIndex) const
{
    switch (areaIndex) {
    case 0: return IsAvailableInEurope();
    case 1: return IsAvailableInOceania();
    case 2: return IsAvailableInAfrica();
    case 3: return IsAvailableInMiddleEast();
    case 4: return IsAvailableInChina();
    case 5: return IsAvailableInKorea();
    case 6: return IsAvailableInBrazil();
    case 7: return IsAvailableInTaiwan();
    case 8: return IsAvailableInAsia50Hz();
    case 9: return IsAvailableInAsia60Hz();
    case 10: return IsAvailableInUsaUl();
    case 11: return IsAvailableInUsaNonUl();
    case 12: return IsAvailableInUsaMixed();
    case 13: return IsAvailableInCanada();
    case 14: return IsAvailableInUk();
    case 15: return IsAvailableInHongKong();
    case 16: return IsAvailableInItaly();
    case 17: return IsAvailableInTurkey();
    default: return 0;
    }
}

void CDeviceSpecDeleter::operator()(CDeviceSpec* spec) const
{
    if (!spec)
        return;
    // The base destructor is not virtual, so each case casts to the class that was created;
    // deleting through another type would be undefined behaviour. The kind is read while the
    // object is still whole.
    switch (spec->GetSpecKind()) {
    case kSpecOutdoor: delete static_cast<COutDoorSpec*>(spec); return;
    case kSpecBranch: delete static_cast<CBranchSpec*>(spec); return;
    case kSpecIndoor: delete static_cast<CInDoorSpec*>(spec); return;
    case kSpecDvParent: delete static_cast<CDVcontrollerParentSpec*>(spec); return;
    case kSpecDvSlave: delete static_cast<CDVcontrollerSlaveSpec*>(spec); return;
    case kSpecBranchBox: delete static_cast<CBranchBoxSpec*>(spec); return;
    case kSpecPackaged:
        // Not final (the library calls its operations through the table), but nothing derives from it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
        delete static_cast<CSetsubiVuvSpec*>(spec);
#pragma GCC diagnostic pop
        return;
    default:
        // Every record class is listed above; another kind is a programming error.
        std::abort();
    }
}

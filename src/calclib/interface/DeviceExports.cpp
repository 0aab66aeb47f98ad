/*
 * Implements exported calls as thin layers over the calculation engine, the pipe check and the
 * report functions. Several functions first test that the root is an outdoor unit and answer with
 * a fixed value if it is not; others pass their arguments straight on. Engine, check and report
 * objects created here live on the stack for one call, so no state is carried from one call to the
 * next.
 */
#include "calclib/interface/Corvalis.h"

#include "calclib/interface/CorvalisApp.h"
#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/SystemReport.h"
#include "calclib/engines/SystemReportExports.h"
#include "calclib/interface/IkeiPipeCheck.h"
#include "catalogue/DeviceSpec.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "systems/DeviceErr.h"
#include "systems/System.h"

// The exports that take the program's device trees. Only virtual operations,
// inline members and data members of the program's objects are used here.

namespace {
bool IsOutdoorRoot(CDevice* device)
{
    // The null test comes first, so callers may pass a null root.
    return device && device->GetDeviceType() == kDeviceTypeOutdoor;
}

// Depth of the device trees the library walks; deeper trees are not a diagram.
constexpr int kMaxTreeDepth = 4096;

// Sets found when an empty branch slot in use remains anywhere below device.
bool CheckActiveEmptySlots(CDevice* device, bool* found, int depth = 0)
{
    // Null entries in a child array end here. Counting starts at 0, so a device at depth 4096 is
    // still examined and one at 4097 is not.
    if (!device || depth > kMaxTreeDepth)
        return false;
    if (device->HasChildren()) {
        if (CDeviceArray* children = device->GetChildren()) {
            for (CDevice* child : *children)
                CheckActiveEmptySlots(child, found, depth + 1);
        }
    }
    // The flag is only ever set, so the caller must start it at false. The walk goes on after a
    // hit.
    if (device->GetDeviceType() == kDeviceTypeEmpty && device->IsActive())
        *found = true;
    // The return value says only that this device was visited; the answer is in found.
    return true;
}
} // namespace

int AutoSelect(CDevice* root, CDevice* changed, BYTE* resultFlags, CDeviceErrList* marks, CRevision* revision,
               const CSeriesMixedSpecList* seriesMix)
{
    if (!IsOutdoorRoot(root))
        return 1;
    CCalcEngine engine(root, changed, resultFlags, marks, revision, seriesMix);
    return engine.AutoSelect();
}

double CalculateSHF(double a, double b, double c, double d, double e)
{
    const double shf = CalculateSensibleHeatFactor(a, b, c, d, e);
    // Only the upper side is limited: 1.07 becomes 1.0, while 0.82 is returned unchanged.
    return shf > 1.0 ? 1.0 : shf;
}

int CheckHeightLimitation(CDevice* root, CHeightCondition* heights, BYTE* resultFlags,
                          const CSeriesMixedSpecList* seriesMix)
{
    return ReportCheckHeightLimitation(root, heights, resultFlags, seriesMix);
}

int CheckReplaceIkeiPipe(CDevice* root)
{
    if (!IsOutdoorRoot(root))
        return 1;
    CIkeiPipeCheck check;
    return check.Check(root);
}

int CheckSystem(CDevice* root, BYTE* resultFlags, const CSeriesMixedSpecList* seriesMix)
{
    // A null root must be answered before GetSpec is called on it.
    if (!root)
        return 3;
    CDeviceSpec* spec = root->GetSpec();
    bool found = false;
    CheckActiveEmptySlots(root, &found);
    // Both cases return before the flags are preset, so the caller's block keeps its old contents.
    if (found || !spec)
        return 1;
    // Without the caller's flags the rules still run, so a failure is never answered as a pass.
    BYTE scratch[kCheckResultFlagCount];
    // A block from the caller must hold at least kCheckResultFlagCount bytes, as the loop below
    // writes every one.
    BYTE* flags = resultFlags ? resultFlags : scratch;
    CCalcEngine engine(root, seriesMix);
    for (int i = 0; i < kCheckResultFlagCount; ++i)
        flags[i] = 1;
    // The engine's 1 becomes 2 because 1 already stands for an empty slot or a missing spec; any
    // other engine result becomes 0.
    return engine.CheckSystem(flags) == 1 ? 2 : 0;
}

int GetIndoorRatedCapacity(CDevice* root, CDevice* indoor, double* cooling, double* heating)
{
    return int(RatedCapacityOfUnit(root, indoor, cooling, heating));
}

int GetOutdoorActualPowerInput(CDevice* root, double* coolingInput, double* heatingInput)
{
    // On this early return neither input figure is written.
    if (!IsOutdoorRoot(root))
        return 1;
    return ReportGetOutdoorActualPowerInput(root, coolingInput, heatingInput);
}

double GetRefrigerantCharge(CDevice* root, double* totalCharge)
{
    // Below zero, so that no caller takes it for a charge.
    if (!IsOutdoorRoot(root))
        return -1.0;
    // The total is passed on only for an outdoor root; after the -1.0 above it is left as the
    // caller had it.
    return ReportGetRefrigerantCharge(root, totalCharge);
}

int OutputCSV(CDevice* root, CTextFile* file, const QString& controlSystemName, QStringList* comments,
              const CGroupList* groups)
{
    if (!IsOutdoorRoot(root))
        return 1;
    return ReportOutputCsv(root, file, controlSystemName, comments, groups);
}

// Called once per centralized-control system on the caller's open file; the
// report object serves only for the locale.
int OutputControlInformation(const CAerwynList* aerwyns, const CSystemControllerList* controllers,
                             const CGroupList* groups, const CDCMCList* dcmcs, CTextFile* file, int reserved,
                             int sf46Count, int powerSupplyKind)
{
    if (!file)
        return 0;
    CSystemReport report(nullptr);
    // WriteControlInfo takes the controllers before the aerwyns, the reverse of this function's
    // own order. The 1 and the empty name set this call apart from the quantity export, which
    // passes 2 and the system's name.
    return report.WriteControlInfo(controllers, aerwyns, groups, dcmcs, file, 1, QString(), reserved, sf46Count,
                                   powerSupplyKind);
}

int OutputControlInformationQty(const CAerwynList* aerwyns, const CSystemControllerList* controllers,
                                const CGroupList* groups, const CDCMCList* dcmcs, CTextFile* file,
                                const QString& controlSystemName, int reserved, int sf46Count, int powerSupplyKind)
{
    if (!file)
        return 0;
    CSystemReport report(nullptr);
    return report.WriteControlInfo(controllers, aerwyns, groups, dcmcs, file, 2, controlSystemName, reserved,
                                   sf46Count, powerSupplyKind);
}

int OutputSettingInfomation(CProject* project, CTextFile* file, int layout, QStringList* comments, int waterFlag)
{
    return ReportOutputSettingInformation(project, file, layout, comments, waterFlag);
}

int OutputUnitQty(CDevice* root, CTextFile* file, const QString& controlSystemName, int systemIndex,
                  const CGroupList* groups)
{
    if (!IsOutdoorRoot(root))
        return 1;
    return ReportOutputUnitQty(root, file, controlSystemName, systemIndex, groups);
}

void RemoveDeviceErrorInfo(CDeviceErrList* marks)
{
    if (marks) {
        // The list owns its marks, so clearing it deletes them and any pointer kept to one becomes
        // invalid. This needs the full CDeviceErr type from DeviceErr.h.
        marks->clear();
        // clear keeps the capacity; this asks for the memory to be released too.
        marks->shrink_to_fit();
    }
}

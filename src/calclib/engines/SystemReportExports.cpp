/*
 * Checks the arguments of each report export, then hands the work to one method of a report object
 * or height check built on the stack for that call. Results and row lists held in that object end
 * with the call, so nothing carries over between two exports. A refused call answers with a fixed
 * value that differs by function.
 */
#include "calclib/engines/SystemReportExports.h"

#include "calclib/engines/HeightLimitation.h"
#include "calclib/engines/SystemReport.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"

namespace {
bool IsOutdoor(CDevice* d) { return d && d->GetDeviceType() == kDeviceTypeOutdoor; }
} // namespace

double ReportGetRefrigerantCharge(CDevice* root, double* totalCharge)
{
    // A null or non-outdoor root gives -1.0 and leaves *totalCharge unwritten.
    if (!IsOutdoor(root))
        return -1.0;
    CSystemReport report(root);
    return report.GetRefrigerantCharge(totalCharge);
}

int ReportGetOutdoorActualPowerInput(CDevice* root, double* coolingInput, double* heatingInput)
{
    if (!IsOutdoor(root))
        return 1;
    CSystemReport report(root);
    return report.GetActualPowerInput(coolingInput, heatingInput);
}

int ReportCheckHeightLimitation(CDevice* root, CHeightCondition* heights, BYTE* resultFlags,
                                const CSeriesMixedSpecList* seriesMix)
{
    CHeightLimitCheck check(root, heights, resultFlags, seriesMix);
    return check.Check();
}

int ReportOutputCsv(CDevice* root, CTextFile* file, const QString& controlSystemName, QStringList* comments,
                    const CGroupList* groups)
{
    if (!IsOutdoor(root) || !file)
        return 1;
    CSystemReport report(root, controlSystemName);
    return report.WriteCsv(file, comments, groups);
}

int ReportOutputUnitQty(CDevice* root, CTextFile* file, const QString& controlSystemName, int systemIndex,
                        const CGroupList* groups)
{
    if (!IsOutdoor(root) || !file)
        return 1;
    CSystemReport report(root, controlSystemName);
    return report.WriteUnitQty(file, systemIndex, groups);
}

int ReportOutputSettingInformation(CProject* project, CTextFile* file, int outdoorWetBulb, QStringList* comments,
                                   int waterFlag)
{
    // A missing file gives 0 here, while the CSV and quantity exports above give 1.
    if (!file)
        return 0;
    // No outdoor unit is set, since the project is passed to the writer instead.
    CSystemReport report(nullptr);
    return report.WriteSettingInfo(file, outdoorWetBulb, comments, waterFlag, project);
}

void ReportRemoveCommentMessages(QStringList* comments)
{
    if (comments)
        comments->clear();
}

double ReportSizeForIkeiCheck(CDevice* root)
{
    // Callers cannot tell this 0.0 from a calculated size of 0.0.
    if (!IsOutdoor(root))
        return 0.0;
    CSystemReport report(root);
    return report.SizeForIkeiCheck();
}

/*
 * Forwards calls to the tables of the current CCorvalisApp, which is fetched anew on each call, so
 * the answers depend on those tables having been loaded. RemoveCommentMessage is the exception and
 * touches only the caller's list.
 */
#include "calclib/interface/Corvalis.h"

#include "calclib/interface/CorvalisApp.h"

// The exports that answer from the library's tables alone.

double GetAllfreshFactorCool(double x, double key)
{
    return CCorvalisApp::Current().m_capacityTempFactorTable.GetAllFreshCoolFactor(x, key);
}

double GetIndoorFactorCool(const QString& model, int value, double divisor)
{
    int absolute = 0;
    const double factor =
        CCorvalisApp::Current().m_indoorCapacityFactorTable.GetCoolFactor(model, double(value), 0, absolute);
    // A factor flagged absolute is returned as it stands and divisor is ignored; otherwise a
    // factor of 90 with divisor 100 gives 0.9.
    return absolute ? factor : factor / divisor;
}

double GetPipeFactorCool(const QString& model, double v, double x)
{
    return CCorvalisApp::Current().m_pipeFactorTable.GetCoolFactor(model, v, x, 0);
}

double GetTempFactorCool(const QString& model, double first, double second)
{
    // The export's two values arrive in the other order than the lookup's.
    return CCorvalisApp::Current().m_capacityTempFactorTable.GetCoolFactor(model, second, first, 0, false, 0);
}

int GetTwinningKitCount(const QString& model)
{
    return CCorvalisApp::Current().m_firstBranchTable.GetTwinningKitCount(model);
}

int GetTwinningKitModel(const QString& model, QString* kit, int column)
{
    return CCorvalisApp::Current().m_firstBranchTable.GetTwinningKitModel(model, kit, column);
}

double GetWaterPressureDrop(const QString& model, double flow, int kind)
{
    return CCorvalisApp::Current().m_waterDropTable.GetPressureDrop(model, flow, kind);
}

void RemoveCommentMessage(QStringList* comments)
{
    // Null is accepted and does nothing; the list object itself stays with the caller.
    if (comments)
        comments->clear();
}

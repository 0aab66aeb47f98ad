#include "calclib/interface/CorvalisApp.h"

namespace {
CCorvalisApp* g_installed = nullptr;
} // namespace

bool CCorvalisApp::InitInstance(const QString& folder)
{
    // The loaders report their own failures; their results change nothing here.
    m_capacityTempFactorTable.Load(folder);
    m_indoorCapacityFactorTable.Load(folder);
    m_indoorInputFactorTable.Load(folder);
    m_inputTempFactorTable.Load(folder);
    m_pipeFactorTable.Load(folder);
    m_kFactorTable.Load(folder);
    m_firstBranchTable.Load(folder);
    m_diameterForBranchTable.Load(folder);
    m_refrigerantChargeTable.Load(folder);
    m_restrictPipeTable.Load(folder);
    m_capacityCorrectionTable.Load(folder);
    m_inputCorrectionTable.Load(folder);
    m_waterDropTable.Load(folder);
    m_dlvMultiTable.Load(folder);
    m_ratingDataTable.Load(folder);
    m_humidityFactorTable.Load(folder);
    m_doasTable.Load(folder);
    m_ikeiChartTable.Load(folder);
    return true;
}

CCorvalisApp& CCorvalisApp::Current()
{
    if (g_installed)
        return *g_installed;
    static CCorvalisApp* const app = [] {
        static CCorvalisApp instance;
        instance.InitInstance();
        return &instance;
    }();
    return *app;
}

void CCorvalisApp::SetCurrent(CCorvalisApp* app)
{
    g_installed = app;
}

#pragma once
#include <QString>
#include "calclib/interface/CapacityTempFactorTable.h"
#include "calclib/interface/CorrectionTable.h"
#include "calclib/interface/DiameterForBranchTable.h"
#include "calclib/interface/DlvMultiTable.h"
#include "calclib/interface/DoasTable.h"
#include "calclib/interface/FirstBranchTable.h"
#include "calclib/interface/HumidityFactorTable.h"
#include "calclib/interface/IkeiChartTable.h"
#include "calclib/interface/IndoorCapacityFactorTable.h"
#include "calclib/interface/IndoorInputFactorTable.h"
#include "calclib/interface/InputTempFactorTable.h"
#include "calclib/interface/KFactorTable.h"
#include "calclib/interface/PipeFactorTable.h"
#include "calclib/interface/RatingDataTable.h"
#include "calclib/interface/RefrigerantChargeTable.h"
#include "calclib/interface/RestrictPipeTable.h"
#include "calclib/interface/WaterDropTable.h"

// The library's application object: its catalogue tables, filled once and
// read-only afterwards. The library's code reaches them through
// CCorvalisApp::Current(), which loads the tables beside the program on
// first use.
class CCorvalisApp {
public:
    CCorvalisApp() = default;
    CCorvalisApp(const CCorvalisApp&) = delete;
    CCorvalisApp& operator=(const CCorvalisApp&) = delete;

    // Loads every table of a new object from the folder (the program's
    // folder when empty) as the fixed order of the loaders would, several at
    // once; always true. Some loaders end the program instead.
    bool InitInstance(const QString& folder = {});

    // The application object of the library.
    static CCorvalisApp& Current();
    // Tests install their own object (not owned); null restores the library's own.
    static void SetCurrent(CCorvalisApp* app);

    CFirstBranchTable m_firstBranchTable;
    CDiameterForBranchTable m_diameterForBranchTable;
    CRefrigerantChargeTable m_refrigerantChargeTable;
    CRestrictPipeTable m_restrictPipeTable;
    CKFactorTable m_kFactorTable;
    CIndoorCapacityFactorTable m_indoorCapacityFactorTable;
    CCapacityTempFactorTable m_capacityTempFactorTable;
    CIndoorInputFactorTable m_indoorInputFactorTable;
    CInputTempFactorTable m_inputTempFactorTable;
    CPipeFactorTable m_pipeFactorTable;
    CCapacityCorrectionTable m_capacityCorrectionTable;
    CInputCorrectionTable m_inputCorrectionTable;
    CWaterDropTable m_waterDropTable;
    CDlvMultiTable m_dlvMultiTable;
    CRatingDataTable m_ratingDataTable;
    CHumidityFactorTable m_humidityFactorTable;
    CDoasTable m_doasTable;
    CIkeiChartTable m_ikeiChartTable;
};

// The actual electric input of the outdoor unit at the design conditions and
// the connected indoor capacity: the rated inputs times the correction
// factors of the library's tables. The result word tells which input fell
// back to the rated value (bit 0 cooling, bit 1 heating).
#include <cmath>

#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "model/IndoorDevice.h"

using namespace engine;

namespace {

constexpr int kCoolBit = 1;
constexpr int kHeatBit = 2;

int Frequency(CDevice* outdoor)
{
    CProjectProperty* p = PropertyOf(ProjectOf(outdoor));
    return p ? p->m_frequency : 50;
}

bool IsAtwKind(int kind) { return kind == 77 || kind == 78; }

// Pump-step multipliers of water-cooled units (capacity-side inputs).
void ApplyPumpStep(int step, double& c, double& h)
{
    switch (step) {
    case 1: c *= 1.02; h *= 0.99; break;
    case 2: c *= 1.05; h *= 0.97; break;
    case 3: c *= 1.005; h *= 0.995; break;
    default: break;
    }
}

// Water-mode factors of water-source units: capacity cooling, heating, input cooling, heating.
void WaterModeFactors(int mode, double f[4])
{
    static const double kModes[3][4] = {{0.99, 0.98, 1.02, 0.99}, {0.98, 0.94, 1.05, 0.97}, {1.0, 1.0, 1.005, 0.995}};
    for (int i = 0; i < 4; ++i)
        f[i] = mode >= 1 && mode <= 3 ? kModes[mode - 1][i] : 1.0;
}

} // namespace

QString CSystemReport::PowerInputModelKey() const
{
    if (m_kind == kKindLH) {
        if (CSetsubiVuvSpec* vuv = m_outdoor ? m_outdoor->GetVuvSpec() : nullptr) {
            QString key = vuv->GetModelName() + vuv->m_pairedOutdoors[0];
            if (vuv->m_circuitCount > 1)
                key += QString::asprintf("x%d", vuv->m_circuitCount);
            return key;
        }
    }
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    QString key = spec ? spec->GetModelName() : ModelOf(m_outdoor);
    key.remove(QStringLiteral("-BS"));
    return key;
}

int CSystemReport::GetActualPowerInput(double* cooling, double* heating)
{
    const QString t = TypeName();
    const int kind = SystemKindOfTypeName(t, false);
    m_kind = (kind == kKindLH || kind == kKindLF || kind == kKindDoa) ? kKindOther : kind;
    FindFirstBranchDevice(m_outdoor);
    SizePipes(m_outdoor, 1);
    if (m_kind == kKindGuHu || m_kind == kKindTu || m_kind == kKindDlv)
        return 3;
    const int result = CalcPowerInput();
    if (cooling)
        *cooling = m_coolingInput;
    if (heating)
        *heating = m_heatingInput;
    return result;
}

int CSystemReport::CalcPowerInput()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    if (!spec)
        return kCoolBit | kHeatBit;
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    m_perSystemConditions = design && design->m_perUnitTemperatures == 1 ? 1 : 0;

    bool atw = false, other = false;
    if (CSystem* system = SystemOf(m_outdoor)) {
        for (const auto& unit : system->GetIndoorBox()) {
            CIndoorAttribute* a = IndoorAttrOf(unit.get());
            if (!a || !a->m_bPlaced)
                continue;
            (IsAtwKind(a->m_nItemKind) ? atw : other) = true;
        }
    }
    if (atw && other)
        return CalcActualCapacity(m_outdoor);
    if (atw)
        return AirToWaterPowerInput();
    return RegularPowerInput(0);
}

int CSystemReport::AirToWaterPowerInput()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    const CCorvalisApp& app = CCorvalisApp::Current();
    const int freq = Frequency(m_outdoor);
    const bool american = m_american != 0;
    const QString key = PowerInputModelKey();
    const QString type = TypeName();
    const bool water = Same(type, "WK") || Same(type, "WQ3");
    const int pump = water && od::WaterFlowModeCapable(spec) && oa && oa->m_nBrine != 0 ? 1 : 0;

    const int cap = od::CapacityCode(spec, american);
    const double r = cap != 0 ? double(american ? m_capacityTotalUl : m_capacityTotal) / cap : 0.0;
    const bool own = m_perSystemConditions && oa;
    const double coolWater = own ? oa->m_dCoolingInletWater : design ? design->m_coolInletWater : 30.0;
    const double heatWater = own ? oa->m_dHeatingInletWater : design ? design->m_heatInletWater : 20.0;
    const double coolOutDb = own ? oa->m_dCoolingDryBulb : design ? design->m_coolOutdoorDb : 35.0;
    const double heatOutWb = own ? oa->m_dHeatingWetBulb : design ? design->m_heatOutdoorWb : 6.0;

    double coolVol = 0, coolVolW = 0, heatVol = 0, heatVolW = 0, coolSum = 0, coolW = 0, heatSum = 0, heatW = 0;
    if (CSystem* system = SystemOf(m_outdoor)) {
        for (const auto& unit : system->GetIndoorBox()) {
            CDevice* d = unit.get();
            CIndoorAttribute* a = IndoorAttrOf(d);
            CInDoorSpec* is = IndoorSpecOf(d);
            if (!a || !a->m_bPlaced || !is)
                continue;
            const double w = id::Code(is, american);
            const QString unitModel = is->GetModelName();
            const bool coolingUnit = a->m_nItemKind == 77 && !IsOnBoxSecondBranch(d);
            if (coolingUnit) {
                coolVol += app.m_inputCorrectionTable.GetCoolWaterVolumeFactor(unitModel, a->m_dCoolingWaterFlow, freq) * w;
                coolVolW += w;
            }
            heatVol += app.m_inputCorrectionTable.GetHeatWaterVolumeFactor(unitModel, a->m_dHeatingWaterFlow, freq) * w;
            heatVolW += w;
            if (water) {
                if (coolingUnit) {
                    coolSum += app.m_inputCorrectionTable.GetCoolRowaFactor(unitModel + key, a->m_dCoolingInletWater,
                                                                             coolWater, freq, pump) * w;
                    coolW += w;
                }
                heatSum += app.m_inputCorrectionTable.GetHeatRowaFactor(unitModel + key, a->m_dHeatingInletWater,
                                                                         heatWater, freq, pump) * w;
                heatW += w;
            } else {
                const QString k = ModelOf(m_outdoor) + a->m_strModelName;
                if (coolingUnit) {
                    coolSum += app.m_inputTempFactorTable.GetCoolFactor(k, a->m_dCoolingInletWater, coolOutDb, freq,
                                                                        false, 0) * w;
                    coolW += w;
                }
                heatSum += app.m_inputTempFactorTable.GetHeatFactor(k, a->m_dHeatingInletWater, heatOutWb, freq, false, 0) * w;
                heatW += w;
            }
        }
    }
    double c = 1.0, h = 1.0;
    if (coolW > 0)
        c = coolSum / coolW;
    if (heatW > 0)
        h = heatSum / heatW;
    if (water && oa) {
        int n = od::ModuleCount(spec);
        if (n == 0)
            n = 1;
        c *= app.m_inputCorrectionTable.GetCoolWaterVolumeFactor(key, oa->m_dWaterFlow / n, freq);
        h *= app.m_inputCorrectionTable.GetHeatWaterVolumeFactor(key, oa->m_dWaterFlow / n, freq);
        if (od::WaterFlowModeCapable(spec))
            ApplyPumpStep(oa->m_nBrine, c, h);
    }
    const double coolVolume = coolVol != 0 && coolVolW != 0 ? coolVol / coolVolW : 1.0;
    const double heatVolume = heatVol != 0 && heatVolW != 0 ? heatVol / heatVolW : 1.0;

    // A missing factor falls back to the rated input and says so, as the regular rules do.
    int result = 0;
    if (c > 0.0 && coolVolume > 0.0 && r > 0.0) {
        m_coolingInput = r * coolVolume * c * od::CoolInput(spec);
    } else {
        m_coolingInput = od::CoolInput(spec);
        result |= kCoolBit;
    }
    if (h > 0.0 && heatVolume > 0.0 && r > 0.0) {
        m_heatingInput = r * heatVolume * h * od::HeatInput(spec);
    } else {
        m_heatingInput = od::HeatInput(spec);
        result |= kHeatBit;
    }
    return result;
}

int CSystemReport::RegularPowerInput(int result)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    const CCorvalisApp& app = CCorvalisApp::Current();
    const int freq = Frequency(m_outdoor);
    const bool american = m_american != 0;
    const QString key = PowerInputModelKey();
    const QString type = TypeName();
    const bool coolingOnly = od::CoolingOnly(spec);
    const double ratedCool = od::CoolInput(spec), ratedHeat = od::HeatInput(spec);
    auto coolRated = [&]() { m_coolingInput = ratedCool; result |= kCoolBit; };
    auto heatRated = [&]() { m_heatingInput = ratedHeat; result |= kHeatBit; };

    const double coolWb = design ? design->m_coolIndoorWb : 19.0;
    const double heatDb = design ? design->m_heatIndoorDb : 20.0;
    const double coolOutDb = design ? design->m_coolOutdoorDb : 35.0;
    const double coolOutWb = design ? design->m_coolOutdoorWb : 24.0;
    const double heatOutDb = design ? design->m_heatOutdoorDb : 7.0;
    const double heatOutWb = design ? design->m_heatOutdoorWb : 6.0;

    double c = 1.0, h = 1.0;
    if (m_perSystemConditions) {
        double work[12] = {};
        CalcUnitValues(m_outdoor, work, &result);
        if ((result & kCoolBit) || work[8] <= 0.0)
            result |= kCoolBit;
        else
            c = work[10] / work[8];
        if ((result & kHeatBit) || work[9] <= 0.0)
            result |= kHeatBit;
        else
            h = work[11] / work[9];
    } else if (Same(type, "WK") || Same(type, "WQ3")) {
        const int pump = od::WaterFlowModeCapable(spec) && oa && oa->m_nBrine != 0 ? 1 : 0;
        int n = od::ModuleCount(spec);
        if (n == 0)
            n = 1;
        const double flow = oa ? oa->m_dWaterFlow / n : 0.0;
        const auto& t = app.m_inputCorrectionTable;
        c = t.GetCoolAirFactor(key, coolWb, freq) *
            t.GetCoolWaterTempFactor(key, design ? design->m_coolInletWater : 30.0, freq, pump) *
            t.GetCoolWaterVolumeFactor(key, flow, freq);
        h = t.GetHeatAirFactor(key, heatDb, freq) *
            t.GetHeatWaterTempFactor(key, design ? design->m_heatInletWater : 20.0, freq, pump) *
            t.GetHeatWaterVolumeFactor(key, flow, freq);
        if (od::WaterFlowModeCapable(spec) && oa)
            ApplyPumpStep(oa->m_nBrine, c, h);
        if (c <= 0.0)
            coolRated();
        if (!coolingOnly && h <= 0.0)
            heatRated();
    } else if (m_kind == kKindLH) {
        c = app.m_inputTempFactorTable.GetCoolFactor(key, coolWb, coolOutDb, freq, false, 0);
        h = 1.0;
        if (c <= 0.0) {
            coolRated();
            m_heatingInput = ratedHeat;
        }
    } else if (m_kind == kKindDoa) {
        c = app.m_doasTable.GetCoolInputFactor(key, oa ? oa->m_nCoolingHumidity : 0, coolOutDb, freq);
        h = app.m_doasTable.GetHeatInputFactor(key, oa ? oa->m_nHeatingHumidity : 0, heatOutDb, freq);
        if (c <= 0.0)
            coolRated();
        if (h <= 0.0)
            heatRated();
    } else {
        int m = 0;
        if (od::TempRowSelector(spec) != 0 && oa && oa->m_nHeatingMode != 0)
            m = od::TempRowSelector(spec) == 4 ? oa->m_nHeatingMode : od::TempRowSelector(spec);
        const auto& cap = app.m_capacityTempFactorTable;
        const auto& in = app.m_inputTempFactorTable;
        double w[12] = {};
        w[0] = cap.GetCoolFactor(key, coolWb, coolOutDb, freq, false, 0);
        w[2] = cap.GetHeatFactor(key, heatDb, heatOutWb, freq, false, m);
        if (w[0] <= 0.0)
            coolRated();
        if (!coolingOnly && w[2] <= 0.0)
            heatRated();
        const int coolRh = design ? design->m_coolOutdoorRh : 40;
        const int heatRh = design ? design->m_heatOutdoorRh : 87;
        w[1] = coolRh >= 30 && coolRh <= 80 ? cap.GetAllFreshCoolFactor(coolOutDb, coolOutWb) : 0.0;
        w[3] = heatRh >= 30 && heatRh <= 90 ? CalcAllFreshHeatFactor(heatOutWb, heatOutDb) : 0.0;
        w[4] = in.GetCoolFactor(key, coolWb, coolOutDb, freq, false, 0);
        w[5] = in.GetAllFreshCoolFactor(key, coolOutDb, coolOutWb, freq, 0);
        w[6] = in.GetHeatFactor(key, heatDb, heatOutWb, freq, false, m);
        w[7] = in.GetAllFreshHeatFactor(key, heatOutWb, heatOutDb, freq, 0);
        if (w[4] <= 0.0)
            coolRated();
        if (!coolingOnly && w[6] <= 0.0)
            heatRated();
        CalcUnitValues(m_outdoor, w, &result);
        if (w[8] > 0.0 && !(result & kCoolBit))
            c = w[10] / w[8];
        else
            coolRated();
        if (!(result & kHeatBit) && (coolingOnly || w[9] > 0.0))
            h = w[9] > 0.0 ? w[11] / w[9] : 0.0;
        else
            heatRated();
    }

    // Final step: the over-connection factors.
    double I = 0.0, J = 0.0;
    int coolRelative = 0, heatRelative = 0;
    if (m_kind == kKindLH) {
        I = ratedCool;
        J = ratedHeat;
    } else if (m_kind == kKindDoa) {
        I = 1.0;
        J = 1.0;
    } else {
        const int n = american ? m_capacityTotalUl - m_boosterTotalUl : m_capacityTotal - m_boosterTotal;
        const int k = american ? m_capacityTotalUl : m_capacityTotal;
        const int capIndex = od::CapacityCode(spec, american);
        I = capIndex < n ? app.m_indoorInputFactorTable.GetCoolFactor(key, n, freq, coolRelative) : ratedCool;
        J = capIndex < k ? app.m_indoorInputFactorTable.GetHeatFactor(key, k, freq, heatRelative) : ratedHeat;
        if (I <= 0.0 || (result & kCoolBit))
            coolRated();
        else if (coolRelative)
            I *= ratedCool;
        if ((!coolingOnly && J <= 0.0) || (result & kHeatBit))
            heatRated();
        else if (heatRelative)
            J *= ratedHeat;
    }
    if (!(result & kCoolBit))
        m_coolingInput = I * c;
    if (!(result & kHeatBit))
        m_heatingInput = J * h;
    return result;
}

bool CSystemReport::IsOnBoxSecondBranch(CDevice* indoor) const
{
    if (ItemKindOf(indoor) != 77)
        return false;
    CDevice* box = ChildAt(m_outdoor, 0);
    if (TypeOf(box) != kDeviceTypeWaterBox)
        return false;
    CDevice* second = ChildAt(box, 1);
    if (!second)
        return false;
    for (CDevice* p = indoor; p; p = p->m_pParent)
        if (p == second)
            return true;
    return false;
}

void CSystemReport::CalcUnitValues(CDevice* device, double* w, int* flags)
{
    if (!device)
        return;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        CalcUnitValues(ChildAt(device, i), w, flags);
    if (device->GetDeviceType() != kDeviceTypeIndoor)
        return;
    CInDoorSpec* is = IndoorSpecOf(device);
    CIndoorAttribute* a = IndoorAttrOf(device);
    COutDoorSpec* os = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    if (!is || !a || !os)
        return;
    const CCorvalisApp& app = CCorvalisApp::Current();
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    const int freq = Frequency(m_outdoor);
    const QString type = TypeName();
    // The factor tables know the model without its salt-protection suffix.
    const QString model = PowerInputModelKey();
    const bool water = Same(type, "WK") || Same(type, "WQ3");
    double mode[4];
    WaterModeFactors(water && od::WaterFlowModeCapable(os) && oa ? oa->m_nBrine : 0, mode);

    if (type == QLatin1String("DOA")) {
        w[10] = app.m_doasTable.GetCoolInputFactor(ModelOf(m_outdoor), oa ? oa->m_nCoolingHumidity : 0,
                                                   oa ? oa->m_dCoolingDryBulb : 35.0, freq);
        w[11] = app.m_doasTable.GetHeatInputFactor(ModelOf(m_outdoor), oa ? oa->m_nHeatingHumidity : 0,
                                                   oa ? oa->m_dHeatingDryBulb : 7.0, freq);
        w[8] = w[9] = 1.0;
        if (w[10] <= 0.0)
            *flags |= kCoolBit;
        if (w[11] <= 0.0)
            *flags |= kHeatBit;
        return;
    }
    if (m_kind == kKindLH) {
        w[10] = app.m_inputTempFactorTable.GetCoolFactor(PowerInputModelKey(), a->m_dIndoorCoolingWetBulb,
                                                         oa ? oa->m_dCoolingDryBulb : 35.0, freq, true, 0);
        w[11] = w[8] = w[9] = 1.0;
        if (w[10] <= 0.0)
            *flags |= kCoolBit;
        return;
    }
    const double ratedCool = m_btu ? id::CoolBtu(is) : id::CoolKw(is);
    const double ratedHeat = m_btu ? id::HeatBtu(is) : id::HeatKw(is);
    const bool own = m_perSystemConditions != 0;
    const double coolWb = own ? a->m_dIndoorCoolingWetBulb : design ? design->m_coolIndoorWb : 19.0;
    const double heatDb = own ? a->m_dIndoorHeatingDryBulb : design ? design->m_heatIndoorDb : 20.0;
    const double coolOutDb = oa ? oa->m_dCoolingDryBulb : 35.0, heatOutWb = oa ? oa->m_dHeatingWetBulb : 6.0;

    double capCool = 0.0, capHeat = 0.0, inCool = 0.0, inHeat = 0.0;
    if (id::FreshAir(is)) {
        if (own && water) {
            w[1] = w[3] = w[5] = w[7] = 1.0;
        } else if (own) {
            w[5] = app.m_inputTempFactorTable.GetAllFreshCoolFactor(model, a->m_dOutdoorCoolingDryBulb,
                                                                    a->m_dOutdoorCoolingWetBulb, freq, 0);
            w[7] = app.m_inputTempFactorTable.GetAllFreshHeatFactor(model, a->m_dOutdoorHeatingWetBulb,
                                                                    a->m_dOutdoorHeatingDryBulb, freq, 0);
        }
        capCool = ratedCool * w[1] * mode[0];
        capHeat = ratedHeat * w[3] * mode[1];
        inCool = capCool * w[5] * mode[2];
        inHeat = capHeat * w[7] * mode[3];
    } else if (IsAtwKind(a->m_nItemKind)) {
        const double c0 = IsOnBoxSecondBranch(device) ? 0.0 : ratedCool;
        double ic = 1.0, ih = 1.0, cc = 1.0, ch = 1.0;
        const QString key = is->GetModelName() + model;
        if (!water) {
            cc = a->m_nItemKind == 77 ? app.m_capacityTempFactorTable.GetCoolFactor(key, a->m_dCoolingInletWater, coolOutDb, freq, false, 0) : 0.0;
            ch = app.m_capacityTempFactorTable.GetHeatFactor(key, a->m_dHeatingInletWater, heatOutWb, freq, false, 0);
            ic = a->m_nItemKind == 77 ? app.m_inputTempFactorTable.GetCoolFactor(key, a->m_dCoolingInletWater, coolOutDb, freq, false, 0) : 0.0;
            ih = app.m_inputTempFactorTable.GetHeatFactor(key, a->m_dHeatingInletWater, heatOutWb, freq, false, 0);
            if (cc <= 0.0 || ic <= 0.0)
                *flags |= kCoolBit;
            if (ch <= 0.0 || ih <= 0.0)
                *flags |= kHeatBit;
        }
        capCool = c0 * cc * mode[0];
        capHeat = ratedHeat * ch * mode[1];
        inCool = capCool * ic;
        inHeat = capHeat * ih;
    } else {
        if (water) {
            int d = od::ModuleCount(os);
            if (d == 0)
                d = 1;
            const double flow = oa ? oa->m_dWaterFlow / d : 0.0;
            const double cw = own && oa ? oa->m_dCoolingInletWater : design ? design->m_coolInletWater : 30.0;
            const double hw = own && oa ? oa->m_dHeatingInletWater : design ? design->m_heatInletWater : 20.0;
            const auto& cap = app.m_capacityCorrectionTable;
            const auto& in = app.m_inputCorrectionTable;
            w[0] = cap.GetCoolAirFactor(model, coolWb, freq) * cap.GetCoolWaterTempFactor(model, cw, freq, 1) *
                   cap.GetCoolWaterVolumeFactor(model, flow, freq);
            w[2] = cap.GetHeatAirFactor(model, heatDb, freq) * cap.GetHeatWaterTempFactor(model, hw, freq, 1) *
                   cap.GetHeatWaterVolumeFactor(model, flow, freq);
            w[4] = in.GetCoolAirFactor(model, coolWb, freq) * in.GetCoolWaterTempFactor(model, cw, freq, 1) *
                   in.GetCoolWaterVolumeFactor(model, flow, freq);
            w[6] = in.GetHeatAirFactor(model, heatDb, freq) * in.GetHeatWaterTempFactor(model, hw, freq, 1) *
                   in.GetHeatWaterVolumeFactor(model, flow, freq);
        } else {
            const int x = oa ? oa->m_nHeatingMode : 0;
            w[0] = app.m_capacityTempFactorTable.GetCoolFactor(model, coolWb, coolOutDb, freq, false, x);
            w[2] = app.m_capacityTempFactorTable.GetHeatFactor(model, heatDb, heatOutWb, freq, false, x);
            w[4] = app.m_inputTempFactorTable.GetCoolFactor(model, coolWb, coolOutDb, freq, false, x);
            w[6] = app.m_inputTempFactorTable.GetHeatFactor(model, heatDb, heatOutWb, freq, false, x);
        }
        if (w[0] <= 0.0 || w[4] <= 0.0)
            *flags |= kCoolBit;
        if ((w[2] <= 0.0 || w[6] <= 0.0) && !od::CoolingOnly(os))
            *flags |= kHeatBit;
        capCool = ratedCool * w[0] * mode[0];
        capHeat = ratedHeat * w[2] * mode[1];
        inCool = capCool * w[4] * mode[2];
        inHeat = capHeat * w[6] * mode[3];
    }
    w[8] += capCool;
    w[9] += capHeat;
    w[10] += inCool;
    w[11] += inHeat;
}

int CSystemReport::CalcActualCapacity(CDevice* outdoor)
{
    // Mixed air-to-water systems: the rated inputs at the design temperatures,
    // shared by the connected load against the outdoor capacity.
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    if (!spec)
        return 0;
    const CCorvalisApp& app = CCorvalisApp::Current();
    CDesignCondition* design = DesignOf(ProjectOf(outdoor));
    const int freq = Frequency(outdoor);
    const QString key = PowerInputModelKey();
    const double coolWb = design ? design->m_coolIndoorWb : 19.0, heatDb = design ? design->m_heatIndoorDb : 20.0;
    const double coolOutDb = design ? design->m_coolOutdoorDb : 35.0, heatOutWb = design ? design->m_heatOutdoorWb : 6.0;
    const double tc = app.m_capacityTempFactorTable.GetCoolFactor(key, coolWb, coolOutDb, freq, false, 0);
    const double th = app.m_capacityTempFactorTable.GetHeatFactor(key, heatDb, heatOutWb, freq, false, 0);
    if (tc <= 0.0 || th <= 0.0)
        return 0;
    const double capCool = tc * od::CoolKw(spec), capHeat = th * od::HeatKw(spec);
    const double inCool = od::CoolInput(spec) * app.m_inputTempFactorTable.GetCoolFactor(key, coolWb, coolOutDb, freq, false, 0);
    const double inHeat = od::HeatInput(spec) * app.m_inputTempFactorTable.GetHeatFactor(key, heatDb, heatOutWb, freq, false, 0);
    double w[12] = {};
    for (int i = 0; i < 8; ++i)
        w[i] = 1.0;
    int flags = 0;
    CalcUnitValues(outdoor, w, &flags);
    m_coolingInput = capCool > 0.0 && w[8] <= capCool ? inCool * w[8] / capCool : inCool;
    m_heatingInput = capHeat > 0.0 && w[9] <= capHeat ? inHeat * w[9] / capHeat : inHeat;
    return 0;
}

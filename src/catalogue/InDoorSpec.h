#pragma once
#include "catalogue/DeviceSpec.h"

// Catalogue record of an indoor unit ("indoor" rows, columns 8 to 81), in
// the record order the library reads; the column of each member beside it.
class QUORENGINE_API CInDoorSpec final : public CDeviceSpec {
public:
    explicit CInDoorSpec(const CCsvRow& row);

    int GetSpecKind() const override { return kSpecIndoor; }
    int GetAddressCount() const override { return m_addressCount; }
    QString GetNameText() const override { return m_nameText; }
    QString GetText1() const override { return m_outputTexts[0]; }
    QString GetText2() const override { return m_outputTexts[1]; }
    QString GetText3() const override { return m_outputTexts[2]; }
    QUOR_DEVICE_SPEC_AREA_OPERATIONS(m_areaFlags)

    QString GetFreshAirIntakeFlag() const { return m_freshAirIntake; }
    QString GetRemoteControllerSupply() const { return m_remoteControllerSupply; }
    QString GetAccessory1Kind() const { return m_accessory1Kind; }
    QString GetAccessory1Model() const { return m_accessory1Model; }
    QString GetAccessory2Kind() const { return m_accessory2Kind; }
    QString GetAccessory2Model() const { return m_accessory2Model; }
    QString GetDefaultRemoteControllerModel() const { return m_defaultRemoteController; }
    // Air-to-water units: rated water flows and the allowed range, m3/h.
    double GetRatedCoolingWaterFlow() const { return m_values54[2]; } // 56
    double GetRatedHeatingWaterFlow() const { return m_values54[3]; } // 57
    double GetMinWaterFlow() const { return m_values54[4]; }          // 58
    double GetMaxWaterFlow() const { return m_values54[5]; }          // 59
    // Non-zero when the model offers air volume control.
    int GetAirVolumeControlOption() const { return m_autocadValue; }  // 65
    // Non-zero when the model may hang below a branch box of an "N" system.
    int GetBranchBoxFlag() const { return m_value76; }                // 76
    // The capacity code of the UL column when the given UL flag is 1, else the standard one.
    int GetCapacityCode(bool ul) const { return ul ? m_capacityCodeUl : m_capacityCode; }

    int m_capacityCode = 0;            // 8: standard (metric) capacity code
    int m_capacityCodeUl = 0;          // 9: UL (imperial) capacity code
    double m_ratedValues[3] = {};      // 10-12: added into the system totals
    double m_values13[5] = {};         // 13-17
    double m_value75 = 0.0;            // 75
    double m_values18[2] = {};         // 18-19
    QString m_freshAirIntake;          // 20: "TRUE" for fresh-air-intake models
    double m_values21[2] = {};         // 21-22
    int m_addressCount = 0;            // 24
    QString m_nameText;                // 23
    QString m_outputTexts[3];          // 25-27: GetText1 ... GetText3
    int m_areaFlags[18] = {};          // 28-45, area table order
    QString m_remoteControllerSupply;  // 46: "betsukon" when sold separately
    QString m_text47;                  // 47
    QString m_accessory1Kind;          // 48: "Remocon" for a remote controller
    QString m_accessory1Model;         // 49
    QString m_accessory2Kind;          // 50
    QString m_accessory2Model;         // 51
    QString m_text52;                  // 52
    int m_value53 = 0;                 // 53
    double m_values54[8] = {};         // 54-61
    QString m_texts62[3];              // 62-64
    int m_released = 0;                // 66: 1 released
    int m_autocadValue = 0;            // 65
    double m_liquidDiameter = 0.0;     // 67
    double m_gasDiameter = 0.0;        // 68
    int m_remoteControllerOption = 0;  // 69
    QString m_texts70[2];              // 70-71
    QString m_defaultRemoteController; // 72
    double m_values73[2] = {};         // 73-74
    int m_value76 = 0;                 // 76
    int m_packagedConnection = 0;      // 77
    // Inlet water temperature ranges of air-to-water units: degrees F on
    // records of UL models, degrees C otherwise.
    double m_coolingInletMin = 0.0;    // 78
    double m_coolingInletMax = 0.0;    // 79
    double m_heatingInletMin = 0.0;    // 80
    double m_heatingInletMax = 0.0;    // 81
};

#pragma once
#include "catalogue/DeviceSpec.h"

// Catalogue record of an outdoor unit ("outdoor" rows, columns 8 to 136).
// The members follow the record order the library reads, which is not the
// column order of the file; the column of each is noted beside it.
class QUORENGINE_API COutDoorSpec final : public CDeviceSpec {
public:
    explicit COutDoorSpec(const CCsvRow& row);

    int GetSpecKind() const override { return kSpecOutdoor; }
    int GetAddressCount() const override { return m_addressCount; }
    QString GetText0() const override { return m_outputTexts[0]; }
    QString GetText1() const override { return m_outputTexts[1]; }
    QString GetText2() const override { return m_outputTexts[2]; }
    QString GetText3() const override { return m_outputTexts[3]; }
    QUOR_DEVICE_SPEC_AREA_OPERATIONS(m_areaFlags)

    int m_outdoorCode = 0;             // 8: capacity code of the model
    int m_coolingOnly = 0;             // 9: 1 for a model without heating
    int m_capacity = 0;                // 10: standard capacity number, first sort key
    int m_capacityUl = 0;              // 11: UL capacity number
    double m_values12[7] = {};         // 12-18
    int m_minIndoorCode = 0;           // 20: smallest indoor capacity code taken
    int m_maxIndoorCode = 0;           // 21: largest indoor capacity code taken
    int m_minIndoorCount = 0;          // 22: fewest indoor units
    int m_maxIndoorCount = 0;          // 23: most indoor units
    int m_minRequiredCapacity = 0;     // 24
    int m_value25 = 0;                 // 25
    int m_ratedValues[6] = {};         // 26-31: copied into the system totals
    int m_values32[6] = {};            // 32-37
    int m_value39 = 0;                 // 39
    int m_values41[3] = {};            // 41-43
    double m_values44[4] = {};         // 44-47
    double m_liquid1 = 0.0;            // 50
    double m_gas1 = 0.0;               // 51
    double m_liquid2 = 0.0;            // 53
    double m_gas2 = 0.0;               // 54
    double m_values59[9] = {};         // 59-67
    int m_addressCount = 0;            // 74
    int m_pipeSizeDisplay = 0;         // 75: 0 hides the pipe-size label
    QString m_texts76[3];              // 76-78
    QString m_outputTexts[4];          // 79-82: GetText0 ... GetText3
    int m_areaFlags[18] = {};          // 83-100, area table order
    double m_value19 = 0.0;            // 19
    double m_thirdDiameter = 0.0;      // 52
    double m_values68[4] = {};         // 68-71
    double m_dialogValue72 = 0.0;      // 72
    double m_dialogValue73 = 0.0;      // 73
    double m_values101[4] = {};        // 101-104
    QString m_text105;                 // 105
    int m_maxDistributionBranches = 0; // 106: largest distribution pipe under the unit
    int m_dlvFlag = 0;                 // 107: indoor units hang on branch boxes
    int m_chartIndex = 0;              // 108: position in the packaged-multi charts
    int m_value109 = 0;                // 109
    int m_freshAirIntake = 0;          // 110
    double m_liquid3 = 0.0;            // 55
    double m_gas3 = 0.0;               // 56
    double m_liquid4 = 0.0;            // 57
    double m_gas4 = 0.0;               // 58
    int m_value111 = 0;                // 111
    int m_secondSortKey = 0;           // 112: sorts descending
    int m_airToWaterHex = 0;           // 113: 1 alone or mixed, 3 only mixed
    int m_airToWaterBooster = 0;       // 114: likewise
    double m_values48[2] = {};         // 48-49
    double m_value38 = 0.0;            // 38
    double m_value40 = 0.0;            // 40
    QString m_text115;                 // 115
    int m_released = 0;                // 117: 1 released
    int m_value116 = 0;                // 116
    double m_values118[4] = {};        // 118-121
    int m_values122[3] = {};           // 122-124
    int m_quotationValue = 0;          // 125
    QString m_texts128[2];             // 128-129
    QString m_texts126[2];             // 126-127
    int m_replacementPipeCheck = 0;    // 130
    double m_values131[3] = {};        // 131-133
    int m_value134 = 0;                // 134
    double m_values135[2] = {};        // 135-136
};

#pragma once
#include <cstdint>
#include <vector>
#include "model/DeviceAttribute.h"

class CGroup;
class CRemoteController;

// Attribute of every indoor unit: Ref. text, control group, sequence number,
// placement, design conditions, water data, connection options and the
// capacities that its room requires.
class QUORENGINE_API CIndoorAttribute : public CDeviceAttribute {
    QUOR_DECLARE_SERIAL(CIndoorAttribute)
public:
    static constexpr UINT kSchema = 10;

    CIndoorAttribute();
    CIndoorAttribute(const CIndoorAttribute& other);
    CIndoorAttribute& operator=(const CIndoorAttribute& other);
    ~CIndoorAttribute() override;

    void Serialize(CArchive& ar) override;          // 2
    int IsOaProcessingUnit() const override;        // 6
    virtual CGroup* GetGroup() const;               // 10
    // The reader's bounds of the record's own quantities, which a save keeps too.
    void CheckQuantities(const CArchive& ar) const;

    // The room description: the text the diagram draws under the unit and
    // the reports list as its room.
    void GetDescription(QString& text) const { text = m_strRefText; }
    const QString& Description() const { return m_strRefText; }
    void SetDescription(const QString& text) { m_strRefText = text; }
    // The "Ref." text of the unit dialog.
    const QString& AreaName() const { return m_strAreaName; }
    void SetAreaName(const QString& text) { m_strAreaName = text; }
    int HasRemoteSensor() const { return m_bAccessory; }
    void SetRemoteSensor(int on) { m_bAccessory = on; }
    void SetGroupName(const QString& text) { m_strGroupName = text; }
    void SetGroup(CGroup* group) { m_pGroup = group; }
    int IsPlaced() const { return m_bPlaced; }
    void SetPlaced(int placed) { m_bPlaced = placed; }

    // The process-wide sequence counter (the project file's header carries it).
    // Counters a file may hold; counting on stops there.
    static constexpr int kLargestStoredSequence = 1000000000;
    static int NextSequenceNumber();
    static int GetSequenceCounter();
    static void SetSequenceCounter(int value);

    QString m_strRefText;                       // 1 the room description
    CGroup* m_pGroup = nullptr;                 // 2 not owned
    std::int32_t m_nSequence = 0;               // 3
    std::int32_t m_bPlaced = 0;                 // 4
    std::vector<CRemoteController*> m_remoteControllers; // 5 not owned, not stored
    QString m_strGroupName;                     // 6
    double m_dCoolingWaterFlow = -1.0;          // 7
    double m_dHeatingWaterFlow = -1.0;          // 8
    double m_dCoolingInletWater = -1.0;         // 9
    double m_dHeatingInletWater = -1.0;         // 10
    double m_dIndoorCoolingDryBulb = 27.0;      // 11
    double m_dIndoorCoolingWetBulb = 19.0;      // 12
    double m_dIndoorHeatingDryBulb = 20.0;      // 13
    double m_dOutdoorCoolingDryBulb = 35.0;     // 14
    double m_dOutdoorCoolingWetBulb = 24.0;     // 15
    double m_dOutdoorHeatingDryBulb = 7.0;      // 16
    double m_dOutdoorHeatingWetBulb = 6.0;      // 17
    QString m_strAreaName;                      // 18
    std::int32_t m_bAirVolumeControl = 0;       // 19 the damper flag of the reports
    std::int32_t m_bCN105 = 1;                  // 20 the KA-interface flag of the reports
    std::int32_t m_bCN2A = 1;                   // 21
    double m_dJointPipeLength = 0;              // 22
    std::int32_t m_nJointPipeBends = 0;         // 23
    double m_dRequiredCooling = 0;              // 24
    double m_dRequiredSensible = 0;             // 25
    std::int32_t m_bAccessory = 0;              // 26 remote sensor ("Use" in the dialog)

private:
    void CopyIndoorMembers(const CIndoorAttribute& o, bool withRoomData);
};

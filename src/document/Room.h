#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "framework/Object.h"

class CIndoorDevice;

// One room of the project: its loads, its indoor design condition and the
// indoor units chosen for it that are not placed in a system yet.
class QUORENGINE_API CRoom : public CObject {
    QUOR_DECLARE_SERIAL(CRoom)
public:
    static constexpr UINT kSchema = 1;

    CRoom();
    // Deletes every unit.
    ~CRoom() override;
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;
    void Serialize(CArchive& ar) override;
    // The reader's bounds of the room's loads and air, which a save keeps too.
    void CheckQuantities(const CArchive& ar) const;

    int GetUnitCount() const { return int(m_units.size()); }
    CIndoorDevice* GetUnit(int i) const;
    void AddIndoorUnit(std::unique_ptr<CIndoorDevice> unit);
    // Hands the unit over when it is one of the room's (null otherwise).
    std::unique_ptr<CIndoorDevice> DetachIndoorUnit(const CIndoorDevice* unit);
    // Deletes the unit when it is one of the room's; answers the count.
    int DeleteIndoorUnit(const CIndoorDevice* unit);
    // The n-th unit (from 0) whose model's UL flag text equals the flag
    // becomes current; -1 when there is none.
    void SetCurrentByUlFlag(int ulFlag, int n);
    // The one rule for a room's name, typed or read from a room file: 0 when
    // it may be used, else the message of the refusal (no name, or a name
    // another room has, ignoring case).
    static UINT NameRefusal(const QString& name, const QStringList& others);

    QString m_strName;
    double m_dCoolingTotal = 0;
    double m_dCoolingSensible = 0;
    double m_dHeating = 0;
    double m_dCoolingTotalBtu = 0;
    double m_dCoolingSensibleBtu = 0;
    double m_dHeatingBtu = 0;
    // The design defaults until a room is given its own: a room holds only
    // what its Single Input takes.
    double m_dCoolingDryBulb = 27.0;
    std::int32_t m_nCoolingHumidity = 47;
    double m_dCoolingWetBulb = 19.0;
    double m_dHeatingDryBulb = 20.0;
    std::vector<std::unique_ptr<CIndoorDevice>> m_units;
    int m_nCurrentUnit = -1; // not stored
};

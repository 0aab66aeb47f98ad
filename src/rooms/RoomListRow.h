#pragma once
#include <cstdint>
#include <vector>
#include <QString>
#include "EngineExport.h"

// One indoor unit of a room in the room-based input, written by the Single
// Input of a room.
struct CRoomListIndoorRow {
    QString m_strSeries;        // empty for the main line, else the record's series ("HVN", "GUHU", "TU")
    QString m_strType;
    QString m_strModel;
    double m_dCapacity[3] = {};     // cooling total, cooling sensible, heating, kW
    double m_dCapacityBtu[3] = {};  // the same in BTU/h
    QString m_strOutdoor;       // may be empty
    QString m_strGroup;
    QString m_strRef;
    // Room air: the air-on-coil conditions of an ordinary unit.
    // The design defaults until a room is given its own: a room holds only
    // what its Single Input takes.
    double m_dCoolingDryBulb = 27.0;
    std::int32_t m_nCoolingHumidity = 47;
    double m_dCoolingWetBulb = 19.0;
    double m_dHeatingDryBulb = 20.0;
    // Outdoor air: those of a fresh-air intake unit.
    double m_dOaCoolingDryBulb = 0;
    std::int32_t m_nOaCoolingHumidity = 0;
    double m_dOaCoolingWetBulb = 0;
    double m_dOaHeatingDryBulb = 0;
    std::int32_t m_nOaHeatingHumidity = 0;
    double m_dOaHeatingWetBulb = 0;
    bool m_bFreshAir = false;
};

// One room of the room-based input. The row owns its units: moving a row
// moves them with it.
struct QUORENGINE_API CRoomListRow {
    QString m_strName;
    double m_dLoad[3] = {};        // cooling total, cooling sensible, heating, kW
    double m_dRaised[3] = {};      // the loads times the safety factor, kW
    double m_dSelected[3] = {};    // the units' capacities summed, kW
    double m_dLoadBtu[3] = {};
    double m_dRaisedBtu[3] = {};
    double m_dSelectedBtu[3] = {};
    // The design defaults until a room is given its own: a room holds only
    // what its Single Input takes.
    double m_dCoolingDryBulb = 27.0;
    std::int32_t m_nCoolingHumidity = 47;
    double m_dCoolingWetBulb = 19.0;
    double m_dHeatingDryBulb = 20.0;
    bool m_bTotalsStale = true;
    std::vector<CRoomListIndoorRow> m_units;

    // The raised loads for a safety factor in per cent; with BTU/h as the
    // user's unit the BTU/h loads are raised and the kW ones converted back.
    void Raise(double safetyFactor, bool btuUnit);
    // Sums the units' capacities when the unit list changed, and clears the flag.
    void SumTotals();
};

using CRoomListRows = std::vector<CRoomListRow>;

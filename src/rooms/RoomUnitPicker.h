#pragma once
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "rooms/RoomListRow.h"

class CDeviceSpec;

// The rules of the Single Input of a room: the families and types it
// offers, the model entries with the number of units a demand needs, the
// room's remaining load, the selected and required texts and the ranges of
// the design conditions. Capacity units are numbered as CIndoorModelPicker
// numbers them.
class QUORENGINE_API CRoomUnitPicker {
public:
    // The design values in the order the range check visits them.
    enum Value : int {
        kRoomCoolingDryBulb = 0, kRoomCoolingHumidity, kRoomCoolingWetBulb, kRoomHeatingDryBulb,
        kOaCoolingDryBulb, kOaCoolingHumidity, kOaCoolingWetBulb, kOaHeatingDryBulb, kOaHeatingHumidity,
        kOaHeatingWetBulb, kValueCount
    };
    struct SRange {
        double min = 0;
        double max = 0;
        bool humidity = false;
    };

    // The types of a family (air-to-water units left out), a type again after a run of another.
    static QStringList TypeList(const QString& series);
    // "model" or "model * n" for each available, released model of the
    // type with a capacity of the basis, n = ceiling(demand / capacity)
    // (0 for a demand of 0); kcal/h demands are turned into kW first.
    static QStringList CountedEntries(const QString& series, const QString& typeName, double demand, int basis,
                                      int unit);
    // The model of an entry: its text up to the first blank or "*".
    static QString EntryModel(const QString& entry);
    // The count of an entry: the number after the separator and one more character; 1 without one.
    static int EntryCount(const QString& entry);
    // The load raised by the safety factor less what is selected, not below
    // 0, in the user's unit (BTU/h from the BTU/h fields).
    static double RemainingLoad(const CRoomListRow& row, int basis, int unit);
    static QString DemandText(double value, int unit);
    // "selected / required" of a basis; *isShort when the required value shown is larger.
    static QString SelectedRequiredText(const CRoomListRow& row, int basis, int unit, bool* isShort);
    static SRange Range(int value, bool fahrenheit);
    // True when no indoor model of the main line or of "TU" or "GUHU" is available.
    static bool HasNoAvailableUnitType();
    // A fresh-air intake type (item kind 20).
    static bool IsFreshAirType(const QString& typeName);
    // The largest number of units one entry may add.
    static constexpr int kMaxUnitsPerEntry = 16;
};

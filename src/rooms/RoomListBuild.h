#pragma once
#include <utility>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "framework/Types.h"
#include "rooms/RoomListRow.h"

class CIndoorDevice;
class CQuorProjectDoc;

// OK of the room list: the rows become the document's rooms, one "K"
// system per outdoor-unit name of the main line, one "HVN" system per name
// of the hybrid line, one "GUHU" or "TU" system per unit of another series,
// groups, and indoor units waiting in their systems' boxes or, without an
// outdoor unit, in their rooms. Every refusal comes before any change.
class QUORENGINE_API CRoomListBuild {
public:
    static constexpr int kMaxUnitsPerGroup = 16;
    // The room list that ends in this build, run on the document.
    static constexpr int kDialogId = 425;

    struct SNames {
        QStringList groups;
        std::vector<std::pair<QString, int>> kNames; // name, UL code
        QStringList hvnNames;
        // Outdoor-unit names (possibly empty) of units of the other series,
        // with their counts, in order of first appearance.
        std::vector<std::pair<QString, int>> packaged;
    };

    // The whole of OK: false after a refusal (its message shown), the rows unchanged.
    static bool Run(CQuorProjectDoc& doc, CRoomListRows& rows);
    // The checks of every unit: 0 or the first refusal's message id; model
    // names the unknown model.
    static UINT ValidateUnits(const CRoomListRows& rows, QString* model);
    // The names of the systems to make; false (UL message shown) when UL and
    // non-UL models would share a system in a UL area. The packaged units'
    // outdoor-unit names are made unique in the rows.
    static bool CollectSystemNames(CRoomListRows& rows, SNames* names);
    static void BuildProject(CQuorProjectDoc& doc, const CRoomListRows& rows, const SNames& names);
    // A new indoor unit of the row: the room name as its description, its
    // reference and, on request, its group text; its air conditions.
    static CIndoorDevice* CreateIndoorUnit(const QString& roomName, const CRoomListIndoorRow& unit, bool withGroup);

    // Units of a series other than the main and the hybrid line.
    static bool IsPackagedSeries(const QString& series);
    // The integer value of the model's UL flag text.
    static int UlValueOf(const QString& model, const QString& series);
};

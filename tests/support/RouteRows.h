#pragma once
// The rows the routes that build a project take: a line of the indoor-unit
// list, a room of the room list with its units, and a load list read by a
// selection of fixed correction factors. Shared by the routes' own tests and
// the tests of the projects they build.
#include <utility>
#include <vector>
#include <QByteArray>
#include <QString>

#include "rooms/AutoIndoorSelection.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorRow.h"
#include "rooms/RoomListRow.h"

namespace routerows {

// A line of the indoor-unit list: its model in its group, on its outdoor
// unit, under its centralized control.
inline CInitIndoorRow ListRow(const QString& model, const QString& outdoor, const QString& group,
                              const QString& control)
{
    CInitIndoorRow row = CIndoorListReader::MakeRow(model);
    row.m_strGroup = group;
    row.m_strOutdoor = outdoor;
    row.m_strControl = control;
    return row;
}

// A unit of a room of the room list, referenced "R", at 26 degrees.
inline CRoomListIndoorRow Unit(const char* model, const char* outdoor, const char* group, const char* series = "")
{
    CRoomListIndoorRow unit;
    unit.m_strModel = QString::fromLatin1(model);
    unit.m_strSeries = QString::fromLatin1(series);
    unit.m_strOutdoor = QString::fromLatin1(outdoor);
    unit.m_strGroup = QString::fromLatin1(group);
    unit.m_strRef = QStringLiteral("R");
    unit.m_dCoolingDryBulb = 26;
    return unit;
}

// A room of the room list with its cooling load and conditions.
inline CRoomListRow Room(const char* name, std::vector<CRoomListIndoorRow> units, double load = 5.0)
{
    CRoomListRow row;
    row.m_strName = QString::fromLatin1(name);
    row.m_dLoad[0] = load;
    row.m_dLoadBtu[0] = 1; // recomputed by the build
    row.m_dCoolingDryBulb = 27;
    row.m_nCoolingHumidity = 47;
    row.m_units = std::move(units);
    return row;
}

inline const char kLoadListHeader[] =
    "Air On Coil (Entering) DB Temp.,Air On Coil (Entering) WB Temp.,Ambient Temp.,Pipe Length,Required Model-Type,"
    "Required Total Capacity,Required Sensible Capacity,Group,Outdoor,Description,Room Name,Centralized Control\r\n";

inline QByteArray LoadList(const char* rows)
{
    return QByteArray(kLoadListHeader) + rows;
}

// The load list read for a selection whose correction factors are one (the
// fresh-air factor too, unless given) and whose sensible heat factor is one
// half, so that what is selected follows from the records alone.
inline CAutoIndoorSelection FixedLoadSelection(const QByteArray& bytes, int ratio = 0, const char* series = "K")
{
    CAutoIndoorSelection s(QString(), QString::fromLatin1(series), ratio);
    s.m_library.tempFactorCool = [](const QString&, double, double) { return 1.0; };
    s.m_library.allfreshFactorCool = [](double, double) { return 1.0; };
    s.m_library.pipeFactorCool = [](const QString&, double, double) { return 1.0; };
    s.m_library.calculateShf = [](double, double, double, double, double) { return 0.5; };
    s.LoadSelectionBytes(bytes);
    return s;
}

} // namespace routerows

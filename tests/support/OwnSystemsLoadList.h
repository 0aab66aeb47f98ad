#pragma once
#include <QByteArray>
#include <QString>

// A load list whose every row names its own outdoor system, 50 rows to a
// control system (as many as one takes). Shared by the tests and the
// benchmarks of large lists.
inline QByteArray OwnSystemsLoadList(int rows)
{
    QByteArray list = "Air On Coil (Entering) DB Temp.,Air On Coil (Entering) WB Temp.,Ambient Temp.,Pipe Length,"
                      "Required Model-Type,Required Total Capacity,Required Sensible Capacity,Group,Outdoor,"
                      "Description,Room Name,Centralized Control\r\n";
    for (int r = 0; r < rows; ++r)
        list += QStringLiteral("27,19,35,10,Ducted DKT-N,2.8,1.4,,S%1,D%1,R%1,CC%2\r\n").arg(r).arg(r / 50).toLatin1();
    return list;
}

#pragma once
#include <QPoint>
#include "EngineExport.h"

// The time of day in milliseconds that throttles the sheet's automatic
// scrolling while a model is dragged over its edges, and the record of the
// last such scroll (one per process). Tests put a clock of their own in.
class QUORENGINE_API CSheetClock {
public:
    virtual ~CSheetClock() = default;
    virtual qint64 TimeOfDayMs() const;

    static const CSheetClock& Current();
    // Null restores the system clock; the caller keeps the clock alive.
    static void SetForTests(const CSheetClock* clock);

    // The last automatic scroll: its time and point; time -1 when none.
    static qint64 s_lastScrollTime;
    static QPoint s_lastScrollPoint;
};

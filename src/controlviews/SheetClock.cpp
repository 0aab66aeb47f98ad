/*
 * Supplies the replacement clock if one is set, otherwise a system clock created on first use.
 */
#include "controlviews/SheetClock.h"
#include <QTime>

qint64 CSheetClock::s_lastScrollTime = -1;
QPoint CSheetClock::s_lastScrollPoint;

namespace {
const CSheetClock* g_clock = nullptr;
}

// Starts again from 0 at midnight, so a later reading can be smaller.
qint64 CSheetClock::TimeOfDayMs() const
{
    return QTime::currentTime().msecsSinceStartOfDay();
}

const CSheetClock& CSheetClock::Current()
{
    static const CSheetClock system;
    return g_clock ? *g_clock : system;
}

void CSheetClock::SetForTests(const CSheetClock* clock)
{
    g_clock = clock;
}

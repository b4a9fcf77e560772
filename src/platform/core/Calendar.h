#pragma once
// The device's local calendar date behind a replaceable clock. Game code asks Calendar::Today() and never
// reads the wall clock itself; tests fix the date and move it by days. Every new engine starts on the
// system clock with no days moved.
//
//   Calendar::SetToday(*Date::FromYmd(2026, 3, 29));
//   Calendar::MoveDays(1);              // now 2026-03-30
#include <functional>

#include "platform/core/Date.h"

namespace platform {

class Calendar {
  public:
    using Clock = std::function<Date()>;

    // The clock's date plus the days moved.
    static Date Today();
    // An empty clock is the system clock.
    static void SetClock(Clock clock);
    // A fixed clock on that date; the days moved so far are dropped.
    static void SetToday(Date date);
    // Moves Today() by whole days (negative: back), whatever the clock.
    static void MoveDays(int days);
    // The local date of the machine's wall clock.
    static Date SystemToday();
};

}  // namespace platform

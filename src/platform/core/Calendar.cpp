/*
 * Computes today's date from one process-wide state: the clock, or the system date when none is
 * set, plus a day offset kept apart from it. SetClock keeps the offset while SetToday clears it,
 * so MoveDays has to follow SetToday to count.
 */
#include "platform/core/Calendar.h"

#include <ctime>

#include "platform/core/ClassState.h"

namespace platform {

namespace {

struct CalendarState {
    Calendar::Clock clock;
    std::int64_t daysMoved = 0;
};

CalendarState& State() {
    static CalendarState state;
    return state;
}

const int kResetWithEngine = ClassState::OnReset([] { State() = CalendarState(); });

}  // namespace

Date Calendar::Today() {
    const CalendarState& state = State();
    const Date base = state.clock ? state.clock() : SystemToday();
    return state.daysMoved == 0 ? base : base.AddDays(state.daysMoved);
}

void Calendar::SetClock(Clock clock) {
    State().clock = std::move(clock);
}

void Calendar::SetToday(Date date) {
    State().clock = [date] { return date; };
    State().daysMoved = 0;
}

void Calendar::MoveDays(int days) {
    State().daysMoved += days;
}

Date Calendar::SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return Date();
    // tm counts years from 1900 and months from 0, so March 2026 arrives as 126 and 2.
    return Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(Date());
}

}  // namespace platform

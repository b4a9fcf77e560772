/*
 * Checks the date type and the shared notion of today. The date tests compare day counts, ISO text
 * and the looser culture texts with fixed examples, building their expected dates through D. The
 * calendar test works on static state: within one engine's lifetime it sets a day, moves it and
 * swaps in a clock, then starts a second engine to see that none of this is carried over.
 */
#include "platform/core/Calendar.h"

#include <gtest/gtest.h>

#include "platform/core/Date.h"
#include "platform/core/Engine.h"

namespace {

using platform::Calendar;
using platform::Date;

// Meant for dates that exist, since value() has nothing to give when FromYmd refuses.
Date D(int y, int m, int d) {
    return Date::FromYmd(y, m, d).value();
}

TEST(Date, RefusesDatesThatDoNotExist) {
    EXPECT_FALSE(Date::FromYmd(2026, 2, 29));
    EXPECT_TRUE(Date::FromYmd(2028, 2, 29));
    EXPECT_FALSE(Date::FromYmd(2026, 13, 1));
    EXPECT_FALSE(Date::FromYmd(2026, 4, 31));
    EXPECT_FALSE(Date::FromYmd(2026, 0, 10));
    EXPECT_FALSE(Date::FromYmd(0, 1, 1));
    EXPECT_FALSE(Date::FromYmd(2026, 1, -1));
}

TEST(Date, CountsCalendarDaysAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(D(2026, 3, 30).DaysSince(D(2026, 3, 29)), 1);  // a daylight-saving Sunday is still one day
    EXPECT_EQ(D(2027, 1, 1).DaysSince(D(2026, 12, 31)), 1);
    // The span crosses 29 February 2028, so it is 2 days; the same dates in 2026 are 1 day apart.
    EXPECT_EQ(D(2028, 3, 1).DaysSince(D(2028, 2, 28)), 2);
    EXPECT_EQ(D(2026, 1, 1).DaysSince(D(2026, 1, 8)), -7);
    EXPECT_EQ(D(2026, 12, 31).AddDays(1), D(2027, 1, 1));
    EXPECT_EQ(D(2028, 2, 28).AddDays(1), D(2028, 2, 29));
    EXPECT_EQ(D(2026, 1, 1).AddDays(-1), D(2025, 12, 31));
    EXPECT_EQ(Date().ToIsoString(), "1970-01-01");
    EXPECT_LT(D(2026, 1, 31), D(2026, 2, 1));
}

TEST(Date, IsoTextRoundTripsAndRefusesAnythingElse) {
    EXPECT_EQ(D(2026, 3, 7).ToIsoString(), "2026-03-07");
    EXPECT_EQ(Date::ParseIso("2026-03-07"), D(2026, 3, 7));
    for (const char* bad : {"", "2026-3-7", "2026-02-30", "2026/03/07", " 2026-03-07", "2026-03-07 ",
                            "20260307", "2026-03-0x", "12/24/2026 12:00:00 AM"})
        EXPECT_FALSE(Date::ParseIso(bad)) << bad;
}

TEST(Date, ReadsTheCultureTextsOfOldSaves) {
    struct Case {
        const char* text;
        std::optional<Date> expected;
    };
    // The first number is the month unless it cannot be one: 3/7 is 7 March, while 24/12 falls
    // back to day first. A two-digit year is refused rather than guessed.
    const Case cases[] = {
        {"12/24/2026 12:00:00 AM", D(2026, 12, 24)},  // en-US
        {"3/7/2026 12:00:00 AM", D(2026, 3, 7)},
        {"24.12.2026 00:00:00", D(2026, 12, 24)},  // de-DE
        {"24/12/2026 00:00:00", D(2026, 12, 24)},  // en-GB, when the first number cannot be a month
        {"2026/12/24 0:00:00", D(2026, 12, 24)},   // ja-JP
        {"2026-12-24 00:00:00", D(2026, 12, 24)},
        {"12/24/2026", D(2026, 12, 24)},
        {"02/30/2026 12:00:00 AM", std::nullopt},
        {"12/24/26 12:00:00 AM", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
        {"1/2/3/2026", std::nullopt},
        {"99999/1/1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Date::ParseCultureText(c.text), c.expected) << c.text;
}

TEST(Calendar, FixedDateMovesByDaysAndResetsWithTheEngine) {
    {
        platform::Engine engine;
        Calendar::SetToday(D(2026, 12, 31));
        EXPECT_EQ(Calendar::Today(), D(2026, 12, 31));
        Calendar::MoveDays(1);
        EXPECT_EQ(Calendar::Today(), D(2027, 1, 1));
        Calendar::MoveDays(-3);
        EXPECT_EQ(Calendar::Today(), D(2026, 12, 29));
        Calendar::SetToday(D(2026, 6, 1));  // drops the days moved
        EXPECT_EQ(Calendar::Today(), D(2026, 6, 1));
        int calls = 0;
        Calendar::SetClock([&] {
            ++calls;
            return D(2030, 1, 1);
        });
        EXPECT_EQ(Calendar::Today(), D(2030, 1, 1));
        // Setting the clock and asking for today once cost a single call in all.
        EXPECT_EQ(calls, 1);
        // Leaves a replaced clock and two moved days behind, so the next engine has something to
        // drop. The clock captures a local of this block and must not be asked after it.
        Calendar::MoveDays(2);
    }
    platform::Engine next;
    // A new engine reads the system clock again, with nothing moved.
    const Date system = Calendar::SystemToday();
    // Read after the system date, so a midnight in between gives 1; the other order could give -1.
    const Date today = Calendar::Today();
    EXPECT_LE(today.DaysSince(system), 1);  // midnight may pass between the two reads
    EXPECT_GE(today.DaysSince(system), 0);
    EXPECT_GT(system.year(), 2000);
}

}  // namespace

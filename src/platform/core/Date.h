#pragma once
// A calendar date (year, month, day) with no time of day and no time zone: what "today" means to a player.
// Whole-day differences count calendar days, so a daylight-saving day (23 or 25 hours) is still one day.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Date {
  public:
    constexpr Date() = default;  // 1970-01-01
    // nullopt unless the date exists (2026-02-29 does not); years 1 to 9999.
    static std::optional<Date> FromYmd(int year, int month, int day);
    static Date FromDaysSinceEpoch(std::int64_t days);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }

    std::int64_t DaysSinceEpoch() const;
    Date AddDays(std::int64_t days) const;
    // Calendar days from earlier to this date (negative when earlier is later).
    std::int64_t DaysSince(Date earlier) const { return DaysSinceEpoch() - earlier.DaysSinceEpoch(); }

    // "YYYY-MM-DD", the same on every device whatever its language or region.
    std::string ToIsoString() const;
    // Exactly "YYYY-MM-DD" of an existing date; anything else is nullopt.
    static std::optional<Date> ParseIso(std::string_view text);
    // The general date-and-time text common device cultures write ("12/24/2026 12:00:00 AM",
    // "24.12.2026 00:00:00", "24/12/2026 00:00:00", "2026/12/24 0:00:00"): the date part is read, the
    // time ignored. Slashed month/day/year is assumed unless the first number cannot be a month.
    static std::optional<Date> ParseCultureText(std::string_view text);

    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date& a, const Date& b) {
        return a.DaysSinceEpoch() <=> b.DaysSinceEpoch();
    }

  private:
    constexpr Date(int year, int month, int day) : year_(year), month_(month), day_(day) {}
    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
};

}  // namespace platform

/*
 * Converts between calendar dates, day counts from 1970-01-01 and text. Arithmetic and ordering go
 * through the day count, which leaves month lengths and leap years to std::chrono. Both parsers
 * end in FromYmd, so a well-formed text naming an impossible date gives nullopt;
 * FromDaysSinceEpoch builds its date without that range check.
 */
#include "platform/core/Date.h"

#include <fmt/format.h>

#include <cctype>
#include <chrono>
#include <vector>

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits "12/24/2026" into its numbers when every part is 1 to 4 digits and the separators are all `sep`.
std::optional<std::vector<int>> Numbers(std::string_view text, char sep) {
    std::vector<int> parts;
    std::size_t i = 0;
    while (true) {
        std::size_t start = i;
        int value = 0;
        while (i < text.size() && IsDigit(text[i]) && i - start < 4) value = value * 10 + (text[i++] - '0');
        // Fails on an empty part, as in "12//2026", and on a fifth digit, which the loop above
        // leaves unread.
        if (i == start || (i < text.size() && IsDigit(text[i]))) return std::nullopt;
        parts.push_back(value);
        if (i == text.size()) break;
        if (text[i] != sep) return std::nullopt;
        ++i;
    }
    return parts;
}

}  // namespace

std::optional<Date> Date::FromYmd(int year, int month, int day) {
    // Checked before the chrono types are built, since their month and day hold only small values
    // and a larger number might not survive the conversion; ok() then rejects days the month
    // lacks, such as 31 April.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    if (!ymd.ok()) return std::nullopt;
    return Date(year, month, day);
}

Date Date::FromDaysSinceEpoch(std::int64_t days) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days(std::chrono::days(days))};
    return Date(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())));
}

std::int64_t Date::DaysSinceEpoch() const {
    const std::chrono::year_month_day ymd{std::chrono::year(year_),
                                          std::chrono::month(static_cast<unsigned>(month_)),
                                          std::chrono::day(static_cast<unsigned>(day_))};
    return std::chrono::sys_days(ymd).time_since_epoch().count();
}

Date Date::AddDays(std::int64_t days) const {
    return FromDaysSinceEpoch(DaysSinceEpoch() + days);
}

std::string Date::ToIsoString() const {
    return fmt::format("{:04}-{:02}-{:02}", year_, month_, day_);
}

std::optional<Date> Date::ParseIso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(text[i])) return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    return FromYmd(number(0, 4), number(5, 2), number(8, 2));
}

std::optional<Date> Date::ParseCultureText(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    // With no space or T, find_first_of gives npos and the whole text is the date part.
    const std::string_view datePart = text.substr(0, text.find_first_of(" T"));
    for (char sep : {'/', '.', '-'}) {
        const auto parts = Numbers(datePart, sep);
        // Numbers fails at the first foreign separator, so the next one is tried.
        if (!parts || parts->size() != 3) continue;
        const int a = (*parts)[0], b = (*parts)[1], c = (*parts)[2];
        if (a >= 1000) return FromYmd(a, b, c);  // year first
        if (c < 1000) return std::nullopt;       // two-digit years are too ambiguous to trust
        // "04/05/2026" is 5 April here, while "24/12/2026" falls through to 24 December and
        // "04.05.2026" to 4 May.
        if (sep == '/' && a <= 12) return FromYmd(c, a, b);
        return FromYmd(c, b, a);  // day first
    }
    return std::nullopt;
}

}  // namespace platform

/*
 * Converts dates to and from fixed-width text and reads today from the system clock. Parse checks
 * the layout, then the digits, then the ranges.
 */
#include "engine/core/Calendar.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
bool IsLeap(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::optional<int> Digits(std::string_view text) {
    // Parse passes at most four digits, so the value cannot overflow.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

std::string Date::Format() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
    return text;
}

std::optional<Date> Date::Parse(std::string_view text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    const auto day = Digits(text.substr(0, 2));
    const auto month = Digits(text.substr(3, 2));
    const auto year = Digits(text.substr(6, 4));
    // The month is checked before DaysInMonth uses it. "29-02-2023" fails, as 29 exceeds 28.
    if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    return Date{*year, *month, *day};
}

Date Calendar::Today() const {
    if (pinned_)
        return *pinned_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine

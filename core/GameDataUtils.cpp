/*
 * Turns the local clock into day strings and tick counts, and reads integers out of table text.
 * Day strings are built and parsed with the same eight-character layout, and parsing relies on the
 * strict reader TryReadInt, which ReadInt wraps with a fallback of 0.
 */
#include "core/GameDataUtils.h"

#include <charconv>
#include <cstdio>

using namespace std::chrono;

std::string GameDataUtils::dayString(TimeHelper::LocalTime time) {
    year_month_day ymd{floor<days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

std::string GameDataUtils::getCurDayString() { return dayString(TimeHelper::GetCurrentTime()); }

std::optional<TimeHelper::LocalTime> GameDataUtils::parseDayString(std::string_view day) {
    int y = 0, m = 0, d = 0;
    if (day.size() != 8 || !TryReadInt(day.substr(0, 4), y) || !TryReadInt(day.substr(4, 2), m) ||
        !TryReadInt(day.substr(6, 2), d))
        return std::nullopt;
    year_month_day ymd{year(y), month(static_cast<unsigned>(m)), std::chrono::day(static_cast<unsigned>(d))};
    // Numbers alone do not make a date: "20240230" gets this far and is turned down here, since
    // February has no day 30.
    if (!ymd.ok()) return std::nullopt;
    return TimeHelper::LocalTime(local_days(ymd).time_since_epoch());
}

std::int64_t GameDataUtils::getCurTicks() {
    auto sinceEpoch = TimeHelper::GetCurrentTime().time_since_epoch();
    // Counts from local time, so one second past local midnight of 1 January 1970 gives
    // 621355968010000000.
    return TicksAt1970 + duration_cast<duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(sinceEpoch).count();
}

double GameDataUtils::getCurDayTotalSeconds() {
    return static_cast<double>(getCurTicks()) / static_cast<double>(TicksPerSecond);
}

bool GameDataUtils::TryReadInt(std::string_view cell, int& out) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!cell.empty() && isSpace(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && isSpace(cell.back())) cell.remove_suffix(1);
    // from_chars takes no leading plus, so "+5" is cut to "5"; "+-5" keeps its plus and fails
    // below.
    if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-') cell.remove_prefix(1);
    if (cell.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Rejects trailing characters such as "12a" and values beyond int; out keeps its old value on
    // failure.
    if (ec != std::errc() || end != cell.data() + cell.size()) return false;
    out = value;
    return true;
}

int GameDataUtils::ReadInt(std::string_view cell) {
    int value = 0;
    return TryReadInt(cell, value) ? value : 0;
}

int GameDataUtils::ReadInt(const std::string* cell) { return cell ? ReadInt(std::string_view(*cell)) : 0; }

/*
 * Turns the device clock into the two forms the game stores: an eight-digit local day and a count
 * of local ticks. Day strings go out through dayString and come back through parseDayString, which
 * yields nothing for text that is not a real date. Tick values pass through one clamping helper,
 * so they stay within the range of a save. The cell readers share one strict parser, and the
 * lenient ones turn its failure into 0.
 */
#include "core/GameDataUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/Runtime.h"
#include "engine/time/WallClock.h"

using namespace std::chrono;

namespace {

// One microsecond is 10 ticks. At microsecond 0 with an offset of 3600 s the result is TicksAt1970
// + 36,000,000,000.
std::int64_t ticksOfLocal(std::int64_t microsSince1970, long utcOffsetSeconds) {
    // Wide arithmetic, then clamped: a device clock anywhere maps into the ticks a save can hold.
    const __int128 ticks = static_cast<__int128>(GameDataUtils::TicksAt1970) +
                           (static_cast<__int128>(microsSince1970) + static_cast<__int128>(utcOffsetSeconds) * 1000000) *
                               (GameDataUtils::TicksPerSecond / 1000000);
    return static_cast<std::int64_t>(std::clamp<__int128>(ticks, 0, GameDataUtils::MaxTicks));
}

} // namespace

std::string GameDataUtils::dayString(TimeHelper::LocalTime time) {
    // floor rounds toward the earlier day, so times before 1970 also get their own date; a plain
    // cast would round them up.
    year_month_day ymd{floor<days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

std::string GameDataUtils::getCurDayString() { return dayString(TimeHelper::GetCurrentTime()); }

std::optional<TimeHelper::LocalTime> GameDataUtils::parseDayString(std::string_view day) {
    int y = 0, m = 0, d = 0;
    // The length test must come first: substr throws when its start lies past the end.
    if (day.size() != 8 || !TryReadInt(day.substr(0, 4), y) || !TryReadInt(day.substr(4, 2), m) ||
        !TryReadInt(day.substr(6, 2), d))
        return std::nullopt;
    year_month_day ymd{year(y), month(static_cast<unsigned>(m)), std::chrono::day(static_cast<unsigned>(d))};
    // Rejects dates that parse but do not exist, such as "20230230".
    if (!ymd.ok()) return std::nullopt;
    // A local time counts nanoseconds: a day outside about 1678 to 2262 has none, and converting it would overflow.
    constexpr auto kLimit = duration_cast<days>(TimeHelper::Duration::max()).count() - 1;
    const auto since1970 = local_days(ymd).time_since_epoch().count();
    if (since1970 > kLimit || since1970 < -kLimit) return std::nullopt;
    return TimeHelper::LocalTime(local_days(ymd).time_since_epoch());
}

std::int64_t GameDataUtils::getCurTicks() {
    const std::int64_t micros = engine::Runtime::get().clock().nowMicros().time_since_epoch().count();
    // The zone's offset at that instant, asked of the C library with whole seconds: no nanosecond count to overflow.
    const std::time_t seconds = static_cast<std::time_t>(std::clamp<std::int64_t>(
        micros / 1000000, -(MaxTicks / TicksPerSecond), MaxTicks / TicksPerSecond));
    // If the C library cannot convert the instant, the offset is 0 and the ticks are those of UTC.
    std::tm tm{};
    const long offset = localtime_r(&seconds, &tm) ? tm.tm_gmtoff : 0;
    return ticksOfLocal(micros, offset);
}

// Counts from year 1, not from midnight, so it suits differences between two moments.
double GameDataUtils::getCurDayTotalSeconds() {
    return static_cast<double>(getCurTicks()) / static_cast<double>(TicksPerSecond);
}

// On failure `out` keeps its old value.
bool GameDataUtils::TryReadInt(std::string_view cell, int& out) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!cell.empty() && isSpace(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && isSpace(cell.back())) cell.remove_suffix(1);
    // from_chars takes no leading plus. "+5" loses its sign here, while "+-5" keeps it and fails
    // below.
    if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-') cell.remove_prefix(1);
    if (cell.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be consumed: "12a" stops at the "a" and fails, as does a number too big
    // for int.
    if (ec != std::errc() || end != cell.data() + cell.size()) return false;
    out = value;
    return true;
}

// A result of 0 can mean a real zero or a bad cell; callers that must tell them apart use
// TryReadInt.
int GameDataUtils::ReadInt(std::string_view cell) {
    int value = 0;
    return TryReadInt(cell, value) ? value : 0;
}

int GameDataUtils::ReadInt(const std::string* cell) { return cell ? ReadInt(std::string_view(*cell)) : 0; }

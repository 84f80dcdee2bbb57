/*
 * Converts moments between a microsecond system-clock time and a signed 64-bit number of ticks
 * whose top two bits give the time's kind. Writing passes from ticksOf to toBinary, which marks
 * every value as local. Reading passes from parseStoredTime to fromBinary, which picks its path by
 * kind.
 */
#include "game/services/StoredTime.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace Tolvo {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// 0001-01-01 to 1970-01-01 in ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr uint64_t kLocalBit = 1ULL << 63;
constexpr uint64_t kUtcBit = 1ULL << 62;
constexpr uint64_t kTicksMask = kUtcBit - 1;
// The tick range's end (bit 62): local times just after year 1 wrap below it.
constexpr int64_t kTicksCeiling = static_cast<int64_t>(kUtcBit);
constexpr int64_t kTicksPerDay = 864'000'000'000;

int64_t ticksOf(DateTime t) {
    return std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count() + kUnixEpochTicks;
}

// `ticks` lies below 2^62: in microseconds it never overflows.
DateTime fromTicks(int64_t ticks) {
    return DateTime(std::chrono::duration_cast<DateTime::duration>(Ticks(ticks - kUnixEpochTicks)));
}

// Wall-clock ticks of no kind, read in the local time zone.
DateTime fromLocalWallClock(int64_t ticks) {
    using namespace std::chrono;
    DateTime asUtc = fromTicks(ticks);
    // mktime works in whole seconds, so the fraction is set aside and added back; floor keeps it
    // non-negative before 1970 (-0.5 s splits into -1 and +0.5).
    auto whole = floor<seconds>(asUtc.time_since_epoch());
    auto rest = asUtc.time_since_epoch() - duration_cast<DateTime::duration>(whole);
    std::time_t t = whole.count();
    std::tm parts{};
    gmtime_r(&t, &parts);
    // Lets mktime work out whether daylight saving applied on that date.
    parts.tm_isdst = -1;
    std::time_t local = mktime(&parts);
    return DateTime(duration_cast<DateTime::duration>(seconds(local)) + rest);
}

}  // namespace

DateTime nowTime() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

int64_t toBinary(DateTime t) {
    int64_t ticks = ticksOf(t);
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalBit);
}

DateTime fromBinary(int64_t binary) {
    auto bits = static_cast<uint64_t>(binary);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalBit) {
        // A count in the last day below 2^62 is a negative one that toBinary wrapped: an hour
        // before year 1 is stored as 2^62 - 36,000,000,000.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        return fromTicks(ticks);
    }
    if (bits & kUtcBit) return fromTicks(ticks);
    return fromLocalWallClock(ticks);
}

std::optional<DateTime> parseStoredTime(std::string_view text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return fromBinary(v);
}

int wholeDaysBetween(DateTime from, DateTime to) {
    using Days = std::chrono::duration<double, std::ratio<86400>>;
    // floor rounds towards the past where a plain cast would not: 36 hours give 1, but -1 hour
    // gives -1, not 0.
    return static_cast<int>(std::floor(std::chrono::duration_cast<Days>(to - from).count()));
}

}  // namespace Tolvo

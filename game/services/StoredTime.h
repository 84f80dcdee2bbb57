#pragma once
// Stored timestamps: a moment written as the decimal text of a signed 64-bit number, the
// 100-nanosecond ticks since 0001-01-01 00:00 with the time's kind in the two top bits. The
// template library writes local times, which are turned into universal time first and carry
// bit 63 (so their text is negative); universal times carry bit 62; a time of no kind (both
// bits clear) is read as the local wall-clock time it names.
//
//   2024-01-01 00:00 UTC, written as a local time  ->  "-8584975396854775808"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tolvo {

// Microseconds hold every tick count of the format (years 1 to 9999) without overflow.
using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// 1970-01-01 00:00, the default of "never".
inline constexpr DateTime kEpoch{};
// The current moment.
DateTime nowTime();

// The binary form of `t` as a local time.
int64_t toBinary(DateTime t);
DateTime fromBinary(int64_t binary);
// Nothing when `text` is not a 64-bit decimal number.
std::optional<DateTime> parseStoredTime(std::string_view text);

// Whole days from `from` to `to` (rounded down; negative when `to` is earlier).
int wholeDaysBetween(DateTime from, DateTime to);

}  // namespace Tolvo

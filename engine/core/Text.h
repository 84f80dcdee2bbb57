#pragma once
// Text helpers: building log lines and display texts (the toolchain has no std::format).

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace nitro {

// Shortest decimal text that reads back as the same float: 37.9f gives "37.9", 2.0f gives "2".
std::string toText(float v);
std::string toText(double v);
inline std::string toText(bool v) { return v ? "True" : "False"; }
inline std::string toText(std::string_view s) { return std::string(s); }
inline std::string toText(const char* s) { return s; }
inline std::string toText(const std::string& s) { return s; }
inline std::string toText(char c) { return std::string(1, c); }
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) std::string
    toText(T v) {
    return std::to_string(v);
}
template <class T>
requires std::is_enum_v<T> std::string toText(T v) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(v));
}

// Concatenates the text forms of all arguments.
template <class... Args>
std::string str(const Args&... args) {
    std::string out;
    ((out += toText(args)), ...);
    return out;
}

// Left-pads `s` with `fill` to at least `width` characters; never shortens it.
std::string padLeft(std::string_view s, size_t width, char fill = '0');

// The text with every byte a terminal could act on written as \xNN: control characters
// (C0, DEL, and C1 as UTF-8) and bytes that are not well-formed UTF-8. Printable text,
// including other UTF-8, stays as it is.
std::string printable(std::string_view s);
// The same, appended to `out`.
void appendPrintable(std::string& out, std::string_view s);

bool contains(std::string_view haystack, std::string_view needle);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
std::string_view trim(std::string_view s);

// Decimal parse of a whole 32-bit integer (optional leading '-'); nothing else is accepted.
std::optional<int> parseInt(std::string_view s);
std::optional<double> parseNumber(std::string_view s);

}  // namespace nitro

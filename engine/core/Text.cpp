/*
 * Converts numbers to and from text and makes strings fit to print. Both float overloads of toText
 * go through one template, which picks std::to_chars or a search with snprintf depending on the
 * standard library. The parsers take a whole string or give nullopt, so a caller never gets the
 * value of a mere prefix. printable wraps appendPrintable, which relies on utf8Length to decide
 * which bytes above 0x7F may pass.
 */
#include "core/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <version>

namespace nitro {

namespace {

// The shortest text that reads back as the same number.
template <class T>
std::string shortest(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
#else
    // A standard library without floating-point to_chars (the browser build's): the fewest
    // significant digits that read back exactly.
    constexpr int kMost = std::numeric_limits<T>::max_digits10;
    // For 37.9f the tries are "4e+01", "38" and "37.9", and the third reads back equal.
    // max_digits10 digits are enough for any finite value, so the loop ends there at the latest.
    for (int digits = 1;; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        T back = 0;
        if constexpr (std::is_same_v<T, float>)
            back = std::strtof(buf, nullptr);
        else
            back = std::strtod(buf, nullptr);
        if (back == v || digits >= kMost) return buf;
    }
#endif
}

}  // namespace

std::string toText(float v) { return shortest(v); }
std::string toText(double v) { return shortest(v); }

std::string padLeft(std::string_view s, size_t width, char fill) {
    std::string out;
    // The test also guards the subtraction, which would wrap for a longer string.
    if (s.size() < width) out.assign(width - s.size(), fill);
    out += s;
    return out;
}

namespace {
// Length of the well-formed UTF-8 sequence at s[i] (2 to 4), or 0.
size_t utf8Length(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // Stray continuation bytes (0x80 to 0xBF) and the leads 0xC0 and 0xC1, which could only start
    // overlong forms, give 0.
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char d = byte(i + 1);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d > 0x8F))
        return 0;                         // overlong, a surrogate, or past U+10FFFF
    if (c == 0xC2 && d < 0xA0) return 0;  // C1 control characters
    return n;
}
}  // namespace

std::string printable(std::string_view s) {
    std::string out;
    appendPrintable(out, s);
    return out;
}

void appendPrintable(std::string& out, std::string_view s) {
    auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F; };
    size_t i = 0;
    while (i < s.size() && plain(static_cast<unsigned char>(s[i]))) ++i;
    out.append(s.substr(0, i));  // the common case is all of it
    static const char* kHex = "0123456789abcdef";
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (plain(c)) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t n = c >= 0x80 ? utf8Length(s, i) : 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            // Only one byte is escaped before trying again, so a valid sequence right after a
            // broken one is kept. Byte 0x1B comes out as \x1b.
            ++i;
        }
    }
}

bool contains(std::string_view h, std::string_view n) {
    return h.find(n) != std::string_view::npos;
}
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(std::string_view s, std::string_view suf) {
    // The size check must come first: otherwise the difference wraps and substr throws.
    return s.size() >= suf.size() && s.substr(s.size() - suf.size()) == suf;
}

std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return s.substr(b, e - b);
}

std::optional<int> parseInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    // "12x" stops early, "+5" has no match and "2147483648" is out of range; each gives nullopt.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    std::string tmp(s);
    char* end = nullptr;
    double v = std::strtod(tmp.c_str(), &end);
    if (end != tmp.c_str() + tmp.size()) return std::nullopt;
    // strtod also reads "inf" and "nan", and turns "1e999" into infinity.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace nitro

#pragma once
// Programmer errors go through one handler. The default prints the failure and aborts; tests
// may install a handler that throws instead.

#include <functional>
#include <string_view>

namespace nitro {

using AssertHandler = std::function<void(std::string_view message, const char* file, int line)>;

void setAssertHandler(AssertHandler handler);  // empty restores the default
[[noreturn]] void assertFailed(std::string_view message, const char* file, int line);

}  // namespace nitro

#define NITRO_ASSERT(cond, msg)                                        \
    do {                                                               \
        if (!(cond)) ::nitro::assertFailed((msg), __FILE__, __LINE__); \
    } while (0)

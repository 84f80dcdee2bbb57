/*
 * Holds one process-wide handler that sees a failure first; if it is empty or returns, the failure
 * is logged and the process aborts.
 */
#include "core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Log.h"

namespace nitro {

namespace {
// A function-local static is built on first use, so other static initialisers can use it.
AssertHandler& handler() {
    static AssertHandler h;
    return h;
}
}  // namespace

void setAssertHandler(AssertHandler h) { handler() = std::move(h); }

void assertFailed(std::string_view message, const char* file, int line) {
    if (handler()) handler()(message, file, line);
    std::string text = "assertion failed: " + std::string(message) + " (" + file + ":" +
                       std::to_string(line) + ")";
    Log::error(text);
    std::abort();
}

}  // namespace nitro

// Fuzzes the automation-script parser, and the escaping its error messages get on their way
// to the log. Any failure but a ScriptError is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Text.h"
#include "input/AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        nitro::AutomationScript::parse(text, "fuzz.txt");
    } catch (const nitro::ScriptError& e) {
        (void)nitro::printable(e.what());
    }
    return 0;
}

// Fuzzes font loading: the check of the file and, for what passes it, the rasteriser baking
// the atlas and the kerning look-ups. In this build the rasteriser is compiled into the render
// module with the sanitizers, so a read it makes out of bounds is a finding too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto font = nitro::Font::fromBytes(std::vector<uint8_t>(data, data + size));
    if (font)
        for (uint32_t left : {0x41u, 0x56u, 0x54u, 0x2013u, 0x1F600u})
            for (uint32_t right : {0x61u, 0x6Fu, 0x2Eu, 0x10FFFFu})
                (void)font->kerning(left, right);
    return 0;
}

#pragma once
// Reading back a GIF file with giflib's decoder, as a standard viewer would: its size, frame
// count, each frame's delay, the repeat count, and the picture after any frame.

#include <optional>
#include <string>
#include <vector>

#include <array>
#include <cstdint>

namespace nitro::test {

// A decoded picture, top row first, 3 bytes a pixel.
struct GifPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // The pixel at (x, y) with the origin at the bottom left, as the engine's pictures count.
    std::array<int, 3> at(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

struct GifInfo {
    int width = 0, height = 0;
    std::vector<int> delays;        // hundredths of a second, one per frame
    int loop = -1;                  // the NETSCAPE repeat count, -1 without one (plays once)
    std::vector<GifPicture> shown;  // what a viewer shows after each frame
    size_t frames() const { return delays.size(); }
    // Frames per second over the whole clip.
    double fps() const;
};

// Nothing (and the decoder's reason in `error`) when the file is not a GIF.
std::optional<GifInfo> readGif(const std::string& path, std::string* error = nullptr);

}  // namespace nitro::test

#pragma once
// An RGBA picture on the CPU, 8 bits per channel. Row 0 is the bottom row, matching screen
// coordinates (origin at the bottom left) and texture coordinates (v = 0 at the bottom).

#include <cstdint>
#include <string>
#include <vector>

#include "core/Math.h"

namespace nitro {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, Color fill = Color::clear());

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y), origin at the bottom left; clamped to the picture.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    uint8_t* row(int y) { return rgba.data() + static_cast<size_t>(y) * width * 4; }
    const uint8_t* row(int y) const { return rgba.data() + static_cast<size_t>(y) * width * 4; }

    // The next level of a mipmap chain: half as wide and high (at least 1 pixel), each pixel
    // the mean of the 2 x 2 pixels it covers (an odd last row or column is left out).
    Image halved() const;

    // Writes a PNG file (creating missing parent folders). Returns false and logs why if it
    // cannot.
    bool savePng(const std::string& path) const;
    // The same without logging (safe on any thread): false with the reason in `error`.
    bool writePng(const std::string& path, std::string* error) const;
    // Reads a PNG (or any format stb_image knows). Returns an empty image if it cannot, or if
    // the picture is larger than kMaxSide on a side.
    static constexpr int kMaxSide = 4096;
    static Image loadFile(const std::string& path, std::string* error = nullptr);
    static Image loadMemory(const uint8_t* data, size_t size, std::string* error = nullptr);
    // The size in the header of a picture in memory, if it is one that loadMemory would take.
    static bool readSize(const uint8_t* data, size_t size, int* width, int* height);
};

}  // namespace nitro

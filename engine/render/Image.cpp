/*
 * Holds 8-bit RGBA pictures and moves them between PNG or other encoded data and memory, keeping
 * the bottom row first. Both loaders check the size in the header, decode to four channels and
 * pass the result to fromStb, which flips the rows and frees the decoder's buffer. Saving flips
 * them back by walking the rows backwards, without a copy. Failures come back as an empty image or
 * false, with a reason where the caller passed a string for it.
 */
#include "render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/Log.h"

namespace nitro {

namespace {
// v is clamped to 0..1, so adding a half before the cast rounds to nearest.
uint8_t toByte(float v) {
    // For example 0.5 gives 127.5, and adding the half makes it 128.
    const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint8_t>(scaled + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

// The size is read from the header first: a small file can claim a picture of gigabytes.
bool fits(int w, int h, std::string* error) {
    if (w <= Image::kMaxSide && h <= Image::kMaxSide) return true;
    if (error)
        *error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) +
                 ", larger than " + std::to_string(Image::kMaxSide) + "x" +
                 std::to_string(Image::kMaxSide);
    return false;
}

// Takes over `data` and frees it. The buffer must have been decoded to four channels, as the row
// size is w * 4 whatever the file held. Null data gives an empty image, and w and h are then not
// used.
Image fromStb(stbi_uc* data, int w, int h, std::string* error) {
    Image img;
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    // stb_image delivers the top row first; ours is the bottom row first.
    for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4,
                    img.row(y));
    stbi_image_free(data);
    return img;
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h) {
    // Negative sides count as 0 for the storage, though width and height keep the values given.
    // The cast comes first so that the product is not computed in int.
    rgba.resize(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4);
    uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::copy_n(px, 4, rgba.data() + i);
}

Color Image::pixel(int x, int y) const {
    // Must come before the clamps, whose upper bound would be -1 for a side of 0.
    if (empty()) return Color::clear();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = row(y) + static_cast<ptrdiff_t>(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Image Image::halved() const {
    Image out;
    if (empty()) return out;
    out.width = std::max(width / 2, 1);
    out.height = std::max(height / 2, 1);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // The limits matter only for a side of 1, where both samples fall on the same row or
        // column. With a width of 5 the result is 2 wide and reads columns 0 to 3.
        const uint8_t* a = row(std::min(2 * y, height - 1));
        const uint8_t* b = row(std::min(2 * y + 1, height - 1));
        uint8_t* o = out.row(y);
        for (int x = 0; x < out.width; ++x) {
            const ptrdiff_t l = static_cast<ptrdiff_t>(std::min(2 * x, width - 1)) * 4;
            const ptrdiff_t r = static_cast<ptrdiff_t>(std::min(2 * x + 1, width - 1)) * 4;
            // Adding 2 rounds the mean to nearest: 10, 10, 11 and 11 sum to 42, and 44 / 4 gives
            // 11 where 42 / 4 would give 10.
            for (int c = 0; c < 4; ++c)
                o[x * 4 + c] =
                    static_cast<uint8_t>((a[l + c] + a[r + c] + b[l + c] + b[r + c] + 2) / 4);
        }
    }
    return out;
}

void Image::setPixel(int x, int y, Color c) {
    // Unlike pixel, this ignores points outside the picture instead of clamping them, so drawing
    // past an edge does not smear onto it.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = row(y) + static_cast<ptrdiff_t>(x) * 4;
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

bool Image::savePng(const std::string& path) const {
    std::string error;
    if (writePng(path, &error)) return true;
    Log::error("cannot write the picture " + path + ": " + error);
    return false;
}

bool Image::writePng(const std::string& path, std::string* error) const {
    // Also guards row(height - 1) below, which would point before the data for a height of 0.
    if (empty()) {
        if (error) *error = "the picture is empty";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A failure here does not throw or stop the save. The write decides, and the folder's error is
    // then the more useful reason.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The file holds the top row first: hand the encoder our rows bottom up.
    const int stride = width * 4;
    // For a 2 x 3 picture the stride is 8 and the encoder reads from bytes 16, 8 and 0.
    const uint8_t* top = row(height - 1);
    if (!stbi_write_png(path.c_str(), width, height, 4, top, -stride)) {
        if (error) *error = ec ? ec.message() : "the file cannot be written";
        return false;
    }
    return true;
}

Image Image::loadFile(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    // If the header cannot be read, the size check is skipped and stbi_load fails instead, so
    // fromStb reports the decoder's reason.
    if (stbi_info(path.c_str(), &w, &h, &n) && !fits(w, h, error)) return {};
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    return fromStb(data, w, h, error);
}

bool Image::readSize(const uint8_t* bytes, size_t size, int* width, int* height) {
    int n = 0;
    // stb_image takes the length as an int, which a larger size would not fit.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    // The order matters: fits reads the sizes that the header call has just filled in. They may be
    // written even when the result is false, as for a picture that is too large.
    return stbi_info_from_memory(bytes, static_cast<int>(size), width, height, &n) &&
           fits(*width, *height, nullptr);
}

Image Image::loadMemory(const uint8_t* bytes, size_t size, std::string* error) {
    int w = 0, h = 0, n = 0;
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "the picture file is too large";
        return {};
    }
    const int length = static_cast<int>(size);
    if (stbi_info_from_memory(bytes, length, &w, &h, &n) && !fits(w, h, error)) return {};
    stbi_uc* data = stbi_load_from_memory(bytes, length, &w, &h, &n, 4);
    return fromStb(data, w, h, error);
}

}  // namespace nitro

/*
 * Encodes a clip in two passes: choosePalette() samples all frames for one shared palette, then
 * encodeGif() maps each frame to palette indices and writes the part that differs from the frame
 * before. The order matters, because Palette::indexOf() searches the colours the first pass found,
 * and the index just past them becomes the transparent one. The output goes through giflib into a
 * ".part" file, which must be closed before it is renamed to its final path.
 */
#include "services/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "render/FrameClip.h"

namespace nitro {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxColours = 255;  // the 256th index is the transparent one

// The lookup table has 2^18 slots, one for each colour of 6 bits per channel, so the search over
// the palette runs once per cell and not once per pixel. Slots are 16 bits wide to hold both -1
// and indices up to 254. The colours must not change once indexOf() has been called, or the filled
// slots would be stale.
struct Palette {
    std::array<GifColorType, 256> colours{};
    int count = 0;
    // Nearest colour of each 6-bit-per-channel colour, found when first asked (-1: not yet).
    std::vector<int16_t> nearest = std::vector<int16_t>(1u << 18, -1);

    uint8_t indexOf(const uint8_t* px) {
        // Pixel (200, 100, 50) gives 50, 25 and 12 after the shifts, so the key is 50 * 4096 + 25
        // * 64 + 12 = 206412; the search then uses the cell's middle (202, 102, 50).
        uint32_t key = (uint32_t{px[0]} >> 2) << 12 | (uint32_t{px[1]} >> 2) << 6 | px[2] >> 2;
        int16_t& slot = nearest[key];
        if (slot < 0) {
            // The middle of the 6-bit cell, so that a cell maps the same whatever pixel asks.
            int r = static_cast<int>(px[0] & 0xfc) + 2, g = static_cast<int>(px[1] & 0xfc) + 2,
                b = static_cast<int>(px[2] & 0xfc) + 2;
            int best = 0, bestD = std::numeric_limits<int>::max();
            for (int i = 0; i < count; ++i) {
                int dr = r - colours[i].Red, dg = g - colours[i].Green, db = b - colours[i].Blue;
                // Weighted as the eye sees differences: green most, blue least.
                int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                // The strict comparison keeps the lowest index when two colours are equally near.
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            slot = static_cast<int16_t>(best);
        }
        return static_cast<uint8_t>(slot);
    }
};

// Median cut over every `stride`-th pixel of every frame.
bool choosePalette(const FrameClip& clip, int quality, Palette& palette, std::string* error) {
    // The step between sampled pixels grows as quality falls: 100 gives 1, 80 gives 1 + 20 / 6 =
    // 4, and 1 gives 17. Values outside 1 to 100 are clamped first.
    const size_t stride = static_cast<size_t>(1 + (100 - std::clamp(quality, 1, 100)) / 6);
    std::vector<GifByteType> r, g, b;
    size_t perFrame = static_cast<size_t>(clip.width) * clip.height;
    // Each frame starts sampling at its first pixel, hence the rounding up: 10 pixels at stride 4
    // yield 3 samples (0, 4 and 8).
    size_t total = clip.frames.size() * ((perFrame + stride - 1) / stride);
    r.reserve(total);
    g.reserve(total);
    b.reserve(total);
    for (const Image& f : clip.frames)
        for (size_t i = 0; i < perFrame; i += stride) {
            r.push_back(f.rgba[i * 4]);
            g.push_back(f.rgba[i * 4 + 1]);
            b.push_back(f.rgba[i * 4 + 2]);
        }
    std::vector<GifByteType> mapped(r.size());
    int size = kMaxColours;
    // The samples are passed as an image one row high. giflib lowers size when it finds fewer
    // colours, and mapped is filled only because the call demands an output buffer.
    if (GifQuantizeBuffer(static_cast<unsigned>(r.size()), 1, &size, r.data(), g.data(), b.data(),
                          mapped.data(), palette.colours.data()) != GIF_OK ||
        size <= 0) {
        if (error) *error = "the colours could not be reduced to a palette";
        return false;
    }
    palette.count = std::min(size, kMaxColours);
    return true;
}

// Owns the giflib handle and closes it on every way out of the scope. close() clears the handle
// even when it fails, so a second call, such as the destructor's, does nothing. Errors are lost in
// the destructor, so a caller that cares must call close() itself.
class GifFile {
  public:
    GifFile(const std::string& path, std::string* error) {
        int code = 0;
        gif_ = EGifOpenFileName(path.c_str(), false, &code);
        if (!gif_ && error)
            *error = std::string("cannot write ") + path + ": " + GifErrorString(code);
    }
    ~GifFile() { close(nullptr); }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;
    GifFileType* get() const { return gif_; }
    explicit operator bool() const { return gif_ != nullptr; }
    bool close(std::string* error) {
        if (!gif_) return true;
        int code = 0;
        bool ok = EGifCloseFile(gif_, &code) == GIF_OK;
        gif_ = nullptr;
        if (!ok && error) *error = std::string("cannot finish the file: ") + GifErrorString(code);
        return ok;
    }
    // The last giflib error, as text.
    std::string lastError() const { return gif_ ? GifErrorString(gif_->Error) : "closed"; }

  private:
    GifFileType* gif_ = nullptr;
};

// The looping extension block carries the count as 16 bits, low byte first: 300 becomes 44, 1. A
// negative loop leaves the block out, and the clip then plays once.
bool putLoop(GifFileType* gif, int loop) {
    if (loop < 0) return true;
    const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType count[] = {1, static_cast<GifByteType>(loop & 0xff),
                                 static_cast<GifByteType>((loop >> 8) & 0xff)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof count, count) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putFrameControl(GifFileType* gif, int delayHundredths, int transparent) {
    GraphicsControlBlock gcb{};
    // Each frame stays on screen under the next one; the transparent pixels of later frames rely
    // on that.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delayHundredths;
    gcb.TransparentColor = transparent;
    GifByteType bytes[4];
    size_t n = EGifGCBToExtension(&gcb, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), bytes) == GIF_OK;
}

}  // namespace

bool encodeGif(const FrameClip& clip, const std::string& path, const GifOptions& options,
               const std::function<bool(float)>& progress, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The rate is checked here because the frame delays are computed by dividing by it.
    if (clip.empty() || clip.width <= 0 || clip.height <= 0 || clip.fps <= 0)
        return fail("the clip holds no frames");
    // GIF stores widths and heights in 16 bits.
    if (clip.width > 0xffff || clip.height > 0xffff) return fail("the clip is too large");
    // Sampling and frame comparison both use the clip's size to index every frame, so a smaller
    // frame would be read past its end.
    for (const Image& f : clip.frames)
        if (f.width != clip.width || f.height != clip.height)
            return fail("the clip's frames differ in size");
    auto keepGoing = [&](float p) { return !progress || progress(p); };

    Palette palette;
    if (!choosePalette(clip, options.quality, palette, error)) return false;
    // The palette has at most 255 colours, so this index still fits in a byte and no pixel is ever
    // mapped to it.
    const int transparent = palette.count;
    if (!keepGoing(0.1f)) return fail("cancelled");

    std::error_code ec;
    fs::path target(path);
    // An error here is ignored, since opening the file just below fails and gives the reason.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string part = path + ".part";
    std::string why;
    {
        GifFile file(part, &why);
        if (!file) return fail(why);
        GifFileType* gif = file.get();
        // The version has to be set before the screen descriptor, which writes the header; looping
        // and transparency need the newer format.
        EGifSetGifVersion(gif, true);
        // giflib takes only colour maps whose size is a power of two, so all 256 entries go in,
        // used or not. It copies the map, which is why ours is freed straight after.
        ColorMapObject* map = GifMakeMapObject(256, palette.colours.data());
        if (!map) return fail("out of memory");
        bool ok = EGifPutScreenDesc(gif, clip.width, clip.height, 8, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        ok = ok && putLoop(gif, options.loop);

        const int w = clip.width, h = clip.height;
        // What the viewer shows after each frame (top row first, as the file stores it).
        std::vector<uint8_t> shown(static_cast<size_t>(w) * h), now(shown.size());
        std::vector<GifPixelType> line(static_cast<size_t>(w));
        int64_t endBefore = 0;
        for (size_t i = 0; ok && i < clip.frames.size(); ++i) {
            const Image& f = clip.frames[i];
            for (int y = 0; y < h; ++y) {
                // Rows are taken from the last to the first, since the frames hold the bottom row
                // first.
                const uint8_t* src = f.row(h - 1 - y);
                uint8_t* dst = &now[static_cast<size_t>(y) * w];
                for (int x = 0; x < w; ++x)
                    dst[x] = palette.indexOf(src + static_cast<size_t>(x) * 4);
            }
            // The changed rectangle (the whole picture for the first frame).
            int x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
            if (i > 0) {
                // Starting from an inside-out rectangle lets the first changed pixel set all four
                // sides: one change at (5, 3) gives a 1 by 1 rectangle there. If x1 is still -1
                // afterwards, no pixel differed.
                x0 = w, y0 = h, x1 = -1, y1 = -1;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (now[static_cast<size_t>(y) * w + x] !=
                            shown[static_cast<size_t>(y) * w + x]) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing changed: one clear pixel
            }
            // Delays are differences between rounded end times, so rounding errors do not pile up:
            // at 15 frames per second the ends are 6, 13, 20 and the delays 6, 7, 7. The minimum
            // of 1 matters only above 100 frames per second.
            int64_t end = static_cast<int64_t>(i + 1) * 100 / clip.fps;
            int delay = static_cast<int>(std::max<int64_t>(end - endBefore, 1));
            endBefore = end;
            ok = putFrameControl(gif, delay, i > 0 ? transparent : NO_TRANSPARENT_COLOR) &&
                 EGifPutImageDesc(gif, x0, y0, x1 - x0 + 1, y1 - y0 + 1, false, nullptr) == GIF_OK;
            for (int y = y0; ok && y <= y1; ++y) {
                const uint8_t* cur = &now[static_cast<size_t>(y) * w];
                const uint8_t* old = &shown[static_cast<size_t>(y) * w];
                for (int x = x0; x <= x1; ++x)
                    line[x - x0] = (i > 0 && cur[x] == old[x])
                                       ? static_cast<GifPixelType>(transparent)
                                       : cur[x];
                ok = EGifPutLine(gif, line.data(), x1 - x0 + 1) == GIF_OK;
            }
            // The frame just written becomes the one to compare with; the other buffer is
            // overwritten in full next time round.
            shown.swap(now);
            // The palette took the first tenth, so a clip of four frames reports 0.325, 0.55,
            // 0.775 and 1.
            if (ok && !keepGoing(0.1f + 0.9f * static_cast<float>(i + 1) / clip.frames.size())) {
                // The file is closed first because some systems refuse to delete an open one.
                file.close(nullptr);
                fs::remove(part, ec);
                return fail("cancelled");
            }
        }
        // The giflib error has to be read before close() clears the handle. After a write error
        // close() gets a null pointer, so the first reason is kept.
        if (!ok) why = "cannot write " + part + ": " + file.lastError();
        if (!file.close(ok ? &why : nullptr)) ok = false;
        if (!ok) {
            fs::remove(part, ec);
            return fail(why);
        }
    }
    fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        return fail("cannot move the file into place: " + ec.message());
    }
    return true;
}

}  // namespace nitro

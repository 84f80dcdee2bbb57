/*
 * Decodes a whole GIF with giflib and replays its frames onto one canvas that is carried over from
 * frame to frame. A copy is kept after each, so shown[i] holds frames 0 to i laid over each other.
 * Delays and the repeat count come from the extension blocks stored with the frames.
 */
#include "support/GifReader.h"

#include <gif_lib.h>

#include <numeric>

namespace nitro::test {

// Three delays of 4 hundredths give 100 * 3 / 12 = 25. No frames, or delays that add up to zero,
// give 0 instead of a division by zero.
double GifInfo::fps() const {
    int total = std::accumulate(delays.begin(), delays.end(), 0);
    return total > 0 ? 100.0 * static_cast<double>(delays.size()) / total : 0;
}

std::optional<GifInfo> readGif(const std::string& path, std::string* error) {
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (!gif) {
        if (error) *error = GifErrorString(code);
        return std::nullopt;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        if (error) *error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return std::nullopt;
    }
    GifInfo info;
    info.width = gif->SWidth;
    info.height = gif->SHeight;
    GifPicture canvas;
    canvas.width = info.width;
    canvas.height = info.height;
    canvas.rgb.assign(static_cast<size_t>(info.width) * info.height * 3, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& s = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        // Matches no colour index, so a frame without a control block is drawn in full; a plain
        // zero would make index 0 transparent.
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        info.delays.push_back(gcb.DelayTime);
        for (int e = 0; e < s.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = s.ExtensionBlocks[e];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0" &&
                e + 1 < s.ExtensionBlockCount && s.ExtensionBlocks[e + 1].ByteCount >= 3) {
                // The count follows the first byte, low byte first: 0 and 1 make 256.
                const unsigned char* d = s.ExtensionBlocks[e + 1].Bytes;
                info.loop = d[1] | (d[2] << 8);
            }
        }
        // A frame's own colour table takes precedence over the file's shared one.
        const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < s.ImageDesc.Height; ++y)
            for (int x = 0; x < s.ImageDesc.Width; ++x) {
                int index = s.RasterBits[y * s.ImageDesc.Width + x];
                // A skipped pixel keeps what earlier frames put there.
                if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                int cx = s.ImageDesc.Left + x, cy = s.ImageDesc.Top + y;
                // A frame has its own offset and size, so parts beyond the canvas are cut off.
                if (cx >= info.width || cy >= info.height) continue;
                uint8_t* p = &canvas.rgb[(static_cast<size_t>(cy) * info.width + cx) * 3];
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
            }
        info.shown.push_back(canvas);
    }
    DGifCloseFile(gif, &code);
    return info;
}

}  // namespace nitro::test

#pragma once
// Writing a clip of frames (FrameClip) as an animated GIF file: one palette of up to 255
// colours for the whole clip, chosen by median cut over a sample of its pixels (so colours do
// not flicker between frames), every pixel mapped to its nearest palette colour, and each
// frame after the first stored as the rectangle that changed, with unchanged pixels
// transparent over the frame before. Frame delays add up to the clip's rate exactly (at 15
// frames per second: 7, 6, 7 hundredths ...).
//
// The file appears whole or not at all: it is written beside its place and renamed at the
// end. Safe to call on a worker thread; it logs nothing.

#include <functional>
#include <string>

namespace nitro {

struct FrameClip;

struct GifOptions {
    // How often the clip repeats after it played: 0 forever, N > 0 N more times, below 0 it
    // plays once.
    int loop = 0;
    // 1 to 100: the share of the clip's pixels that choose the palette (100: every pixel).
    int quality = 80;
};

// `progress` (0 to 1) is told as the work goes on and returns false to stop it (nothing is
// written then). False, with the reason in `error`, when nothing was written.
bool encodeGif(const FrameClip& clip, const std::string& path, const GifOptions& options,
               const std::function<bool(float)>& progress, std::string* error);

}  // namespace nitro

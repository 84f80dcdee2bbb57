#pragma once
// A clip of drawn frames: pictures of one size, oldest first, shown at a fixed rate. A clip
// is not changed once made, so it may be read on other threads (a GIF export) while the game
// goes on; it is shared by std::shared_ptr<const FrameClip> and goes with its last holder.

#include <vector>

#include "render/Image.h"

namespace nitro {

struct FrameClip {
    int width = 0, height = 0;  // pixels, every frame's size
    int fps = 0;                // frames per second
    std::vector<Image> frames;  // oldest first

    bool empty() const { return frames.empty(); }
    // Seconds the clip lasts.
    float length() const {
        return fps > 0 ? static_cast<float>(frames.size()) / static_cast<float>(fps) : 0.f;
    }
};

}  // namespace nitro

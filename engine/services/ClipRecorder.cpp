/*
 * Keeps a rolling window of small frames and turns it into a clip. While the component is enabled
 * it is registered as a frame tap: wantFrame() lends out a slot of the ring when a frame is due,
 * and frameTaken() makes that slot count once it is filled. stop() moves the pictures out in time
 * order. Enabling and disabling leave the recording flag and the kept frames alone.
 */
#include "services/ClipRecorder.h"

#include <algorithm>
#include <cmath>

#include "render/RenderSystem.h"
#include "scene/Describe.h"

namespace nitro {

void ClipRecorder::describe(Describe<ClipRecorder>& d) {
    d.field("autoHeight", &ClipRecorder::autoHeight_)
        .field("width", &ClipRecorder::width_)
        .field("height", &ClipRecorder::height_)
        .field("fps", &ClipRecorder::fps_)
        .field("length", &ClipRecorder::length_);
}

ClipRecorder::~ClipRecorder() {
    // onDisable() nulls the pointer, so this removes the tap only if it is still registered.
    if (render_) render_->removeFrameTap(*this);
}

void ClipRecorder::setup(bool autoHeight, int width, int height, int fps, int lengthSeconds) {
    autoHeight_ = autoHeight;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    fps_ = std::clamp(fps, 1, 60);
    length_ = std::clamp(lengthSeconds, 1, 60);
    clear();
}

void ClipRecorder::clear() {
    ring_.clear();
    next_ = count_ = 0;
    // A recorded size of zero makes the next wantFrame() allocate the ring anew, with the current
    // rate and length.
    frameW_ = frameH_ = 0;
    nextFrameAt_ = -1;
}

void ClipRecorder::record() {
    clear();
    recording_ = true;
}

std::shared_ptr<const FrameClip> ClipRecorder::stop() {
    recording_ = false;
    if (count_ == 0) {
        clear();
        return nullptr;
    }
    auto clip = std::make_shared<FrameClip>();
    clip->width = frameW_;
    clip->height = frameH_;
    clip->fps = fps_;
    clip->frames.reserve(count_);
    // Oldest first: once the store is full the oldest is the one written next.
    size_t first = count_ < ring_.size() ? 0 : next_;
    // With 20 fps and 3 seconds the ring has 60 slots; after 65 frames next_ is 5, so slots 5 to
    // 59 are read first, then 0 to 4.
    for (size_t i = 0; i < count_; ++i)
        clip->frames.push_back(std::move(ring_[(first + i) % ring_.size()]));
    clear();
    return clip;
}

void ClipRecorder::onEnable() {
    render_ = RenderSystem::find();
    if (render_) render_->addFrameTap(*this);
}

void ClipRecorder::onDisable() {
    if (render_) render_->removeFrameTap(*this);
    render_ = nullptr;
}

Image* ClipRecorder::wantFrame(double now, int screenWidth, int screenHeight) {
    if (!recording_) return nullptr;
    const double period = 1.0 / fps_;
    // A frame is due once a period has passed; a late one starts a new rhythm.
    if (nextFrameAt_ >= 0 && now + 1e-9 < nextFrameAt_) return nullptr;
    // At 20 fps a frame due at 1.00 and asked for at 1.01 puts the next at 1.05, which holds the
    // average rate; asked for at 1.20, the next is 1.25, without a burst to catch up.
    nextFrameAt_ =
        (nextFrameAt_ < 0 || now - nextFrameAt_ > period) ? now + period : nextFrameAt_ + period;
    int w = width_, h = height_;
    // A width of 240 on a 1080 x 1920 screen gives a height of 427.
    if (autoHeight_ && screenWidth > 0)
        h = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(w) * screenHeight / screenWidth)));
    if (w != frameW_ || h != frameH_) {
        // The screen changed shape: frames of two sizes make no clip, start again.
        ring_.assign(static_cast<size_t>(fps_) * length_, Image());
        next_ = count_ = 0;
        frameW_ = w;
        frameH_ = h;
    }
    Image& slot = ring_[next_];
    if (slot.width != w || slot.height != h) slot = Image(w, h);
    return &slot;
}

// Must follow a wantFrame() that returned a slot, with no clear() between them: the modulo needs a
// ring that is not empty.
void ClipRecorder::frameTaken() {
    ++taken_;
    next_ = (next_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
}

}  // namespace nitro

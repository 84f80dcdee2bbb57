/*
 * Shows a clip by deriving the frame from the clock at each paint, so no per-frame counter has to
 * be advanced and skipped paints cause no drift. One texture is reused for all frames, and
 * `shown_` remembers which frame it holds.
 */
#include "ui/UiClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "render/FrameClip.h"
#include "render/Texture.h"
#include "scene/Describe.h"
#include "scene/Time.h"

namespace nitro {

void UiClipPlayer::describe(Describe<UiClipPlayer>& d) {
    d.field("color", &UiClipPlayer::color).field("scaleMode", &UiClipPlayer::scaleMode);
}

void UiClipPlayer::play(std::shared_ptr<const FrameClip> clip, float startDelay) {
    // An empty clip is stored as null, so a non-null `clip_` has frames; the modulo in frameAt and
    // the indexing in paint rely on that.
    clip_ = clip && !clip->empty() ? std::move(clip) : nullptr;
    startAt_ = Time::state().unscaledTime + std::max(startDelay, 0.f);
    // SIZE_MAX matches no frame, which forces an upload at the next paint even if the new clip
    // starts at the same index.
    shown_ = SIZE_MAX;
}

void UiClipPlayer::stop() {
    clip_.reset();
    shown_ = SIZE_MAX;
}

// With 4 frames at 10 fps and a start at 2.0, time 2.65 gives floor(6.5) = 6, and 6 % 4 shows
// frame 2.
size_t UiClipPlayer::frameAt(double now) const {
    if (!clip_ || clip_->fps <= 0 || now <= startAt_) return 0;
    auto n = static_cast<size_t>(std::floor((now - startAt_) * clip_->fps));
    return n % clip_->frames.size();
}

void UiClipPlayer::paint(UiPainter& painter, const UiBox& box, float) {
    if (!clip_) return;
    size_t i = frameAt(Time::state().unscaledTime);
    if (!texture_) {
        texture_ = std::make_shared<Texture>();
        texture_->setFilterMode(FilterMode::Bilinear);
        texture_->setWrapMode(WrapMode::Clamp);
    }
    if (i != shown_) {
        texture_->setImage(clip_->frames[i]);
        shown_ = i;
    }
    Vec2 s = box.size();
    // A 200 x 100 clip has aspect 0.5. In a 300 x 300 box AutoHeight draws 300 x 150 and AutoWidth
    // 600 x 300, so the picture can reach outside the box.
    float aspect = static_cast<float>(clip_->height) / static_cast<float>(clip_->width);
    Vec2 half = scaleMode == UiClipScale::AutoHeight ? Vec2{s.x * 0.5f, s.x * aspect * 0.5f}
                                                     : Vec2{s.y / aspect * 0.5f, s.y * 0.5f};
    UiMeshBuilder b;
    b.quad({box.center() - half, box.center() + half}, color);
    b.finish(*mesh_);
    painter.draw(mesh_, &texture_);
}

}  // namespace nitro

#pragma once
// Plays a recorded clip (FrameClip) in the element's box: its frames one after the other at
// the clip's rate, over and over, after an optional start delay (showing the first frame
// meanwhile). The picture keeps its proportions: with AutoHeight its width fills the box and
// its height follows, with AutoWidth the reverse; either way it is centred. It plays on
// unscaled time, so a paused game still shows it moving.
//
// Data fields: "color" (white, the tint), "scaleMode" (UiClipScale: AutoHeight, AutoWidth).

#include <memory>

#include "scene/Mesh.h"
#include "ui/UiGraphic.h"
#include "ui/UiPainter.h"

namespace nitro {

struct FrameClip;
class Texture;
template <class T>
class Describe;

enum class UiClipScale { AutoHeight, AutoWidth };

class UiClipPlayer : public UiGraphic {
  public:
    static void describe(Describe<UiClipPlayer>& d);

    Color color = Color::white();
    UiClipScale scaleMode = UiClipScale::AutoHeight;

    // Plays `clip` from its first frame, `startDelay` seconds from now (unscaled).
    void play(std::shared_ptr<const FrameClip> clip, float startDelay = 0);
    // Stops and lets go of the clip; nothing is drawn until the next play.
    void stop();
    bool playing() const { return clip_ != nullptr; }
    const std::shared_ptr<const FrameClip>& clip() const { return clip_; }
    // The frame shown at unscaled time `now` (0 before the start delay has passed).
    size_t frameAt(double now) const;

    void paint(UiPainter& painter, const UiBox& box, float scale) override;

  private:
    std::shared_ptr<const FrameClip> clip_;
    double startAt_ = 0;
    size_t shown_ = SIZE_MAX;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Mesh> mesh_ = makeUiMesh();
};

}  // namespace nitro

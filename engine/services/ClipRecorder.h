#pragma once
// A camera's clip recorder: while it records it keeps the last seconds of what the cameras
// draw (the game's view, without the screen interface) as small pictures at a fixed rate, and
// stop() hands them over as a clip (FrameClip). The rolling store reuses its pictures, so a
// long game costs no more than the kept seconds. It works headless too: a frame the recorder
// wants is drawn.
//
//   ClipRecorder* rec = camera.gameObject().getComponent<ClipRecorder>();
//   if (!rec) { rec = camera.gameObject().addComponent<ClipRecorder>();
//               rec->setup(true, 240, 0, 20, 3); }
//   rec->record();
//   ...
//   std::shared_ptr<const FrameClip> clip = rec->stop();

#include <memory>
#include <vector>

#include "render/FrameClip.h"
#include "render/FrameTap.h"
#include "scene/Component.h"

namespace nitro {

class RenderSystem;
template <class T>
class Describe;

class ClipRecorder final : public Component, public FrameTap {
  public:
    static void describe(Describe<ClipRecorder>& d);
    ~ClipRecorder() override;

    // Size in pixels (with autoHeight the height follows the width and the screen's shape),
    // frames per second and seconds kept. Drops what was recorded.
    void setup(bool autoHeight, int width, int height, int fps, int lengthSeconds);
    // Starts recording with nothing kept.
    void record();
    // Stops and hands over the kept frames, oldest first (null when none was recorded).
    std::shared_ptr<const FrameClip> stop();
    bool isRecording() const { return recording_; }

    bool autoHeight() const { return autoHeight_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int fps() const { return fps_; }
    int length() const { return length_; }
    // Frames kept so far, and copies taken since the recorder was made.
    size_t frameCount() const { return count_; }
    uint64_t framesTaken() const { return taken_; }

    void onEnable() override;
    void onDisable() override;

    Image* wantFrame(double now, int screenWidth, int screenHeight) override;
    void frameTaken() override;

  private:
    void clear();

    bool autoHeight_ = true;
    int width_ = 240, height_ = 0;
    int fps_ = 20, length_ = 3;
    bool recording_ = false;
    RenderSystem* render_ = nullptr;
    // The rolling store: `capacity` pictures, the next one written at `next_`.
    std::vector<Image> ring_;
    size_t next_ = 0, count_ = 0;
    uint64_t taken_ = 0;
    int frameW_ = 0, frameH_ = 0;  // the size being recorded
    double nextFrameAt_ = -1;
};

}  // namespace nitro

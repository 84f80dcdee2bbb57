#pragma once
// Picks the scale at which the 3D view is drawn from how long frames take, so a device that
// cannot fill every pixel in time keeps its frame rate with a softer picture instead (the
// interface stays at full resolution). Frames that run late over a dozen frames lower the
// scale a step; frames with clear room for the next step up raise it. Where the display makes
// every frame take exactly its period (a swap that waits for vertical sync), there is no room
// to see: a step up is tried now and then instead, less often each time it fails.

#include <array>

namespace nitro {

class DynamicResolution {
  public:
    static constexpr float kStep = 1.0f / 16;

    explicit DynamicResolution(float minScale = 0.625f);

    // One frame took `busy` seconds (everything but waiting for the display's rhythm) on a
    // display showing one every `period` seconds. Returns the scale for the next frame.
    float frame(double busy, double period);
    float scale() const { return scale_; }
    void setScale(float scale);
    float minScale() const { return min_; }

  private:
    void change(float by);

    static constexpr int kLateWindow = 12;   // frames averaged to call frames late
    static constexpr int kRoomFrames = 60;   // frames averaged to see room for a step up
    static constexpr int kFirstProbe = 180;  // frames at a lower scale before trying one up
    static constexpr int kLastProbe = 1800;

    float scale_ = 1, min_;
    std::array<double, kLateWindow> recent_{};
    int recentCount_ = 0, recentNext_ = 0;
    double sinceChangeSum_ = 0;
    int sinceChange_ = 0;
    int probeAfter_ = kFirstProbe;
    bool probed_ = false;  // the last change was a probe
};

}  // namespace nitro

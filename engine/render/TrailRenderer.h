#pragma once
// A ribbon behind a moving object: the positions of the last `time` seconds (scaled time),
// facing the camera, from startWidth/startColor at the object to endWidth/endColor at the
// oldest point. Setting the time to 0 erases the trail; it then grows again from where the
// object is when the time is set back.
//
// Data fields: "time" (5), "startWidth" (1), "endWidth" (0), "startColor", "endColor",
// "minVertexDistance" (0.1), "emitting" (true), plus the Renderer fields ("materials" defaults to
// an unlit alpha-blended white "Sprite" material).

#include <deque>
#include <memory>

#include "render/Renderer.h"

namespace nitro {

class TrailRenderer : public Renderer {
  public:
    static void describe(Describe<TrailRenderer>& d);

    float time() const { return time_; }
    // 0 erases the trail.
    void setTime(float seconds);
    float startWidth() const { return startWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float w) { endWidth_ = w; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool e) { emitting_ = e; }
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float d) { minVertexDistance_ = d; }
    // Removes every point.
    void clear();
    size_t positionCount() const { return points_.size(); }

    // The start colour; setting it sets both ends.
    Color color() const override { return startColor_; }
    void setColor(Color c) override {
        startColor_ = c;
        endColor_ = c;
    }

    void onEnable() override;
    bool localBounds(Bounds& out) override;
    bool worldSpaceBounds() const override { return true; }
    uint64_t contentVersion() const override { return version_; }
    void collect(DrawQueue& queue) override;
    bool simulates() const override { return true; }
    void simulate(float dt) override;

  protected:
    const std::shared_ptr<Material>& defaultMaterial() const override;

  private:
    struct Point {
        Vec3 position;
        double time;
    };
    float time_ = 5, startWidth_ = 1, endWidth_ = 0, minVertexDistance_ = 0.1f;
    Color startColor_ = Color::white(), endColor_ = Color(1, 1, 1, 0);
    bool emitting_ = true;
    std::deque<Point> points_;  // oldest first
    Vec3 head_;
    bool hasHead_ = false;
    double now_ = 0;
    uint64_t version_ = 1;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace nitro

#include "render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace nitro {

namespace {
constexpr double kLate = 1.05;  // an average frame this much over the period runs late
constexpr double kRoom = 0.85;  // a step up must keep frames this far under the period
}  // namespace

DynamicResolution::DynamicResolution(float minScale) : min_(std::clamp(minScale, 0.25f, 1.0f)) {}

void DynamicResolution::setScale(float scale) {
    scale_ = std::clamp(scale, min_, 1.0f);
    recentCount_ = recentNext_ = 0;
    sinceChangeSum_ = 0;
    sinceChange_ = 0;
    probed_ = false;
}

void DynamicResolution::change(float by) {
    // Whole steps, so the few sizes drawn at are reused.
    float next = std::round((scale_ + by) / kStep) * kStep;
    bool probe = probed_;
    setScale(next);
    probed_ = probe;
}

float DynamicResolution::frame(double busy, double period) {
    if (!(period > 0) || !(busy >= 0)) return scale_;
    recent_[recentNext_] = busy;
    recentNext_ = (recentNext_ + 1) % kLateWindow;
    recentCount_ = std::min(recentCount_ + 1, kLateWindow);
    sinceChangeSum_ += busy;
    ++sinceChange_;

    double recent = 0;
    for (double b : recent_) recent += b;
    if (recentCount_ == kLateWindow && recent / kLateWindow > kLate * period) {
        if (scale_ > min_) {
            // A failed try up waits twice as long before the next.
            if (probed_ && sinceChange_ <= kRoomFrames)
                probeAfter_ = std::min(probeAfter_ * 2, kLastProbe);
            probed_ = false;
            change(-kStep);
        } else {
            // At the floor the frames still run late: room is looked for once they stop.
            sinceChangeSum_ = 0;
            sinceChange_ = 0;
        }
        return scale_;
    }
    if (scale_ < 1 && sinceChange_ >= kRoomFrames) {
        double average = sinceChangeSum_ / sinceChange_;
        double up = (scale_ + kStep) / scale_;
        if (average * up * up < kRoom * period) {
            probed_ = false;
            probeAfter_ = kFirstProbe;
            change(kStep);
        } else if (sinceChange_ >= probeAfter_) {
            probed_ = true;
            change(kStep);
        }
    }
    return scale_;
}

}  // namespace nitro

/*
 * Finds golf strokes by trial and error in the live scene. The search takes its first guesses from
 * the flight formula and passes them to a trial, which shoots, has the result watched and scored,
 * then puts the ball and stroke count back. The score is one number, lower being better, so that
 * different endings can be compared. Playing a hole repeats search and real stroke until the
 * current ground changes or the strokes run out. Trials move the scene's own ball, so they must
 * run one after another, from a ball at rest.
 */
#include "ShotBot.h"

#include <algorithm>
#include <cmath>

#include "scene/Time.h"

namespace nitro::test {

Vec3 ShotBot::cupMiddle() {
    Vec3 l = g_.rim(false), r = g_.rim(true);
    return (l + r) * 0.5f;
}

void ShotBot::restore(const Vec3& at, int strokes) {
    // The leftover speed is cleared before the settling frames, or the ball would move off the
    // restored spot.
    g_.ball().transform().setPosition(at);
    g_.body().setVelocity({0, 0});
    g_.ball().hitcount = strokes;
    g_.settle(5);
}

ShotBot::Outcome ShotBot::evaluate(const Vec3& cup) {
    Outcome o;
    Vec3 l = g_.rim(false), r = g_.rim(true);
    float stillInCup = 0;
    const float dt = g_.t().frameTime();
    for (float s = 0; s < 12; s += dt) {
        g_.frames(1);
        Vec3 p = g_.ballAt();
        Vec3 vp = g_.cam().worldToViewportPoint(p);
        // Scores lie in bands: 0 when holed, plain distance at rest, from 500 when the 12 seconds
        // run out, from 1000 off either side. A ball resting 3 units away (3) beats one still
        // moving 1 unit away (501).
        if (vp.x <= 0 || vp.x >= 1) {
            o.out = true;
            o.rest = p;
            o.miss = 1000 + std::fabs(p.x - cup.x);
            return o;
        }
        bool inCup = p.x > l.x && p.x < r.x && p.y < std::min(l.y, r.y);
        // The time drops to 0 whenever the ball leaves the cup or is too fast, so passing through
        // does not count as holed.
        stillInCup = inCup && g_.body().velocity().length() < 0.5f ? stillInCup + dt : 0;
        if (stillInCup > 0.3f || (s > 0.5f && g_.ball().canDrag)) {
            o.rest = p;
            o.holed = inCup;
            // Height counts a tenth: 1 unit aside and 2 above scores 1.2, and being lower adds
            // nothing.
            o.miss = o.holed ? 0 : std::fabs(p.x - cup.x) + std::max(0.0f, p.y - cup.y) * 0.1f;
            return o;
        }
    }
    o.rest = g_.ballAt();
    o.miss = 500 + std::fabs(o.rest.x - cup.x);
    return o;
}

ShotBot::Outcome ShotBot::trial(const Shot& shot) {
    ++trials_;
    const Vec3 at = g_.ballAt();
    const int strokes = g_.ball().hitcount;
    PlaneGen& gen = g_.current();
    const Vec3 cup = cupMiddle();
    gen.setEnabled(false);
    float r = shot.angle * 3.14159265f / 180;
    g_.shoot({std::cos(r) * shot.length, std::sin(r) * shot.length}, 0.05f);
    Outcome o = evaluate(cup);
    gen.setEnabled(true);
    restore(at, strokes);
    return o;
}

ShotBot::Shot ShotBot::search() {
    const Vec3 ball = g_.ballAt();
    const Vec3 cup = cupMiddle();
    const float dx = cup.x - ball.x;
    const float g = 9.81f * g_.body().gravityScale();
    // A shot's force acts over one physics step: the launch speed per unit of drag.
    const float speedPerUnit = g_.gm().force * 0.02f / g_.body().mass();
    Shot best;
    float bestMiss = 1e9f;
    auto consider = [&](Shot s) {
        Outcome o = trial(s);
        if (o.miss < bestMiss) bestMiss = o.miss, best = s;
        return o;
    };
    const float dir = dx >= 0 ? 1.0f : -1.0f;
    const float reach = std::max(std::fabs(dx), 2.0f);
    for (float elevation : {30.0f, 45.0f, 60.0f, 75.0f}) {
        float rad = elevation * 3.14159265f / 180;
        // The level-ground range v * v * sin(2a) / g, solved for v.
        float v = std::sqrt(reach * g / std::sin(2 * rad));
        float estimate = v / speedPerUnit;
        float angle = dir > 0 ? elevation : 180 - elevation;
        for (int k = 0; k <= 14; ++k) {
            // The lengths run from 0.4 to 1.8 times the estimate, because the formula leaves out
            // wind and slopes.
            Shot s{angle, estimate * (0.4f + 0.1f * static_cast<float>(k))};
            if (consider(s).holed) return s;
        }
    }
    // Refine around the best: smaller and smaller steps of angle and length.
    for (float step = 0.06f; step > 0.004f; step *= 0.5f) {
        // A copy, since consider may replace best during the round.
        Shot centre = best;
        for (int da = -1; da <= 1; ++da)
            for (int dl = -2; dl <= 2; ++dl) {
                if (da == 0 && dl == 0) continue;
                // Four rounds run; the first spans 2.4 degrees and 12 % of length each way, the
                // last 0.3 degrees and 1.5 %.
                Shot s{centre.angle + da * step * 40, centre.length * (1 + dl * step)};
                if (consider(s).holed) return s;
            }
    }
    return best;
}

Vec2 ShotBot::dragEnd(const Shot& s, Vec2 from) {
    float r = s.angle * 3.14159265f / 180;
    return from + Vec2{std::cos(r), std::sin(r)} * (s.length * g_.pixelsPerUnit());
}

int ShotBot::playHole(int maxStrokes) {
    PlaneGen* start = &g_.current();
    for (int stroke = 1; stroke <= maxStrokes; ++stroke) {
        g_.settle(10);
        if (g_.ball().hitcount <= 1) g_.ball().hitcount += 10;
        Shot s = search();
        float r = s.angle * 3.14159265f / 180;
        g_.shoot({std::cos(r) * s.length, std::sin(r) * s.length}, 0.05f);
        const float shotAt = Time::unscaledTime();
        // Sunk: the turn passed to the other ground (and the camera settles after its pan).
        bool sunk = false;
        for (float t = 0; t < 14 && !sunk; t += g_.t().frameTime()) {
            g_.frames(1);
            sunk = &g_.current() != start;
            if (t > 0.5f && g_.ball().canDrag) break;
        }
        float sunkAfter = sunk ? Time::unscaledTime() - shotAt : -1;
        g_.settle(10);
        played_.push_back({s, Time::unscaledTime() - shotAt, sunkAfter});
        if (sunk) return stroke;
    }
    return maxStrokes + 1;
}

}  // namespace nitro::test

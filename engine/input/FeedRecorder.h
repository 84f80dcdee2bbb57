#pragma once
// Records what an input backend reports (InputFeed calls) and replays it, in order, into
// another feed: how the window's events wait for the next frame's poll, and how input that
// tests and tools synthesise between frames arrives in the next one.

#include <vector>

#include "input/Input.h"

namespace nitro {

class FeedRecorder final : public InputFeed {
  public:
    void keyDown(Key key) override { push({Kind::KeyDown, key}); }
    void keyUp(Key key) override { push({Kind::KeyUp, key}); }
    void pointerDown(Vec2 p) override { push({Kind::PointerDown, Key::None, p}); }
    void pointerMove(Vec2 p) override { push({Kind::PointerMove, Key::None, p}); }
    void pointerUp(Vec2 p) override { push({Kind::PointerUp, Key::None, p}); }
    void fingerDown(int f, Vec2 p) override { push({Kind::FingerDown, Key::None, p, {}, f}); }
    void fingerMove(int f, Vec2 p) override { push({Kind::FingerMove, Key::None, p, {}, f}); }
    void fingerUp(int f, Vec2 p) override { push({Kind::FingerUp, Key::None, p, {}, f}); }
    void acceleration(Vec3 v) override { push({Kind::Acceleration, Key::None, {}, v}); }

    // Replays every recorded call into `feed`, then forgets them.
    void replay(InputFeed& feed);

  private:
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        FingerDown,
        FingerMove,
        FingerUp,
        Acceleration
    };
    struct Call {
        Kind kind;
        Key key = Key::None;
        Vec2 point;
        Vec3 value;
        int finger = 0;
    };
    void push(Call c) { calls_.push_back(c); }
    std::vector<Call> calls_;
    std::vector<Call> spare_;  // the last replay's buffer, emptied
};

}  // namespace nitro

/*
 * Feeds a timed script into the input system, one poll per frame. Each poll first finishes what
 * earlier ones began, the release of a tap and the next step of a drag, and then runs the lines
 * that have come due. run() turns a line into feed calls or callbacks, and fail() stops the player
 * for good.
 */
#include "input/ScriptPlayer.h"

#include "core/Log.h"
#include "scene/Engine.h"
#include "scene/Time.h"

namespace nitro {

ScriptPlayer::ScriptPlayer(AutomationScript script, Locator locate, Screenshot screenshot,
                           Ready ready)
    : script_(std::move(script)),
      locate_(std::move(locate)),
      screenshot_(std::move(screenshot)),
      ready_(std::move(ready)) {}

void ScriptPlayer::fail(const ScriptCommand& c, const std::string& message) {
    Log::error(script_.file + ":" + std::to_string(c.line) + ": " + message);
    failed_ = true;
    if (Engine::exists()) Engine::current().quit(2);
}

void ScriptPlayer::poll(InputFeed& feed) {
    if (failed_) return;
    double now = Time::state().unscaledTime;
    // The release comes one poll after the press, so a tap spans two frames, and it goes out
    // before any new line runs.
    if (!pendingRelease_.empty()) {
        ScriptCommand r;
        r.time = -1;  // marks the second half of a tap
        r.kind = ScriptCommand::Kind::Release;
        r.text = pendingRelease_;
        r.line = pendingReleaseLine_;
        pendingRelease_.clear();
        run(r, feed);
    }
    // The position follows elapsed time, not frames: 0.5 s into a 2 s drag t is 0.25, a quarter of
    // the way from a to b. A duration of 0 ends the drag at the next poll.
    if (dragging_) {
        float t =
            drag_.duration > 0 ? static_cast<float>((now - dragStart_) / drag_.duration) : 1.0f;
        if (t >= 1.0f) {
            feed.pointerMove(drag_.b);
            feed.pointerUp(drag_.b);
            dragging_ = false;
        } else {
            feed.pointerMove(Vec2::lerp(drag_.a, drag_.b, t));
        }
    }
    // The small tolerance keeps rounding in the sum from delaying a due line by a frame.
    while (!failed_ && next_ < script_.commands.size() &&
           script_.commands[next_].time + shift_ <= now + 1e-9) {
        const ScriptCommand& c = script_.commands[next_];
        if (c.kind == ScriptCommand::Kind::Wait) {
            if (!ready_ || !ready_(c.text)) {
                // The limit counts from when the wait came due, earlier shifts included. Without a
                // ready callback the wait can only time out.
                if (now - (c.time + shift_) > AutomationScript::kWaitLimit)
                    fail(c, "waited " +
                                std::to_string(static_cast<int>(AutomationScript::kWaitLimit)) +
                                " s for \"" + c.text + "\"");
                break;
            }
            // Replaces the old shift instead of adding to it, because c.time is the written time:
            // a wait written at 2.0 and met at 5.5 gives 3.5, so a line written at 2.5 runs at
            // 6.0.
            shift_ = now - c.time;
            ++next_;
            continue;
        }
        ++next_;
        run(c, feed);
        if (c.kind == ScriptCommand::Kind::Tap || c.kind == ScriptCommand::Kind::Drag)
            break;  // one per frame
    }
}

void ScriptPlayer::run(const ScriptCommand& c, InputFeed& feed) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Tilt:
            feed.acceleration({c.value, 0, 0});
            break;
        case K::KeyDown:
            feed.keyDown(c.key);
            break;
        case K::KeyUp:
            feed.keyUp(c.key);
            break;
        case K::PointerDown:
            feed.pointerDown(c.a);
            break;
        case K::PointerMove:
            feed.pointerMove(c.a);
            break;
        case K::PointerUp:
            feed.pointerUp(c.a);
            break;
        case K::Press:
        case K::Release:
        case K::Tap: {
            std::string why;
            // A tap's release looks the object up again, so it follows one that has moved since
            // the press.
            std::optional<Vec2> at = locate_ ? locate_(c.text, why) : std::nullopt;
            // A tap's finger lifts where it went down even if the press took its object away
            // (a button that switches screens on press).
            if (!at && c.kind == K::Release && c.time < 0) at = pressedAt_;
            if (!at) {
                fail(c, why.empty() ? "no active object named \"" + c.text + "\"" : why);
                return;
            }
            if (c.kind == K::Release) {
                feed.pointerMove(*at);
                feed.pointerUp(*at);
            } else {
                feed.pointerDown(*at);
                if (c.kind == K::Tap) {
                    pendingRelease_ = c.text;
                    pendingReleaseLine_ = c.line;
                    pressedAt_ = *at;
                }
            }
            break;
        }
        case K::Drag:
            drag_ = c;
            dragStart_ = Time::state().unscaledTime;
            dragging_ = true;
            feed.pointerDown(c.a);
            break;
        case K::Screenshot:
            if (screenshot_) screenshot_(c.text);
            break;
        case K::Wait:
            break;  // handled where the lines are taken in turn
        case K::Quit:
            if (Engine::exists()) Engine::current().quit(0);
            break;
    }
}

}  // namespace nitro

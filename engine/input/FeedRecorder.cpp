#include "input/FeedRecorder.h"

namespace nitro {

void FeedRecorder::replay(InputFeed& feed) {
    // A call may record more (a feed that forwards into this one): those wait for the next.
    // The buffers go round, so a steady stream of calls allocates nothing once they have grown.
    std::vector<Call> calls;
    calls.swap(spare_);
    calls.swap(calls_);
    for (const Call& c : calls) {
        switch (c.kind) {
            case Kind::KeyDown:
                feed.keyDown(c.key);
                break;
            case Kind::KeyUp:
                feed.keyUp(c.key);
                break;
            case Kind::PointerDown:
                feed.pointerDown(c.point);
                break;
            case Kind::PointerMove:
                feed.pointerMove(c.point);
                break;
            case Kind::PointerUp:
                feed.pointerUp(c.point);
                break;
            case Kind::FingerDown:
                feed.fingerDown(c.finger, c.point);
                break;
            case Kind::FingerMove:
                feed.fingerMove(c.finger, c.point);
                break;
            case Kind::FingerUp:
                feed.fingerUp(c.finger, c.point);
                break;
            case Kind::Acceleration:
                feed.acceleration(c.value);
                break;
        }
    }
    calls.clear();
    spare_.swap(calls);
}

}  // namespace nitro

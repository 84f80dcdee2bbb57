/*
 * Turns what backends report into one frame's view of keys, pointer and touches. pollInput()
 * clears the last frame's edges, replays the calls queued through feed(), then polls the backends;
 * both reach the same private feed methods, which update the state and append to events_. The
 * interceptor then says what to hold back, the remaining events go to the scene, and the getters
 * apply the same capture to the state. The static Input functions at the end read the running
 * engine's system, or an idle one without it.
 */
#include "input/Input.h"

#include <algorithm>

#include "input/FeedRecorder.h"

#include "scene/Engine.h"

namespace nitro {

InputSystem::InputSystem() : queued_(std::make_unique<FeedRecorder>()) {}
// Defined here because unique_ptr needs the full FeedRecorder to delete it, and the header only
// declares that class.
InputSystem::~InputSystem() = default;

void InputSystem::addBackend(std::shared_ptr<InputBackend> backend) {
    backends_.push_back(std::move(backend));
}

void InputSystem::removeBackend(const InputBackend* backend) {
    std::erase_if(backends_,
                  [&](const std::shared_ptr<InputBackend>& b) { return b.get() == backend; });
}

void InputSystem::pollInput() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    pointerDown_ = pointerUp_ = false;
    events_.clear();
    // Lifted fingers have been listed for a frame and can go; the others start as Stationary until
    // a move is reported.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.frameStart = f.touch.position;
        // A finger that went down at (10, 10) and lifted at (14, 10) within one frame showed as
        // Began with no delta; here it becomes Ended, with a delta of (4, 0).
        if (f.endsNextFrame) {
            f.endsNextFrame = false;
            endFinger(f, f.endAt);
        }
    }
    frameStartPointer_ = pointerPosition_;

    queued_->replay(*this);
    for (size_t i = 0; i < backends_.size(); ++i) {
        auto keep = backends_[i];  // a backend may remove itself while polling
        keep->poll(*this);
    }

    pointerDelta_ = pointerPosition_ - frameStartPointer_;
    touches_.clear();
    for (auto& f : fingers_) {
        f.touch.deltaPosition =
            f.touch.phase == TouchPhase::Began ? Vec2{} : f.touch.position - f.frameStart;
        touches_.push_back(f.touch);
    }

    // The interceptor gets the full list before anything is dropped. held_ and pointerHeld_ keep
    // tracking during a capture, so a key still down reads as held again once the capture ends.
    capture_ = interceptor_ ? interceptor_->intercept(events_) : InputCapture{};
    if (capture_.pointer || capture_.keys)
        std::erase_if(events_, [this](const InterfaceEvent& e) {
            bool key =
                e.type == InterfaceEvent::Type::KeyDown || e.type == InterfaceEvent::Type::KeyUp;
            return key ? capture_.keys : capture_.pointer;
        });

    if (!events_.empty() && Engine::exists()) {
        Scene& scene = Engine::current().scene();
        for (auto& e : events_) scene.dispatchInterfaceEvent(e);
    }
}

InputFeed& InputSystem::feed() { return *queued_; }

bool InputSystem::held(Key k) const { return !capture_.keys && held_[static_cast<size_t>(k)]; }
bool InputSystem::pressed(Key k) const { return !capture_.keys && down_[static_cast<size_t>(k)]; }
bool InputSystem::released(Key k) const { return !capture_.keys && up_[static_cast<size_t>(k)]; }

const std::vector<Touch>& InputSystem::touches() const {
    static const std::vector<Touch> none;
    return capture_.pointer ? none : touches_;
}

void InputSystem::keyDown(Key k) {
    auto i = static_cast<size_t>(k);
    // Key::None and repeats of a key already held are ignored, so down_ marks a real change. A
    // press and release in one frame leave both down_ and up_ set.
    if (i == 0 || i >= kKeys || held_[i]) return;
    held_[i] = down_[i] = true;
    events_.push_back({InterfaceEvent::Type::KeyDown, pointerPosition_, {}, k});
}

void InputSystem::keyUp(Key k) {
    auto i = static_cast<size_t>(k);
    if (i == 0 || i >= kKeys || !held_[i]) return;
    held_[i] = false;
    up_[i] = true;
    events_.push_back({InterfaceEvent::Type::KeyUp, pointerPosition_, {}, k});
}

void InputSystem::pointerDown(Vec2 p) {
    // A second press without a release ends the first gesture here, so PointerDown and PointerUp
    // events stay paired.
    if (pointerHeld_) pointerUp(p);
    pointerHeld_ = pointerDown_ = true;
    dragging_ = false;
    downAt_ = p;
    pointerPosition_ = p;
    // Leaves the jump to the press point out of pointerDelta_: pressing at (100, 50) and moving to
    // (105, 50) in the same frame gives (5, 0), wherever the pointer was before.
    frameStartPointer_ = p;
    // The primary finger is listed first; one lifted earlier in this frame makes way for it.
    std::erase_if(fingers_, [](const Finger& f) { return f.backendId == -1; });
    fingers_.insert(fingers_.begin(), Finger{{0, p, {}, TouchPhase::Began}, -1, p});
    events_.push_back({InterfaceEvent::Type::PointerDown, p, {}, Key::None});
}

void InputSystem::pointerMove(Vec2 p) {
    Vec2 d = p - pointerPosition_;
    if (d.x == 0 && d.y == 0) return;
    pointerPosition_ = p;
    if (pointerHeld_) {
        if (Finger* f = findFinger(-1)) {
            f->touch.position = p;
            if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
        }
        // The distance is taken from the press point and must exceed 8 pixels: after a press at
        // (100, 100), a move to (108, 100) sends no event, while (109, 100) starts the drag.
        // dragging_ then stays set even if the pointer comes back.
        if (!dragging_ && (p - downAt_).length() > kDragThreshold) dragging_ = true;
        if (dragging_)
            events_.push_back({InterfaceEvent::Type::PointerDrag, p, d, Key::None, true});
    } else {
        events_.push_back({InterfaceEvent::Type::PointerMove, p, d, Key::None});
    }
}

void InputSystem::pointerUp(Vec2 p) {
    if (!pointerHeld_) return;
    // Moving first lets a release far from the last position still count as a drag, and puts its
    // PointerDrag before the PointerUp.
    if (p.x != pointerPosition_.x || p.y != pointerPosition_.y) pointerMove(p);
    pointerHeld_ = false;
    pointerUp_ = true;
    if (Finger* f = findFinger(-1)) {
        f->touch.position = p;
        f->touch.phase = TouchPhase::Ended;
    }
    events_.push_back({InterfaceEvent::Type::PointerUp, p, {}, Key::None, dragging_});
    dragging_ = false;
}

// Skips fingers already lifted or waiting to be, so an id the backend reuses within the frame
// finds the new finger. The result points into fingers_ and is invalid once that vector grows or
// shrinks.
InputSystem::Finger* InputSystem::findFinger(int backendId) {
    for (auto& f : fingers_)
        if (f.backendId == backendId && !f.endsNextFrame && f.touch.phase != TouchPhase::Ended &&
            f.touch.phase != TouchPhase::Canceled)
            return &f;
    return nullptr;
}

void InputSystem::endFinger(Finger& f, Vec2 at) {
    f.touch.position = at;
    f.touch.phase = TouchPhase::Ended;
}

void InputSystem::fingerDown(int finger, Vec2 p) {
    if (finger < 0) return;  // -1 is the primary pointer's
    if (Finger* held = findFinger(finger)) endFinger(*held, held->touch.position);
    // The smallest id that no listed finger has (0 is the primary pointer's).
    int id = 1;
    // With ids 0, 1 and 3 listed the new finger gets 2. A finger lifted this frame keeps its id
    // until the next poll removes it.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& f) { return f.touch.fingerId == id; }))
        ++id;
    fingers_.push_back(Finger{{id, p, {}, TouchPhase::Began}, finger, p});
}

void InputSystem::fingerMove(int finger, Vec2 p) {
    Finger* f = finger < 0 ? nullptr : findFinger(finger);
    if (!f) return;
    f->touch.position = p;
    if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
}

void InputSystem::fingerUp(int finger, Vec2 p) {
    Finger* f = finger < 0 ? nullptr : findFinger(finger);
    if (!f) return;
    if (f->touch.phase == TouchPhase::Began) {
        // Ending it now would overwrite Began before the game saw it, so the lift waits for the
        // next poll.
        f->endsNextFrame = true;
        f->endAt = p;
    } else {
        endFinger(*f, p);
    }
}

void InputSystem::acceleration(Vec3 v) { acceleration_ = v; }

void InputSystem::calibrateTilt() {
    for (auto& b : backends_) b->calibrateTilt();
}

// ---- static access ----

InputSystem* Input::system() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().findSystem<InputSystem>();
}

namespace {
InputSystem& sys() {
    static InputSystem idle;  // no engine or no input system: nothing is ever pressed
    InputSystem* s = Input::system();
    return s ? *s : idle;
}
}  // namespace

bool Input::getKey(Key k) { return sys().held(k); }
bool Input::getKeyDown(Key k) { return sys().pressed(k); }
bool Input::getKeyUp(Key k) { return sys().released(k); }
bool Input::getMouseButton(int b) { return b == 0 && sys().pointerHeld(); }
bool Input::getMouseButtonDown(int b) { return b == 0 && sys().pointerDownThisFrame(); }
bool Input::getMouseButtonUp(int b) { return b == 0 && sys().pointerUpThisFrame(); }
Vec3 Input::mousePosition() {
    Vec2 p = sys().pointerPosition();
    return {p.x, p.y, 0};
}
int Input::touchCount() { return static_cast<int>(sys().touches().size()); }
Touch Input::getTouch(int i) {
    auto& t = sys().touches();
    return i >= 0 && static_cast<size_t>(i) < t.size() ? t[i] : Touch{};
}
Vec3 Input::acceleration() { return sys().acceleration(); }
void Input::calibrateTilt() {
    if (InputSystem* s = system()) s->calibrateTilt();
}
bool Input::getButton(std::string_view n) { return n == "Fire1" && getMouseButton(0); }
bool Input::getButtonDown(std::string_view n) { return n == "Fire1" && getMouseButtonDown(0); }
bool Input::getButtonUp(std::string_view n) { return n == "Fire1" && getMouseButtonUp(0); }
// Opposite arrows held together cancel to 0, and an unknown name also gives 0.
float Input::getAxis(std::string_view n) {
    if (n == "Mouse X") return sys().pointerDelta().x * 0.1f;
    if (n == "Mouse Y") return sys().pointerDelta().y * 0.1f;
    if (n == "Horizontal")
        return (getKey(Key::RightArrow) ? 1.0f : 0.0f) - (getKey(Key::LeftArrow) ? 1.0f : 0.0f);
    if (n == "Vertical")
        return (getKey(Key::UpArrow) ? 1.0f : 0.0f) - (getKey(Key::DownArrow) ? 1.0f : 0.0f);
    return 0;
}
const std::vector<InterfaceEvent>& Input::events() { return sys().events(); }

}  // namespace nitro

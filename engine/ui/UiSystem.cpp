/*
 * Lays out the registered canvases, finds what lies under a point, routes input between interface
 * and game, and paints the result. A layout sorts the active canvases into sorted_ and walks their
 * objects into entries_, parents before children, so reading entries_ forwards gives painting
 * order and backwards gives the topmost first. Hit tests, box queries and drawing each lay out
 * again first, because objects may have moved or gone since. Presses start a gesture that keeps
 * its owner until release, and button clicks wait until the step's events are all handled.
 */
#include "ui/UiSystem.h"

#include <algorithm>

#include "input/Input.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "ui/UiButton.h"
#include "ui/UiCanvas.h"
#include "ui/UiGraphic.h"
#include "ui/UiPainter.h"

namespace nitro {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    if ((input_ = engine.findSystem<InputSystem>())) input_->setInterceptor(this);
    if ((render_ = engine.findSystem<RenderSystem>())) render_->addOverlay(*this);
}

UiSystem::~UiSystem() {
    // The canvases are not owned and may outlive the system, so their pointers back to it are
    // cleared.
    for (UiCanvas* c : canvases_) c->system_ = nullptr;
    // Systems go in the reverse order of their installation, so the ones found here are alive.
    if (auto* in = engine_.findSystem<InputSystem>(); in && in->interceptor() == this)
        in->setInterceptor(nullptr);
    if (auto* rs = engine_.findSystem<RenderSystem>()) rs->removeOverlay(*this);
}

UiSystem* UiSystem::find() { return Engine::exists() ? find(Engine::current()) : nullptr; }
UiSystem* UiSystem::find(Engine& engine) { return engine.findSystem<UiSystem>(); }

void UiSystem::addCanvas(UiCanvas& c) {
    if (c.system_ == this) return;
    c.system_ = this;
    // Breaks ties between equal sorting orders: the canvas registered later is drawn on top. A
    // canvas removed and added again gets a new number and moves above its equals.
    c.order_ = nextOrder_++;
    canvases_.push_back(&c);
}

void UiSystem::removeCanvas(UiCanvas& c) {
    if (c.system_ != this) return;
    std::erase(canvases_, &c);
    c.system_ = nullptr;
}

// ---- layout ----

void UiSystem::layout() { layout(Screen::width(), Screen::height()); }

void UiSystem::layout(int w, int h) {
    sorted_.clear();
    for (UiCanvas* c : canvases_)
        if (c->isActiveAndEnabled()) sorted_.push_back(c);
    std::sort(sorted_.begin(), sorted_.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->order_ < b->order_;
    });
    entries_.clear();
    UiBox screen{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
    // Entries refer to their canvas by its index in sorted_, so the two lists are only valid
    // together.
    for (size_t i = 0; i < sorted_.size(); ++i)
        walk(sorted_[i]->gameObject(), screen, sorted_[i]->scaleFor(w, h), i);
}

// Adds the object and then its children, depth first. An inactive object ends its branch, and one
// without a UiRect passes its parent's box on.
void UiSystem::walk(GameObject& object, const UiBox& parent, float scale, size_t canvas) {
    if (!object.activeInHierarchy()) return;
    UiBox box = parent;
    UiRect* r = object.getComponent<UiRect>();
    if (r)
        box =
            resolveUiBox(parent, scale, r->anchorMin, r->anchorMax, r->pivot, r->position, r->size);
    // The object's scale (x, y) grows or shrinks its box about the pivot, and everything in
    // it with the box: animations pulse and pop elements this way.
    Vec3 ls = object.transform().localScale();
    // A box from x = 100 to 300 scaled by 1.5 becomes 50 to 350 about pivot 0.5, but 100 to 400
    // about pivot 0.
    if (ls.x != 1 || ls.y != 1) {
        Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
        Vec2 at = box.min + Vec2{box.size().x * pivot.x, box.size().y * pivot.y};
        box = {at + Vec2{(box.min.x - at.x) * ls.x, (box.min.y - at.y) * ls.y},
               at + Vec2{(box.max.x - at.x) * ls.x, (box.max.y - at.y) * ls.y}};
        // Lengths in canvas units have a single factor, so the smaller axis decides: a scale of
        // (2, 0.5) halves them. The floor stops an element shrunk to nothing from making the
        // factor zero.
        scale *= std::max(std::min(std::abs(ls.x), std::abs(ls.y)), 1e-4f);
    }
    if (r) {
        // Kept for UiRect::box and scale. Objects skipped as inactive keep the values of their
        // last layout.
        r->box_ = box;
        r->scale_ = scale;
    }
    entries_.push_back({&object, box, scale, canvas});
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        // A canvas inside a canvas is laid out as its own root.
        if (UiCanvas* inner = c.getComponent<UiCanvas>(); inner && inner->system_ == this) continue;
        walk(c, box, scale, canvas);
    }
}

// With canvases 0, 1 and 2 and only 1 modal, this is the first entry of canvas 1, so canvases 1
// and 2 can be hit and canvas 0 cannot. Without a modal canvas it is 0, which admits every entry.
size_t UiSystem::modalStart() const {
    for (size_t i = sorted_.size(); i-- > 0;)
        if (sorted_[i]->modal) {
            for (size_t e = 0; e < entries_.size(); ++e)
                if (entries_[e].canvas >= i) return e;
            return entries_.size();
        }
    return 0;
}

// ---- questions ----

namespace {
// A button counts even when it is not interactable, so a press on it stops there instead of
// reaching what lies behind.
bool takesPresses(const GameObject& g) {
    for (auto& c : g.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<const UiButton*>(c.get())) return true;
        if (auto* graphic = dynamic_cast<const UiGraphic*>(c.get());
            graphic && graphic->raycastTarget())
            return true;
    }
    return false;
}
}  // namespace

// Tests whole boxes, edges included, so the cut-off corners of a rounded shape are hit too.
GameObject* UiSystem::hitTest(Vec2 p) {
    layout();
    size_t first = modalStart();
    for (size_t i = entries_.size(); i-- > first;) {
        const Entry& e = entries_[i];
        if (e.box.contains(p) && takesPresses(*e.object)) return e.object;
    }
    return nullptr;
}

// Reads the registered canvases directly, so the answer needs no layout and cannot be stale.
bool UiSystem::modalActive() {
    for (UiCanvas* c : canvases_)
        if (c->modal && c->isActiveAndEnabled()) return true;
    return false;
}

bool UiSystem::isOverInterface(Vec2 p) { return modalActive() || hitTest(p) != nullptr; }

std::optional<UiBox> UiSystem::boxOf(GameObject& object) {
    layout();
    for (const Entry& e : entries_)
        if (e.object == &object) return e.box;
    return std::nullopt;
}

std::optional<Vec2> UiSystem::screenPointOf(GameObject& object) {
    auto box = boxOf(object);
    if (!box) return std::nullopt;
    return box->center();
}

bool UiSystem::isPointerOverInterface() {
    UiSystem* ui = find();
    if (!ui) return false;
    Vec3 p = Input::mousePosition();
    return ui->isOverInterface({p.x, p.y});
}

bool UiSystem::pressLandedOnInterface() {
    UiSystem* ui = find();
    return ui && ui->lastPressOnInterface();
}

// Climbs from the hit object, so a press on a label inside a button finds the button. Disabled
// buttons are passed over, and the search ends at the nearest canvas object.
UiButton* UiSystem::buttonFor(GameObject* hit) const {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (UiButton* b = g.getComponent<UiButton>(); b && b->enabled()) return b;
        if (g.getComponent<UiCanvas>()) break;
    }
    return nullptr;
}

// ---- input ----

void UiSystem::clickBack() {
    // Only the topmost modal canvas is asked. If it names no back button, the key does nothing and
    // is not handed to a modal canvas below.
    for (size_t i = sorted_.size(); i-- > 0;) {
        UiCanvas* c = sorted_[i];
        if (!c->modal) continue;
        if (c->backButton.empty()) return;
        for (UiButton* b : c->gameObject().getComponentsInChildren<UiButton>())
            if (b->name() == c->backButton) {
                b->click();
                return;
            }
        return;
    }
}

// The modal state is read once and applies to the whole batch; since click handlers run after the
// loop, they cannot alter who owns the remaining events.
InputCapture UiSystem::intercept(const std::vector<InterfaceEvent>& events) {
    InputCapture capture;
    bool modal = modalActive();
    std::vector<Ref<UiButton>> clicks;
    bool back = false;
    for (const InterfaceEvent& e : events) {
        switch (e.type) {
            case InterfaceEvent::Type::PointerDown: {
                GameObject* hit = hitTest(e.position);
                // A press can arrive before the previous one was released, so the earlier button
                // is let go first.
                if (pressed_) pressed_->setHeld(false);
                pressed_ = nullptr;
                if (modal || hit) {
                    gesture_ = Gesture::Interface;
                    lastPressOnInterface_ = true;
                    capture.pointer = true;
                    if (UiButton* b = buttonFor(hit); b && b->interactable) {
                        pressed_ = b;
                        b->setHeld(true);
                    }
                } else {
                    gesture_ = Gesture::Game;
                    lastPressOnInterface_ = false;
                }
                break;
            }
            case InterfaceEvent::Type::PointerUp: {
                if (gesture_ == Gesture::Interface || modal) {
                    capture.pointer = true;
                    if (UiButton* b = pressed_.get()) {
                        b->setHeld(false);
                        // The release has to resolve to the same button, though not to the same
                        // object: pressing its label and releasing over its background still
                        // clicks, while dragging off cancels.
                        if (buttonFor(hitTest(e.position)) == b) clicks.emplace_back(b);
                    }
                }
                pressed_ = nullptr;
                gesture_ = Gesture::None;
                break;
            }
            case InterfaceEvent::Type::PointerMove:
            case InterfaceEvent::Type::PointerDrag:
                if (gesture_ == Gesture::Interface || modal) capture.pointer = true;
                break;
            case InterfaceEvent::Type::KeyDown:
            case InterfaceEvent::Type::KeyUp:
                if (modal) {
                    capture.keys = true;
                    // Acts on the release of the key, and the flag makes several releases in one
                    // step count once.
                    if (e.type == InterfaceEvent::Type::KeyUp && e.key == Key::Escape) back = true;
                }
                break;
        }
    }
    // Covers steps without events: a finger resting on a button still keeps the pointer from the
    // game.
    if (gesture_ == Gesture::Interface || modal) capture.pointer = true;
    if (modal) capture.keys = true;
    // An earlier handler may have destroyed a later button, so each reference is checked again
    // just before its click.
    for (auto& b : clicks)
        if (UiButton* button = b.get()) button->click();
    if (back) {
        // The click handlers may have opened, closed or removed canvases, and clickBack reads
        // sorted_, so it is rebuilt first.
        layout();
        clickBack();
    }
    return capture;
}

// ---- drawing ----

void UiSystem::collectOverlay(DrawQueue& queue, int w, int h) {
    // Uses the size the renderer passes in, which need not be the current screen's.
    layout(w, h);
    UiPainter painter(queue);
    for (const Entry& e : entries_)
        for (auto& c : e.object->components())
            if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->enabled())
                g->paint(painter, e.box, e.scale);
}

}  // namespace nitro

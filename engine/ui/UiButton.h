#pragma once
// A pressable interface element. A press that lands on the button's box (or on a graphic
// below it that is not a button of its own) and is released over the same button clicks it.
// A click runs `action` (code), then the operation `method` on `target`, then each of `calls`
// in order: a behaviour's operation by name on the components of its target object, with the
// argument object when one is given (data binds buttons this way, as timed calls name
// operations; "target" and "method" are the short form of one call). While held, the button's
// image on the same object is drawn tinted by `pressedColor`. Automation scripts press buttons
// by their object's name (`tap NAME`).
//
// Data fields: "target" (object), "method" ("Name"), "calls" ([{"target": object, "method":
// "Name", "argument": object or null}]), "interactable" (true), "pressedColor"
// ([0.8, 0.8, 0.8, 1]).

#include <functional>
#include <string>
#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

// One operation a click calls.
struct UiCall {
    Ref<GameObject> target;
    std::string method;
    Ref<GameObject> argument;  // passed to the method when set
    static void describe(Describe<UiCall>& d);
};

class UiButton : public Component {
  public:
    static void describe(Describe<UiButton>& d);

    Ref<GameObject> target;
    std::string method;
    std::vector<UiCall> calls;
    bool interactable = true;
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    std::function<void()> action;

    // Runs the click now (what a press and release on the button do).
    void click();
    bool held() const { return held_; }

    void onDisable() override;

  private:
    friend class UiSystem;
    void setHeld(bool held);
    bool held_ = false;
};

}  // namespace nitro

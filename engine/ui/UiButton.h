#pragma once
// A pressable interface element. A press that lands on the button's box (or on a graphic
// below it that is not a button of its own) and is released over the same button clicks it.
// A click calls `onClick` (code) and then `method` on the components of `target` (data: a
// behaviour's operation by name, as timed calls name them). While held, the button's image
// on the same object is drawn tinted by `pressedColor`. Automation scripts press buttons by
// their object's name (`tap NAME`).
//
// Data fields: "target" (an object), "method" (a described method of one of its components),
// "interactable" (true), "pressedColor" ([0.8, 0.8, 0.8, 1]).

#include <functional>
#include <string>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class UiButton : public Component {
  public:
    static void describe(Describe<UiButton>& d);

    Ref<GameObject> target;
    std::string method;
    bool interactable = true;
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    std::function<void()> onClick;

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

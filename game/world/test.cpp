/*
 * Tilts an object to -30 degrees about x in half a second, then turns it back to zero through a
 * completion callback.
 */
#include "game/world/test.h"

#include "input/Input.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "tween/Tween.h"

namespace nitro {

void test::describe(Describe<test>& d) {
    d.field("gb", &test::gb)
        .method("Brake_rotation", &test::Brake_rotation)
        .method("normalPosition", &test::normalPosition);
}

void test::update() {
    if (Input::getKeyDown(Key::UpArrow)) Brake_rotation();
}

void test::Brake_rotation() {
    if (!gb) return;
    // The callback goes to this component's object, not to gb, because normalPosition is a method
    // of this component.
    Tween::rotateTo(*gb, Vec3{-30, 0, 0},
                    {.time = 0.5f, .onComplete = {"normalPosition", &gameObject()}});
}

void test::normalPosition() {
    if (!gb) return;
    Tween::rotateTo(*gb, Vec3{0, 0, 0}, {.time = 0.5f, .onComplete = "StateChange"});
}

}  // namespace nitro

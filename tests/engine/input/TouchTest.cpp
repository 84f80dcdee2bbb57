#include <gtest/gtest.h>

#include <vector>

#include "input/Input.h"

using namespace nitro;

namespace {

// The touches of the next frame after `feed` told the system something.
const std::vector<Touch>& nextFrame(InputSystem& in) {
    in.pollInput();
    return in.touches();
}

}  // namespace

TEST(Touches, FurtherFingersAreTouchesBesideThePointerAndNothingMore) {
    InputSystem in;
    in.feed().pointerDown({10, 10});
    in.feed().fingerDown(42, {100, 50});
    auto t = nextFrame(in);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[1].fingerId, 1);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
    EXPECT_TRUE(in.pointerDownThisFrame());
    EXPECT_EQ(in.events().size(), 1u);  // the pointer's press only

    in.feed().fingerMove(42, {104, 53});
    t = nextFrame(in);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].phase, TouchPhase::Moved);
    EXPECT_EQ(t[1].deltaPosition.x, 4);
    EXPECT_EQ(t[1].deltaPosition.y, 3);
    EXPECT_EQ(in.pointerPosition().x, 10);  // a further finger moves no pointer

    // The pointer lifts; the other finger stays a further finger, the pointer's id is free.
    in.feed().pointerUp({10, 10});
    t = nextFrame(in);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    t = nextFrame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_FALSE(in.pointerHeld());

    // A finger that goes down and up between two frames is seen going down, then up.
    in.feed().fingerDown(5, {200, 200});
    in.feed().fingerUp(5, {201, 200});
    t = nextFrame(in);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].fingerId, 2);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
    t = nextFrame(in);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].phase, TouchPhase::Ended);
    EXPECT_EQ(t[1].position.x, 201);
    in.feed().fingerUp(42, {104, 53});
    in.feed().fingerUp(99, {0, 0});  // never down: nothing
    t = nextFrame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(nextFrame(in).empty());
}

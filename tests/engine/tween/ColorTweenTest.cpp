/*
 * Runs colour tweens on components that expose their colour in three ways: through registered
 * accessors, a described "color" field, or the ColorTarget interface. Each test starts tweens on
 * an object, steps the engine by whole frames and compares the colours. The expected values rest
 * on 60 frames making one second.
 */
#include <gtest/gtest.h>

#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "support/TestEngine.h"
#include "tween/ColorAccess.h"
#include "tween/Tween.h"
#include "tween/TweenSystem.h"

using namespace nitro;

namespace {

// Stands in for a renderer whose material colour is reached through registered accessors.
struct FakeRenderer : Component {
    Color materialColor{1, 1, 1, 1};
    // Counts the setter's calls, which shows whether a finished tween still writes an unchanged
    // colour.
    int writes = 0;
};

// Stands in for a text mesh that simply describes a "color" field.
struct FakeText : Component {
    Color color{0, 0, 1, 1};
    static void describe(Describe<FakeText>& d) { d.field("color", &FakeText::color); }
};

// A component that implements the interface itself.
struct FakeSprite : Component, ColorTarget {
    Color c{0, 1, 0, 0.5f};
    Color tweenColor() const override { return c; }
    void setTweenColor(Color v) override { c = v; }
};

// The negative case: it offers no colour, and a tween over its object must pass it by.
struct NoColor : Component {};

class ColorTweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry::instance().add<FakeText>("FakeText");
        ColorAccess::registerType<FakeRenderer>(
            [](const FakeRenderer& r) { return r.materialColor; },
            [](FakeRenderer& r, Color c) {
                r.materialColor = c;
                ++r.writes;
            });
    }
    // The accessor registration is static and would otherwise outlast the test.
    void TearDown() override { ColorAccess::unregisterType(typeid(FakeRenderer)); }

    test::TestEngine t{{.assetDir = "", .install = [](Engine& e) {
                            e.addSystem(std::make_unique<TweenSystem>());
                        }}};
};

void expectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

}  // namespace

TEST_F(ColorTweenTest, ColorToReachesEveryKindOfColourOnTheObjectAndItsChildren) {
    GameObject* root = t.scene().createObject("label");
    GameObject* child = t.scene().createObject("shadow", &root->transform());
    auto* renderer = root->addComponent<FakeRenderer>();
    auto* text = child->addComponent<FakeText>();
    auto* sprite = child->addComponent<FakeSprite>();
    child->addComponent<NoColor>();
    EXPECT_FALSE(ColorAccess::hasColor(*child->getComponent<NoColor>()));

    // The 0.5 s delay takes 30 frames. Another 30 reach the middle of the 1 s tween, where blue to
    // red stands at (0.5, 0, 0.5). The last 31 are the remaining half plus one frame to spare for
    // rounding.
    Tween::colorTo(root, Color::red(), {.time = 1, .delay = 0.5f, .ease = EaseType::Linear});
    t.frames(30);
    expectColor(renderer->materialColor, Color::white());  // still in its delay
    t.frames(30);
    expectColor(text->color, Color{0.5f, 0, 0.5f, 1});
    t.frames(31);
    expectColor(renderer->materialColor, Color::red());
    expectColor(text->color, Color::red());
    expectColor(sprite->c, Color::red());
    int writes = renderer->writes;
    t.frames(5);
    EXPECT_EQ(renderer->writes, writes);  // finished tweens leave colours alone
}

TEST_F(ColorTweenTest, FadeToChangesOnlyAlphaAndComposesWithAColourTween) {
    GameObject* g = t.scene().createObject("logo");
    auto* text = g->addComponent<FakeText>();
    text->color = Color{0.2f, 0.4f, 0.6f, 0};
    Tween::fadeTo(g, 1, {.time = 1});
    // Only r is set, so the other channels stay free for the fade running on the same component.
    Tween::colorTo(g, TweenChannels{.r = 1}, {.time = 0.5f, .ease = EaseType::Linear});
    t.frames(15);
    // 15 frames are half of the 0.5 s tween: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(text->color.r, 0.6f, 1e-3f);
    // Only a quarter of the fade has passed, so the default easing must start faster than linear,
    // which would give 0.25.
    EXPECT_GT(text->color.a, 0.5f);
    t.frames(50);
    expectColor(text->color, Color{1, 0.4f, 0.6f, 1});
}

TEST_F(ColorTweenTest, IncludeChildrenFalseLeavesChildrenAlone) {
    GameObject* root = t.scene().createObject("root");
    GameObject* child = t.scene().createObject("child", &root->transform());
    auto* mine = root->addComponent<FakeText>();
    auto* theirs = child->addComponent<FakeText>();
    Tween::colorTo(root, Color::black(), {.time = 0.1f, .includeChildren = false});
    // The tween needs 6 frames, so 10 take it safely past its end.
    t.frames(10);
    expectColor(mine->color, Color::black());
    expectColor(theirs->color, Color{0, 0, 1, 1});
}

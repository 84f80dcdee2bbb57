/*
 * Checks text layout as plain geometry, then the two components that show text. The layout tests
 * measure one word once and derive the other expected boxes from that width, so they don't depend
 * on the exact metrics of the default font. The component tests change the text or the anchor and
 * read the bounds or the screen rectangle straight back, without running a frame.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/Font.h"
#include "render/TextLabel.h"
#include "render/TextLayout.h"
#include "render/TextMesh.h"
#include "scene/GameObject.h"

using namespace nitro;

TEST(TextLayout, AnchorsPlaceTheBoxAndLinesStack) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    TextLayoutResult one =
        layoutText(*font, "Hello", 1.0f, TextAnchor::UpperLeft, TextAlignment::Left);
    EXPECT_NEAR(one.boxMax.y, 0, 1e-5f);
    EXPECT_NEAR(one.boxMin.x, 0, 1e-5f);
    EXPECT_NEAR(one.boxMax.y - one.boxMin.y, 1.0f, 1e-3f);  // one line is one size unit high
    float width = one.boxMax.x - one.boxMin.x;
    EXPECT_GT(width, 2.0f);
    EXPECT_EQ(one.quads.size(), 5u);
    TextLayoutResult mid =
        layoutText(*font, "Hello", 2.0f, TextAnchor::MiddleCenter, TextAlignment::Left);
    // At size 2 the box is 2 * width wide, so centring puts its left edge at -width; its height of
    // 2 puts the top at 1.
    EXPECT_NEAR(mid.boxMin.x, -width, 1e-3f);
    EXPECT_NEAR(mid.boxMax.y, 1.0f, 1e-3f);
    TextLayoutResult low =
        layoutText(*font, "Hello", 1.0f, TextAnchor::LowerRight, TextAlignment::Left);
    EXPECT_NEAR(low.boxMax.x, 0, 1e-5f);
    EXPECT_NEAR(low.boxMin.y, 0, 1e-5f);
    // Two lines: the box grows by a line height; the short line centres under the long one.
    TextLayoutResult two =
        layoutText(*font, "Hello\nHi", 1.0f, TextAnchor::UpperLeft, TextAlignment::Center);
    EXPECT_NEAR(two.boxMax.y - two.boxMin.y, 1.0f + font->lineHeight(), 1e-3f);
    // The newline makes no quad: "Hello" takes quads 0 to 4, so "H" and "i" are 5 and 6.
    float hiLeft = two.quads[5].min.x, hiRight = two.quads[6].max.x;
    EXPECT_NEAR((hiLeft + hiRight) * 0.5f, width * 0.5f, 0.12f);
    // Spaces advance without a quad; unknown code points fall back to '?'.
    EXPECT_EQ(layoutText(*font, "a b", 1, TextAnchor::UpperLeft, TextAlignment::Left).quads.size(),
              2u);
    // These three bytes are one UTF-8 code point; reading byte by byte would give three quads.
    EXPECT_EQ(layoutText(*font, "\xE4\xB8\xAD", 1, TextAnchor::UpperLeft, TextAlignment::Left)
                  .quads.size(),
              1u);
}

TEST(TextMeshes, MeshFollowsTheTextAndScreenLabelsHangFromTheirAnchor) {
    test::TestEngine t{test::renderOptions("")};
    GameObject* g = t.scene().createObject("Score");
    auto* tm = g->addComponent<TextMesh>();
    tm->setAnchor(TextAnchor::MiddleCenter);
    tm->setCharacterSize(0.5f);
    tm->setText("0");
    Bounds b0;
    ASSERT_TRUE(tm->bounds(b0));
    tm->setText("1234m");
    Bounds b1;
    ASSERT_TRUE(tm->bounds(b1));
    // Five characters against one; the factor of 3 leaves room for glyphs of different widths.
    EXPECT_GT(b1.size().x, b0.size().x * 3);
    EXPECT_NEAR(b1.center.x, 0, 0.1f);
    tm->setText("");
    // Empty text has no extent, which bounds reports by returning false.
    EXPECT_FALSE(tm->bounds(b1));

    auto* label = t.scene().createObject("Label")->addComponent<TextLabel>();
    label->setText("Coins");
    label->setFontSize(20);
    label->setAnchor(TextAnchor::UpperRight);
    label->setPosition({-10, -10});
    // The rectangle holds the minimum in x, y and the maximum in z, w. The upper right corner sits
    // at 640 - 10 = 630 and 1136 - 10 = 1126.
    Vec4 r = label->screenRect(640, 1136);
    EXPECT_NEAR(r.z, 630, 0.01f);
    EXPECT_NEAR(r.w, 1126, 0.01f);
    EXPECT_NEAR(r.w - r.y, 20, 0.01f);
    // The scale is 1136 / 568 = 2, and it applies to the offset as well as the font: 640 - 2 * 10
    // = 620, and 2 * 20 = 40 high.
    label->setReferenceHeight(568);  // a layout made for half the height scales up twice
    r = label->screenRect(640, 1136);
    EXPECT_NEAR(r.z, 620, 0.01f);
    EXPECT_NEAR(r.w - r.y, 40, 0.01f);
}

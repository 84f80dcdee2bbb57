#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/Font.h"
#include "scene/Asset.h"

using namespace nitro;

// A started engine bakes the bundled faces while its scene loads; scene data naming one of
// them gets that bake, not a second one of its own.
TEST(Font, SceneDataNamingABundledFaceSharesItsBake) {
    test::TestEngine t{test::renderOptions()};
    const std::string full = t.engine().assets().fullPath("fonts/DejaVuSans-Bold.ttf");
    if (!Font::bundledFrom(full))
        GTEST_SKIP() << "an earlier engine in this process baked the faces from another folder";
    auto named = t.engine().assets().load<Font>("fonts/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(named);
    EXPECT_EQ(named, Font::defaultBoldFont());
    EXPECT_NE(named, Font::defaultFont());
    EXPECT_EQ(named->assetPath(), "fonts/DejaVuSans-Bold.ttf");
    EXPECT_GT(named->glyph('A').advance, 0);
    EXPECT_GT(Font::defaultFont()->glyph('A').advance, 0);
}

// The start-up builds an engine from its options and the game values it is handed; the engine
// itself names no game (a toy game value stands in here).

#include <gtest/gtest.h>

#include <stdexcept>

#include "Startup.h"
#include "core/Random.h"
#include "render/RenderSystem.h"
#include "services/GameServices.h"
#include "support/TestEngine.h"

namespace nitro {

namespace {
// The toy game's callbacks capture nothing, so they count through these two globals; SetUp zeroes
// them, or one test's calls would show up in the next.
int gRegistered = 0;
int gResets = 0;

Game toyGame(std::string firstScene) {
    return {.name = "toy",
            .windowTitle = "Toy Game",
            .firstScene = std::move(firstScene),
            .registerTypes = [] { ++gRegistered; },
            .resetStatics = [] { ++gResets; }};
}

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gRegistered = gResets = 0;
        data_ = test::makeTempDir("startup");
        options_.engine = {.assetDir = NITRO_TEST_ASSET_DIR, .dataDir = data_, .headless = true};
        options_.seed = 7;
    }
    void TearDown() override {
        GameServices::reset();
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(data_, ec);
    }
    std::string data_;
    StartOptions options_;
};
}  // namespace

TEST_F(StartupTest, RegistersAndResetsTheGamesAndNamesTheWindowAfterTheFirst) {
    const std::vector<Game> games{toyGame("Demo")};
    auto engine = startEngine(options_, games);
    EXPECT_EQ(gRegistered, 1);
    EXPECT_EQ(gResets, 1);
    RenderSystem* render = RenderSystem::find(*engine);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->title(), "Toy Game");
    EXPECT_FALSE(render->hasWindow());

    // The random numbers start from the seed of the options.
    int drawn = Random::range(0, 1000000);
    // Seeding again with 7, the seed in options_, must replay the first draw; this holds only if
    // nothing drew a number between the start and the draw above.
    Random::seed(7);
    EXPECT_EQ(drawn, Random::range(0, 1000000));

    EXPECT_EQ(firstScene(*engine, games), "Demo");
    // An empty firstScene falls back to the front of the engine's build scenes.
    EXPECT_EQ(firstScene(*engine, {toyGame("")}), engine->buildScenes().front());
    // The engine is gone before the shared state is reset. resetStatics then runs a second time,
    // after the call made at the start, hence 2.
    engine.reset();
    resetSharedState(games);
    EXPECT_EQ(gResets, 2);

    // A title set in the options wins over the game's windowTitle.
    options_.systems.render.title = "Chosen";
    EXPECT_EQ(RenderSystem::find(*startEngine(options_, games))->title(), "Chosen");
}

TEST_F(StartupTest, TheServicesOptionsDecideTheSignInAtStart) {
    for (bool signIn : {false, true}) {
        options_.systems.services.signInAtStart = signIn;
        auto engine = startEngine(options_, {toyGame("Demo")});
        engine->loadSceneNow("Demo");
        engine->frame(1.0f / 60.0f);
        EXPECT_EQ(GameServices::isSignedIn(), signIn);
    }
}

TEST_F(StartupTest, RefusesAGameWithoutItsRegistrationOrReset) {
    Game broken = toyGame("Demo");
    // registerTypes stays valid here, so gRegistered still being 0 at the end shows that the check
    // comes before any registration.
    broken.resetStatics = nullptr;
    try {
        startEngine(options_, {broken});
        ADD_FAILURE() << "started";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"toy\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(gRegistered, 0);
}

}  // namespace nitro

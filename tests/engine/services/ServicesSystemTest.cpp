#include <gtest/gtest.h>

#include "scene/Engine.h"
#include "services/GameServices.h"
#include "services/ServicesModule.h"
#include "services/ServicesSystem.h"
#include "support/TestEngine.h"

using namespace nitro;

TEST(ServicesSystem, AnswersArriveBetweenFramesNotDuringTheRequest) {
    test::TestEngine t{{.assetDir = "", .install = [](Engine& e) { installServicesSystem(e); }}};
    ASSERT_NE(t.engine().findSystem<ServicesSystem>(), nullptr);
    int delivered = 0;
    GameServices::post([&] { ++delivered; });
    EXPECT_EQ(delivered, 0);
    t.frames(1);
    EXPECT_EQ(delivered, 1);
    t.frames(1);
    EXPECT_EQ(delivered, 1);
    GameServices::reset();
}

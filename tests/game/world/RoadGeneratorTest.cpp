/*
 * Checks how two road blocks leapfrog each other to keep the road going. The tests call
 * onTriggerEnter on a block by hand and then read the position and name of its partner, so no
 * physics contact is needed. A block that has just moved its partner is locked for a while, and
 * the number in the new names is shared by both blocks and outlives a scene load.
 */
#include "game/world/RoadGenerator.h"

#include <gtest/gtest.h>

#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "physics/BoxCollider.h"

using namespace nitro;
using namespace nitro::test;

namespace {

// Two road blocks of 100 units, each the other's partner, 200 units apart when moved.
class RoadBlocksTest : public ::testing::Test {
  protected:
    // Can be called again within a test: it loads the scene afresh and points a, b and rider at
    // new objects. The partners are linked once both blocks exist.
    void build() {
        t.load("Road");
        a = block("A", 0);
        b = block("B", -100);
        a->otherRoadBlock = &b->gameObject();
        b->otherRoadBlock = &a->gameObject();
        GameObject* p = t.scene().createObject("Rider");
        p->setTag("Player");
        rider = p->addComponent<BoxCollider>();
        t.frames(1);
    }
    RoadGenerator* block(const char* name, float z) {
        GameObject* g = t.scene().createObject(name);
        g->transform().setPosition({0, 0, z});
        auto* c = g->addComponent<BoxCollider>();
        c->setIsTrigger(true);
        c->setSize({10, 1, 100});
        // The centre at 50 makes a block cover its position up to 100 units ahead, so B at -100
        // ends where A begins.
        c->setCenter({0, 0, 50});
        auto* r = g->addComponent<RoadGenerator>();
        r->BlockDistance = 200;
        return r;
    }
    float zOf(RoadGenerator* r) { return r->transform().position().z; }

    QuietLog quiet;
    // Must be declared before the engine, whose initializer reads the directory from it.
    RigAssets assets{{"Road"}};
    GameTestEngine t{{.assetDir = assets.dir()}};
    RoadGenerator *a = nullptr, *b = nullptr;
    BoxCollider* rider = nullptr;
};

}  // namespace

TEST_F(RoadBlocksTest, EnteringABlockMovesItsPartnerAheadOnceWithinHalfASecond) {
    build();
    a->onTriggerEnter(*rider);
    EXPECT_EQ(zOf(b), 100);
    EXPECT_EQ(b->gameObject().name(), "road1");
    t.seconds(0.3f);
    a->onTriggerEnter(*rider);
    EXPECT_EQ(zOf(b), 100);  // locked
    t.seconds(0.25f);
    a->onTriggerEnter(*rider);
    // 0.3 + 0.25 = 0.55 seconds have passed, so the lock is over and the partner goes from 100 to
    // 300. The refused entry used up no number: the name is road2.
    EXPECT_EQ(zOf(b), 300);
    EXPECT_EQ(b->gameObject().name(), "road2");
}

TEST_F(RoadBlocksTest, OnlyThePlayerMovesBlocks) {
    build();
    for (const char* tag : {"trafficCar", "coin", "player"}) {
        rider->gameObject().setTag(tag);
        a->onTriggerEnter(*rider);
        EXPECT_EQ(zOf(b), -100) << tag;
    }
    // "OtherPlayer" passes and "player" does not, so the tag has to contain "Player" in that exact
    // case.
    rider->gameObject().setTag("OtherPlayer");
    a->onTriggerEnter(*rider);
    EXPECT_EQ(zOf(b), 100);
}

TEST_F(RoadBlocksTest, TheRunsEndKeepsABlockThatJustMovedLocked) {
    build();
    a->onTriggerEnter(*rider);
    // The run ends while the lock still holds. Even a full second later it has not opened.
    playerBIKEControl::gameEnded.raise(nullptr, EventArgs::empty());
    t.seconds(1);
    a->onTriggerEnter(*rider);
    EXPECT_EQ(zOf(b), 100);
    b->onTriggerEnter(*rider);  // the other block was never locked
    EXPECT_EQ(zOf(a), 200);
}

TEST_F(RoadBlocksTest, BlockNamesKeepCountingAcrossRuns) {
    build();
    // Even turns enter A and move B, odd turns enter B and move A, so B gets 1, 3, 5 and A gets 2,
    // 4, 6. The 0.55 seconds outlast the lock.
    for (int i = 0; i < 6; ++i) {
        (i % 2 ? b : a)->onTriggerEnter(*rider);
        t.seconds(0.55f);
    }
    EXPECT_EQ(b->gameObject().name(), "road5");
    EXPECT_EQ(a->gameObject().name(), "road6");
    build();  // the next run: the scene is loaded again
    a->onTriggerEnter(*rider);
    EXPECT_EQ(b->gameObject().name(), "road7");
}

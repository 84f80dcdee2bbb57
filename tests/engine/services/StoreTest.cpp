/*
 * Runs purchases through the Store facade, from the request over the confirmation dialog to the
 * completed or failed signal. The fixture collects both signals in vectors, and the tests compare
 * these with the dialog's texts and the log. Apart from the one made offline, purchases need an
 * initialised store first.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/Log.h"
#include "scene/GameObject.h"
#include "services/Connectivity.h"
#include "services/LocalStore.h"
#include "services/ServicesSystem.h"
#include "services/Store.h"
#include "ui/UiText.h"

using namespace nitro;

namespace {
class StoreTest : public test::ServicesTest {
  protected:
    void SetUp() override {
        Store::purchaseCompleted().subscribe(
            [this](const std::string& p) { completed.push_back(p); });
        // Product and reason are joined into one string, so a single comparison checks both.
        Store::purchaseFailed().subscribe([this](const std::string& p, const std::string& why) {
            failed.push_back(p + ": " + why);
        });
    }
    std::string textOf(const std::string& name) {
        GameObject* g = GameObject::find(name);
        // A missing object yields an empty string; one that is found must carry a UiText.
        return g ? g->getComponent<UiText>()->text : "";
    }
    std::vector<std::string> completed, failed;
};
}  // namespace

TEST_F(StoreTest, TheStoreInitialisesWithTheFirstSceneUnlessOffline) {
    EXPECT_FALSE(Store::isInitialized());
    // Called by hand in place of a real scene load; this is the step that initialises the store.
    t.engine().findSystem<ServicesSystem>()->afterSceneLoad();
    EXPECT_TRUE(Store::isInitialized());
    ASSERT_TRUE(Store::product("COINS 10000"));
    EXPECT_EQ(Store::product("COINS 10000")->price, "$2.99");

    // A fresh provider starts uninitialised, which the offline half needs after the successful
    // start above.
    Store::setProvider(std::make_shared<LocalStore>(LocalStore::configuredProducts()));
    Connectivity::setOnline(false);
    LogCapture log;
    Store::initialize();
    EXPECT_FALSE(Store::isInitialized());
    EXPECT_TRUE(log.contains("store: not initialised (offline)"));
    Store::purchase("COINS 2000");
    t.frames(1);
    EXPECT_FALSE(shown("StoreDialog"));
    EXPECT_EQ(failed, std::vector<std::string>{"COINS 2000: store not initialised"});
}

TEST_F(StoreTest, AConfirmedPurchaseCompletesBetweenFramesACancelledOneFails) {
    Store::initialize();
    LogCapture log;
    Store::purchase("COINS 10000");
    t.frames(1);
    EXPECT_TRUE(log.contains("store: confirm purchase of COINS 10000 for $2.99"));
    EXPECT_EQ(textOf("Message"), "COINS 10000");
    EXPECT_EQ(textOf("Detail"), "$2.99");
    // One purchase at a time.
    Store::purchase("COINS 2000");
    // The second request failed without replacing the first, so this tap still confirms COINS
    // 10000.
    ASSERT_TRUE(tap("StoreBuy"));
    EXPECT_EQ(completed, std::vector<std::string>{"COINS 10000"});
    EXPECT_EQ(failed, std::vector<std::string>{"COINS 2000: another purchase is in progress"});
    EXPECT_FALSE(shown("StoreDialog"));

    Store::purchase("COINS 50000");
    t.frames(1);
    ASSERT_TRUE(tap("StoreCancel"));
    Store::purchase("COINS 2000");
    t.frames(1);
    // The back key counts as a cancel, just like the button, and reports the same reason.
    backKey();
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(failed.back(), "COINS 2000: cancelled");
    EXPECT_EQ(failed[failed.size() - 2], "COINS 50000: cancelled");
    EXPECT_TRUE(log.contains("store: purchase cancelled: COINS 50000"));

    Store::purchase("COINS 1");
    t.frames(1);
    EXPECT_EQ(failed.back(), "COINS 1: no such product");
}

/*
 * Checks the limit on review prompts, both through the StoreReview facade and on LocalStoreReview
 * itself. The tests move a hand-set clock instead of waiting, and a second provider over the same
 * data folder shows that the count outlives the first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesTestSupport.h"
#include "core/Log.h"
#include "services/Connectivity.h"
#include "services/LocalStoreReview.h"
#include "services/StoreReview.h"

using namespace nitro;

namespace {
// Counted in seconds: the test adds 24 * 3600 for a day.
int64_t gNow = 1700000000;
int64_t fakeNow() { return gNow; }
}  // namespace

TEST_F(ServicesTest, TheReviewPromptShowsThreeTimesAYearAndRatingOpensTheStorePage) {
    auto review = LocalStoreReview::configured();
    review->setClock(fakeNow);
    StoreReview::setProvider(review);
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(StoreReview::canRequestReview()) << i;
        StoreReview::requestReview();
        t.frames(1);
        ASSERT_TRUE(tap(i == 0 ? "DialogYes" : "DialogNo"));
        gNow += int64_t{24} * 3600;
    }
    EXPECT_TRUE(log.contains("store review: rate"));
    EXPECT_TRUE(log.contains("open url: market://details?id=com.nitrolane.trafficracer"));
    EXPECT_EQ(log.count("store review: prompt"), 3);
    EXPECT_FALSE(StoreReview::canRequestReview());
    StoreReview::requestReview();
    t.frames(1);
    EXPECT_FALSE(shown("ReviewPrompt"));
    EXPECT_TRUE(log.contains("store review: declined (shown 3 times in the last 365 days)"));

    // The count is kept in the data folder; a year after the first prompt one more is allowed.
    auto again = LocalStoreReview::configured();
    again->setClock(fakeNow);
    EXPECT_FALSE(again->canRequestReview());
    // The loop left the clock 3 days after the first prompt; 363 more make 366, which puts that
    // prompt outside the 365-day window.
    gNow += 363LL * 24 * 3600;
    EXPECT_TRUE(again->canRequestReview());
    Connectivity::setOnline(false);
    EXPECT_FALSE(again->canRequestReview());
}

TEST_F(ServicesTest, ADamagedQuotaFileCountsForNothing) {
    // Three lines, as many as the quota allows, so counting them as recent prompts would block the
    // request.
    std::ofstream(t.dataDir() + "/storereview.txt") << "garbage\n\n12x\n";
    auto review = LocalStoreReview::configured();
    EXPECT_TRUE(review->canRequestReview());
}

/*
 * Checks that an alert is written to the log and that pressing it answers with a button index.
 * Each test raises an alert, subscribes to completed() and then presses an element by name or uses
 * the back key. The subscription has to come before the press, because the index is known only
 * through that callback.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/Log.h"
#include "services/NativeUI.h"

using namespace nitro;

TEST_F(ServicesTest, AnAlertIsLoggedAndItsButtonAnswersBetweenFrames) {
    LogCapture log;
    auto alert = NativeUI::alert("Service Unavailable", "Please check your internet connection.");
    ASSERT_TRUE(alert);
    EXPECT_TRUE(log.contains("alert: Service Unavailable: Please check your internet connection."));
    // No button has index -1, so an alert that never answers fails the check below.
    int answer = -1;
    alert->completed().subscribe([&](int i) { answer = i; });
    ASSERT_TRUE(tap("AlertOK"));
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(shown("AlertOK"));
}

TEST_F(ServicesTest, ATwoButtonAlertAnswersYesAsZeroNoAndTheBackKeyAsOne) {
    struct Case {
        const char* how;
        int want;
    };
    // The back key must give the same index as "No", so that leaving the dialog never counts as a
    // yes.
    for (Case c : {Case{"DialogYes", 0}, Case{"DialogNo", 1}, Case{"back", 1}}) {
        LogCapture log;
        auto alert = NativeUI::showTwoButtonAlert("Exit Game", "Are you sure you want to exit?",
                                                  "Yes", "No");
        ASSERT_TRUE(alert);
        EXPECT_TRUE(log.contains("alert: Exit Game: Are you sure you want to exit? [Yes / No]"));
        int answer = -1, answers = 0;
        alert->completed().subscribe([&](int i) {
            answer = i;
            ++answers;
        });
        t.frames(1);
        if (std::string(c.how) == "back")
            backKey();
        else
            ASSERT_TRUE(tap(c.how));
        // One more frame gives a wrongly repeated answer the chance to show up in the count.
        t.frames(1);
        EXPECT_EQ(answer, c.want) << c.how;
        EXPECT_EQ(answers, 1);
    }
}

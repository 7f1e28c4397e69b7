/*
 * Walks the rating dialog from choosing stars to each way of leaving it. Five stars lead to the
 * store page, fewer lead to a comment view inside the same panel, and the other exits dismiss it.
 * After each path the tests look at three results: whether the player counts as having rated, how
 * many times the prompt was rejected, and which analytics events were sent. The last test uses the
 * rejection count to show when the automatic prompt stops.
 */
#include "core/Config.h"
#include "engine/device/Device.h"
#include "screens/UIEvaluatePanel.h"
#include "tests/screens/ScreensFixture.h"

using screenstest::ScreensFixture;

namespace {

// Both paths end in a slash, so a control's name can be appended directly.
constexpr const char* kScore = "GameUIMgr/EvaluatePanel/card/scorePanel/";
constexpr const char* kComment = "GameUIMgr/EvaluatePanel/card/commentPanel/";

// A player past the tutorial (the rating events are not held back) asked to rate.
class RatingPanelTest : public ScreensFixture {
protected:
    void open() {
        // The hook runs before the screens start, so they already see a finished tutorial.
        // Assigning the list replaces it, so calling open() again does not stack hooks.
        beforeScreens = {[](GameMgr& g) { g.guideIndex = 5; }};
        boot();
        ui().createEvaluate();
        driver().frames(2);
        ASSERT_TRUE(shown("GameUIMgr/EvaluatePanel"));
        // Throws away the events logged so far, so a test's next sentEvents() holds only what its
        // own taps caused.
        sentEvents();
    }
    void tap(const std::string& path) {
        driver().tap(path);
        driver().frames(1);
    }
    void star(int n) { tap(std::string(kScore) + "stars/star" + std::to_string(n)); }
    // Each visible mask adds one: after star(3) the masks of stars 1 to 3 show and the sum is 3.
    int lit() {
        int n = 0;
        for (int k = 1; k <= 5; ++k) n += shown(std::string(kScore) + "stars/star" + std::to_string(k) + "/StarsMask");
        return n;
    }
    // True only when the node has left the tree; a panel that is merely hidden still counts as
    // present.
    bool gone() { return find("GameUIMgr/EvaluatePanel") == nullptr; }
};

TEST_F(RatingPanelTest, ItOpensWithNoStarAndOnlyTheHint) {
    open();
    EXPECT_EQ(lit(), 0);
    EXPECT_TRUE(shown(std::string(kScore) + "nostarTxt"));
    EXPECT_FALSE(shown(std::string(kScore) + "continueBtn"));
    EXPECT_FALSE(shown(std::string(kScore) + "nextTimeBtn"));
    EXPECT_TRUE(ui().evaluatePanelUIClone->getComponent<UIEvaluatePanel>()->m_ButControl);
}

TEST_F(RatingPanelTest, FiveStarsLockAndLeadToTheStore) {
    open();
    star(3);
    EXPECT_EQ(lit(), 3);
    // star4Txt shows with three stars lit, so it is not tied to exactly four.
    EXPECT_TRUE(shown(std::string(kScore) + "star4Txt"));
    EXPECT_EQ(text(std::string(kScore) + "continueBtn/Text"), "Give feedback");
    star(5);
    EXPECT_EQ(lit(), 5);
    EXPECT_EQ(text(std::string(kScore) + "continueBtn/Text"), "Google Play");
    EXPECT_TRUE(shown(std::string(kScore) + "star5Txt"));
    EXPECT_FALSE(shown(std::string(kScore) + "star4Txt"));
    star(2);
    EXPECT_EQ(lit(), 5) << "five stars stay";
    tap(std::string(kScore) + "continueBtn");
    EXPECT_TRUE(game().isEvaluate);
    EXPECT_EQ(driver().runtime().device().lastOpenedUrl(), std::string(Config::URL_evaluate));
    EXPECT_TRUE(gone());
    // The three star taps send no event; only the button does.
    EXPECT_EQ(sentEvents(), std::vector<std::string>{"Judge_GooglePlay_Click"});
}

TEST_F(RatingPanelTest, EachWayOutCountsAsItShould) {
    // The taps run in order and start from a newly opened panel. Dismissing adds one rejection,
    // while sending a comment marks the player as having rated, even with one star.
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        bool rated;
        int rejections;
        std::vector<std::string> events;
    } cases[] = {
        {"next time", {std::string(kScore) + "stars/star2", std::string(kScore) + "nextTimeBtn"}, false, 1,
         {"Judge_NextTime_Click"}},
        {"close", {std::string(kScore) + "closeBtn"}, false, 1, {"Judge_Close_Click"}},
        {"close the comment", {std::string(kScore) + "stars/star4", std::string(kScore) + "continueBtn",
                               std::string(kComment) + "commentCloseBtn"}, false, 1,
         {"Judge_Suggest_Click", "Judge_Close_Click"}},
        {"send the comment", {std::string(kScore) + "stars/star1", std::string(kScore) + "continueBtn",
                              std::string(kComment) + "commentSendBtn"}, true, 0, {"Judge_Suggest_Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boots a new game for each case, so every dismissal is expected to count 1 instead of
        // adding up.
        open();
        for (const auto& path : c.taps) tap(path);
        EXPECT_TRUE(gone());
        EXPECT_EQ(game().isEvaluate, c.rated);
        EXPECT_EQ(game().rejectEvaluateNum, c.rejections);
        EXPECT_EQ(sentEvents(), c.events);
    }
}

TEST_F(RatingPanelTest, FewerStarsLeadToTheCommentView) {
    open();
    star(2);
    tap(std::string(kScore) + "continueBtn");
    EXPECT_FALSE(shown(std::string(kScore)));
    EXPECT_TRUE(shown(std::string(kComment) + "commentSendBtn"));
    EXPECT_FALSE(gone());
}

TEST_F(RatingPanelTest, SixDismissalsEndTheAutomaticPromptButNotTheDirectOne) {
    open();
    for (int k = 0; k < 6; ++k) {
        // The stored date and the play time are set on every pass, so neither holds the automatic
        // prompt back. The panel from open() is still up on the first pass, and six taps on its
        // close button give six rejections.
        game().preAutoOpenEvaluateTime = ""; // a new day each time
        game().playTime = 300;
        ui().autoOpenEvaluateUI();
        driver().frames(2);
        ASSERT_FALSE(gone()) << "dismissal " << k + 1;
        tap(std::string(kScore) + "closeBtn");
    }
    EXPECT_EQ(game().rejectEvaluateNum, 6);
    // With the date cleared once more, the six rejections are what keeps the prompt away.
    game().preAutoOpenEvaluateTime = "";
    ui().autoOpenEvaluateUI();
    driver().frames(2);
    EXPECT_TRUE(gone());
    // The direct call does not look at the rejection count.
    ui().createEvaluate();
    driver().frames(2);
    EXPECT_FALSE(gone()) << "unlocking line 5 still asks";
}

} // namespace

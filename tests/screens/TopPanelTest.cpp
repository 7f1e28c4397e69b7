/*
 * Drives the game's top bar through a booted game and checks what a player sees and can press. A
 * test may first give beforeScreens a starting state; it then calls boot(), changes game(), lets
 * driver() run for a while and looks widgets up by their path under kTop. The bar redraws ten
 * times a second, so a changed value shows only after time has passed. The level-up button and the
 * free-experience button take turns in the bar, and needExp reaching zero is what makes a level-up
 * possible.
 */
#include "screens/Guide.h"
#include "tests/screens/ScreensFixture.h"

using screenstest::ScreensFixture;

namespace {

class TopPanelTest : public ScreensFixture {
protected:
    std::string up() { return std::string(kTop) + "/upBtn"; }
    std::string adsUp() { return std::string(kTop) + "/adsUpBtn"; }
    // Fills the current level's bar to `fill` of 100 experience and lets the bar redraw.
    void fillBar(int earned) {
        // needExp counts down to zero: 25 earned on a bar of 100 leaves 75. The bar's length is
        // maxExp, which differs by level, so the same amount can be a different share.
        game().needExp = game().maxExp - BigInteger(earned);
        driver().seconds(0.2);
    }
};

TEST_F(TopPanelTest, BalanceAndLevelFollowTheGameState) {
    boot();
    EXPECT_EQ(text(std::string(kTop) + "/goldTxt"), "$0");
    EXPECT_EQ(text(std::string(kTop) + "/lvBadge/lvTxt"), "1");

    game().addGold(BigInteger(1234567));
    EXPECT_EQ(text(std::string(kTop) + "/goldTxt"), "$0") << "redrawn ten times a second, not at once";
    // Just over one redraw period of 0.1 s, so exactly the next redraw is enough.
    driver().seconds(0.12);
    EXPECT_EQ(text(std::string(kTop) + "/goldTxt"), "$1,234,567");
    EXPECT_EQ(text(std::string(kTop) + "/goldUnitTxt"), "$1.2M");

    // The button stays dead at guideIndex 1 even with a full bar; 2 is the lowest value tested
    // here that lets it go live.
    game().guideIndex = 2;
    driver().seconds(0.2); // the bar was filled by the gold: the button goes live
    driver().tap(up());
    driver().seconds(0.12);
    EXPECT_EQ(text(std::string(kTop) + "/lvBadge/lvTxt"), "2");
    EXPECT_EQ(text(std::string(kTop) + "/goldTxt"), "$1,234,567") << "a level-up costs no gold";
}

// The goal under the bar follows the experience and the level with the redraw.
TEST_F(TopPanelTest, TheNextGoalFollowsExperienceAndLevel) {
    boot();
    const std::string goal = std::string(kTop) + "/nextGoalText";
    EXPECT_EQ(text(goal), "$100 to LV 2: line 2 opens") << "from the first view on";
    // Earned gold counts as experience one for one: 100 - 60 leaves the $40 shown next.
    game().addGold(BigInteger(60));
    driver().seconds(0.12);
    EXPECT_EQ(text(goal), "$40 to LV 2: line 2 opens");
    game().addGold(BigInteger(40));
    driver().seconds(0.12);
    EXPECT_EQ(text(goal), "Level up now: line 2 opens");
    // Levels up without the button, so this test depends on neither guideIndex nor the button's
    // state.
    ASSERT_TRUE(game().upGradeLevel());
    driver().seconds(0.12);
    EXPECT_EQ(text(goal), "Max out line 1 and reset it: ×2 sales, +2%") << "line 2 was the table's last";
}

TEST_F(TopPanelTest, BarAndOnlineTimeAdvanceWithTheRedraw) {
    boot();
    fillBar(25);
    EXPECT_FLOAT_EQ(top().bar->fillAmount(), 0.25f);
    const float before = game().lvOnlineTime;
    driver().seconds(1.0);
    // The time moves in steps of 0.1, so the tolerance lets one redraw fall on either side of the
    // second.
    EXPECT_NEAR(game().lvOnlineTime - before, 1.0f, 0.11f) << "0.1 per redraw";
}

TEST_F(TopPanelTest, FullBarLightsTheLevelUpButtonOnlyWhenItMayBeUsed) {
    struct Case {
        int guideIndex;
        int level;
        bool live;
    } cases[] = {{2, 1, true}, {5, 7, true}, {1, 1, false}, {5, kLevels, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("guideIndex " + std::to_string(c.guideIndex) + ", level " + std::to_string(c.level));
        beforeScreens = {[c](GameMgr& g) {
            g.guideIndex = c.guideIndex;
            g.level = c.level;
        }};
        boot();
        game().needExp = BigInteger(0);
        driver().seconds(0.2);
        EXPECT_TRUE(shown(up()));
        EXPECT_FALSE(shown(adsUp()));
        EXPECT_EQ(live(up()), c.live);
        EXPECT_EQ(shown(up() + "/saoguang_01"), c.live) << "the shine marks a live button";
        const engine::Color label = top().upBtn->node().find("Text")->getComponent<engine::Text>()->color();
        // Green alone tells the two label colours apart: 105 when live, 75 when dead.
        EXPECT_NEAR(label.g, c.live ? 105 / 255.0f : 75 / 255.0f, 1e-6);
        EXPECT_EQ(top().upBtn->node().find("Image")->getComponent<engine::Image>()->grey(), !c.live);
    }
}

TEST_F(TopPanelTest, PressingLevelUpRaisesTheLevelAndOpensTheRewardWorthItsSeconds) {
    beforeScreens = {[](GameMgr& g) { g.guideIndex = 5; }};
    boot();
    // A quarter of line 1's income (100 a sale, 20 a minute) over 2700 s, then 540 s.
    for (int expected : {22500, 4500}) { // new level 2, then new level 3
        const int level = game().level;
        // Each level-up starts a new bar, so it has to be filled again on every pass.
        game().needExp = BigInteger(0);
        driver().seconds(0.2);
        driver().tap(up());
        EXPECT_EQ(game().level, level + 1);
        // 100 × 20 a minute is 2000 a minute; 2700 s is 45 minutes, so 90000, and a quarter is
        // 22500. For 540 s it is 18000 and 4500.
        EXPECT_EQ(levelUp().goldNum, BigInteger(expected));
        EXPECT_TRUE(shown("GameUIMgr/uILevelUpPanel"));
        EXPECT_FALSE(live(up())) << "dead again until the next level is earned";
        EXPECT_EQ(game().lvOnlineTime, 0.0f);
        // Closed so that the next pass sees the panel open anew rather than still up from this
        // one.
        levelUp().Close();
    }
    EXPECT_EQ(sdk->attribution, (std::vector<std::string>{"{\"type\":level,\"level\":2}", "{\"type\":level,\"level\":3}"}));
    EXPECT_EQ(ads.scenes, (std::vector<std::string>{"lvUpTip", "lvUpTip"}));

    // A dead button does nothing.
    game().needExp = BigInteger(50);
    driver().seconds(0.2);
    driver().tap(up());
    EXPECT_EQ(game().level, 3);
}

TEST_F(TopPanelTest, TheTutorialHandOnTheLevelUpButtonGoesWithTheLevelUp) {
    beforeScreens = {[](GameMgr& g) { g.guideIndex = 2; }};
    boot();
    // Discards what booting sent, so the last check compares only events from here on.
    sentEvents();
    game().needExp = BigInteger(0);
    driver().seconds(0.3);
    Guide& guide = *ui().guide;
    ASSERT_TRUE(guide.isGuiding());
    // The guide is already on step 3 while the game's guideIndex is still 2; that moves to 3 only
    // with the tap.
    EXPECT_EQ(guide.curIndex, 3);
    EXPECT_EQ(guide.guideClone->parent(), &top().node()) << "pointing at the button from the bar";
    // More redraws with the bar still full must keep the same hand instead of adding another.
    driver().seconds(0.3);
    EXPECT_EQ(find(std::string(kTop) + "/guideClone"), guide.guideClone.get()) << "one hand";
    driver().tap(up());
    driver().frames(1);
    EXPECT_FALSE(guide.isGuiding());
    EXPECT_EQ(find(std::string(kTop) + "/guideClone"), nullptr);
    EXPECT_EQ(game().guideIndex, 3);
    EXPECT_EQ(sentEvents(), std::vector<std::string>{"Guide_PlayerLvUp"});
}

TEST_F(TopPanelTest, FreeExperienceIsOfferedAtEveryFourthLevelFromTwelve) {
    for (int level : {11, 12, 13, 16, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        beforeScreens = {[level](GameMgr& g) { g.level = level; }};
        boot();
        // Level 12 has a bar of 1000, so 510 fills 51 % of it, as 51 does on a bar of 100.
        fillBar(level == 12 ? 510 : 51); // past any threshold from [0.2, 0.5]
        const bool offered = level % 4 == 0;
        EXPECT_EQ(shown(adsUp()), offered);
        EXPECT_EQ(shown(up()), !offered) << "never both";
        if (offered) {
            EXPECT_EQ(text(adsUp() + "/Text"), "Free EXP");
            EXPECT_FALSE(shown(adsUp() + "/Image"));
        }
    }
}

TEST_F(TopPanelTest, FreeExperienceAppearsOnlyPastTheLevelsRandomThreshold) {
    beforeScreens = {[](GameMgr& g) { g.level = 16; }};
    boot();
    // Random for each level, so it is read from the bar instead of being fixed here.
    const float threshold = top().canAdsBarCount;
    EXPECT_GE(threshold, 0.2f);
    EXPECT_LE(threshold, 0.5f);
    // One point to either side absorbs the cut to a whole number: 0.375 gives 37, so 36 must hide
    // the button and 38 must show it.
    fillBar(static_cast<int>(threshold * 100) - 1);
    EXPECT_FALSE(shown(adsUp()));
    fillBar(static_cast<int>(threshold * 100) + 1);
    EXPECT_TRUE(shown(adsUp()));
}

TEST_F(TopPanelTest, FreeExperienceFillsTheBarInFiftyStepsThenTheLevelUpGoesLive) {
    struct Case {
        int earned; // of 1000
        int frames; // at most
    } cases[] = {{600, 52}, {970, 32}}; // 400 left: 8 per step; 30 left: at least 1 per step
    for (const Case& c : cases) {
        SCOPED_TRACE("earned " + std::to_string(c.earned));
        beforeScreens = {[](GameMgr& g) {
            g.level = 12;
            g.guideIndex = 5;
        }};
        boot();
        fillBar(c.earned);
        ASSERT_TRUE(shown(adsUp()));
        driver().tap(adsUp());
        EXPECT_TRUE(top().adsUping);
        EXPECT_FALSE(shown(adsUp()));
        EXPECT_TRUE(shown(up()));
        // One step a frame: 400 left at 8 a step takes 50 frames, 30 left at 1 a step takes 30.
        // Both limits allow two frames more.
        driver().frames(c.frames);
        EXPECT_EQ(game().needExp, BigInteger(0));
        EXPECT_FALSE(top().adsUping);
        // The filling itself does not make the button live; the next redraw does.
        driver().seconds(0.2);
        EXPECT_TRUE(live(up()));
        EXPECT_EQ(game().level, 12) << "no level-up without the press";
    }
}

TEST_F(TopPanelTest, ProfitMultiplierShowsTheResets) {
    // Each reset adds 2 %: 3 give 1 + 3 × 0.02 = 1.06. Trailing zeros are dropped (x1.1, x2), and
    // with no resets the label is blank.
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "x1.02"}, {3, "x1.06"}, {5, "x1.1"}, {50, "x2"}};
    boot();
    for (auto [resets, label] : cases) {
        game().totalResetCount = resets;
        top().UpdateProfitText();
        EXPECT_EQ(text(std::string(kTop) + "/profitText"), label) << resets << " resets";
    }
}

TEST_F(TopPanelTest, SettingsButtonOpensTheSettingsPanel) {
    boot();
    driver().tap(std::string(kTop) + "/setBtn");
    driver().frames(1);
    ASSERT_TRUE(shown("GameUIMgr/setUI"));
    EXPECT_EQ(text("GameUIMgr/setUI/card/titleTxt"), "Settings");
    driver().tap("GameUIMgr/setUI/card/Android/closeBtn");
    driver().frames(1);
    // Closing removes the panel from the scene, not merely hides it, so the lookup itself must
    // fail.
    EXPECT_EQ(find("GameUIMgr/setUI"), nullptr);
}

} // namespace

/*
 * Opens the level-up reward panel over the fixture's small game and checks what each way of
 * claiming pays. The reward is worked out from income time: collecting pays twice the base amount,
 * a watched video four times. The video path runs through FakeAds, which keeps the panel's
 * callback until the test calls finish() or closeEarly(). When no video is ready, a wait overlay
 * stands in between, and the later tests cover how it ends.
 */
#include "tests/screens/ScreensFixture.h"

using screenstest::ScreensFixture;

namespace {

class LevelUpPanelTest : public ScreensFixture {
protected:
    // Opens the panel for a reward whose base amount is 1250: line 1 sells
    // at 100 and makes 20 a minute, a quarter of 150 s of that.
    void open() {
        boot();
        // A known value, so the tests can see that claiming leaves the needed experience at 40.
        game().needExp = BigInteger(40);
        // The 150 is seconds of income: 20 sales a minute at 100 make 2000 a minute, so 5000 in
        // 2.5 minutes, and a quarter of that is 1250.
        ui().openTip(TipType::lvUpTip, nullptr, 150);
        driver().frames(1);
        ASSERT_TRUE(shown("GameUIMgr/uILevelUpPanel"));
        // Read once the panel is up, so gained() measures the claim alone.
        gold0 = game().gold;
    }
    std::string collect() { return std::string(kPanel) + "/CollectButton"; }
    std::string video() { return std::string(kPanel) + "/AdsButton"; }
    BigInteger gained() { return game().gold - gold0; }

    BigInteger gold0;
};

TEST_F(LevelUpPanelTest, ShowsTheBaseAmountAndWhatEachButtonPays) {
    open();
    EXPECT_EQ(text(std::string(kPanel) + "/MoneyText"), "$1,250");
    EXPECT_EQ(text(std::string(kPanel) + "/DescriptsText"), "New level reached! Here is your reward:");
    EXPECT_EQ(text(collect() + "/Text"), "Collect");
    EXPECT_EQ(text(video() + "/Text"), "Watch video");
    // 1250 doubled is 2500 and quadrupled 5000. Both payouts are shortened with K, while the base
    // amount above is written out in full.
    EXPECT_EQ(text(collect() + "/BG/MoneyText"), "$2.5K");
    EXPECT_EQ(text(video() + "/BG/MoneyText"), "$5K");
    EXPECT_EQ(text(collect() + "/Badge/Text (1)"), "X2");
    EXPECT_EQ(text(video() + "/Badge/Text (1)"), "X4");
    EXPECT_EQ(text(std::string(kPanel) + "/Title"), "Level up!");
}

TEST_F(LevelUpPanelTest, CollectPaysTwiceWithoutExperience) {
    open();
    driver().tap(collect());
    EXPECT_EQ(gained(), BigInteger(2500));
    EXPECT_EQ(game().needExp, BigInteger(40)) << "the reward earns no experience";
    EXPECT_FALSE(shown("GameUIMgr/uILevelUpPanel"));
}

TEST_F(LevelUpPanelTest, AReadyVideoPaysFourTimesOnceWatched) {
    open();
    // Set before the tap, so the video starts at once without the wait overlay.
    ads.ready = true;
    driver().tap(video());
    EXPECT_EQ(ads.shown, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(gained(), BigInteger(0)) << "nothing before the video ends";
    EXPECT_TRUE(shown("GameUIMgr/uILevelUpPanel"));
    ads.finish();
    EXPECT_EQ(gained(), BigInteger(5000));
    EXPECT_EQ(game().needExp, BigInteger(40));
    EXPECT_FALSE(shown("GameUIMgr/uILevelUpPanel"));
}

TEST_F(LevelUpPanelTest, WithoutAVideoTheWaitOverlayGivesUpAfterSixSecondsAndThePanelStays) {
    open();
    driver().tap(video());
    EXPECT_TRUE(shown("GameUIMgr/LoadingADSPanel"));
    // 5.9 and then 6.2 seconds after the tap: the two checks close in on the six-second limit from
    // both sides.
    driver().seconds(5.9);
    EXPECT_TRUE(shown("GameUIMgr/LoadingADSPanel"));
    driver().seconds(0.3);
    EXPECT_FALSE(shown("GameUIMgr/LoadingADSPanel"));
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(gained(), BigInteger(0));
    EXPECT_TRUE(shown("GameUIMgr/uILevelUpPanel")) << "both claims stay open";
    driver().tap(collect());
    EXPECT_EQ(gained(), BigInteger(2500));
}

TEST_F(LevelUpPanelTest, AVideoThatBecomesReadyWhileWaitingPaysFourTimes) {
    open();
    driver().tap(video());
    driver().seconds(2.5);
    ads.ready = true;
    // The video turns ready 2.5 seconds into the wait, well inside the limit, and the overlay has
    // one second to notice and start it.
    driver().seconds(1.0);
    ASSERT_EQ(ads.shown.size(), 1u);
    ads.finish();
    EXPECT_EQ(gained(), BigInteger(5000));
    EXPECT_FALSE(shown("GameUIMgr/uILevelUpPanel"));
    EXPECT_FALSE(shown("GameUIMgr/LoadingADSPanel"));
}

TEST_F(LevelUpPanelTest, AVideoClosedEarlyTakesTheWaitOverlayAwayWithoutAReward) {
    open();
    driver().tap(video());
    ads.ready = true;
    driver().seconds(1.0);
    ASSERT_EQ(ads.shown.size(), 1u);
    // This drops the callback without running it, so nothing can pay later; the overlay has to see
    // that no video is playing any more.
    ads.closeEarly();
    driver().seconds(1.1);
    EXPECT_FALSE(shown("GameUIMgr/LoadingADSPanel")) << "the overlay does not cover the screen for good";
    EXPECT_EQ(gained(), BigInteger(0));
    EXPECT_TRUE(shown("GameUIMgr/uILevelUpPanel")) << "the player can still claim";
}

} // namespace

/*
 * Drives the reward dialogs inside a booted game the way a player would: a dialog is opened
 * through ui(), frames or seconds are run, and buttons are tapped by node path. The results are
 * read back as visible nodes, label text, analytics events, scheduled checks and changes in gold.
 * Videos come from the fixture's ads object, where ready makes one available, finish() completes
 * it and closeEarly() ends it. Each test has to boot() before it touches ui() or game().
 */
#include "boosts/UIOfflinePanel.h"
#include "boosts/UIResetPanel.h"
#include "boosts/UISunBuffPanel.h"
#include "boosts/UITipPanel.h"
#include "engine/render/Sprite.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using screenstest::ScreensFixture;

class RewardDialogsTest : public ScreensFixture {
protected:
    RewardDialogsTest() {
        beforeScreens.push_back([](GameMgr& g) { g.guideIndex = 5; }); // past the tutorial: events go out
    }
    UITipPanel& offer() { return *ui()._uiTipPanel; }
    // Scans the scheduler's units for the key, so a test can tell whether a dialog's repeating
    // check is still scheduled after the dialog closes.
    bool hasCheck(const char* key) {
        for (const auto& unit : game().scheduler().units())
            if (unit->key == key) return true;
        return false;
    }
    static constexpr const char* kOffer = "GameUIMgr/_uiTipPanel";
    static constexpr const char* kOfferInfo = "GameUIMgr/_uiTipPanel/PanelInfo";
    static constexpr const char* kStatue = "GameUIMgr/uISunBuffPanel";
};

TEST_F(RewardDialogsTest, EachOfferKindShowsItsIconTextAndAnalyticsNames) {
    // Text ids do not run in the order of the icons (23, 25, 22, 24), so each kind lists its own
    // instead of deriving it from the enum value.
    struct Case {
        TipType kind;
        const char* icon;
        int text;
    } cases[] = {{TipType::virusAccelerate, "Icon/bouns_01", 23},
                 {TipType::productivityAccelerate, "Icon/bouns_02", 25},
                 {TipType::mysteriousGift, "Icon/bouns_03", 22},
                 {TipType::superAccelerate, "Icon/bouns_04", 24}};
    boot();
    for (const Case& c : cases) {
        // Event names count the kinds from 1 while the enum counts from 0: productivityAccelerate
        // has value 1 and reports as RandomEvent2.
        const std::string n = std::to_string(static_cast<int>(c.kind) + 1);
        SCOPED_TRACE("kind " + n);
        // Called for its side effect: it empties the list of what boot or the previous kind sent,
        // because the comparison below expects exactly three events.
        sentEvents();
        ui().OpenUITipPanel(c.kind, [] {});
        driver().frames(1);
        ASSERT_TRUE(shown(kOffer));
        EXPECT_EQ(offer().iconImage->sprite()->name, c.icon);
        EXPECT_EQ(text(std::string(kOfferInfo) + "/DescirptText"), GameDataMgr::getInst()->getLanguageTxt(c.text));
        EXPECT_EQ(text(std::string(kOfferInfo) + "/AdsButton/Text"), "Watch video");
        EXPECT_EQ(ads.scenes.back(), "RandomEvent");
        ads.ready = true;
        // Slightly longer than the one-second check, so the dialog notices the new video and
        // enables the button before the tap.
        driver().seconds(1.1);
        driver().tap(std::string(kOfferInfo) + "/AdsButton");
        // Cancelled while the video is still open, which is why a WinClose event follows the click
        // event and no grant event appears.
        driver().tap(std::string(kOfferInfo) + "/CancelButton");
        EXPECT_EQ(sentEvents(), (std::vector<std::string>{"RandomEvent" + n + "_WinAppear", "RandomEvent" + n + "_ADsClcik",
                                                          "RandomEvent" + n + "_WinClose"}));
        // Returns the ads object to its starting state, so the next kind opens with no video ready
        // and none left running.
        ads.ready = false;
        ads.closeEarly();
    }
}

TEST_F(RewardDialogsTest, AnOfferGrantsOnlyAfterAWatchedVideo) {
    boot();
    // A counter instead of a flag, so a callback that ran twice would show up as 2.
    int granted = 0;
    ui().OpenUITipPanel(TipType::productivityAccelerate, [&] { ++granted; });
    driver().frames(1);
    const std::string video = std::string(kOfferInfo) + "/AdsButton";
    EXPECT_FALSE(live(video)) << "no video ready: greyed";
    EXPECT_TRUE(hasCheck(UITipPanel::kCheckKey));
    ads.ready = true;
    driver().seconds(1.1);
    ASSERT_TRUE(live(video)) << "checked once a second";
    // Drops the WinAppear event sent on opening. The list at the end then shows that a grant sends
    // the click and the Ads event, but no WinClose.
    sentEvents();
    driver().tap(video);
    EXPECT_EQ(ads.shown.back(), (std::pair<int, int>{2, 1000}));
    EXPECT_EQ(granted, 0) << "not before the video ends";
    EXPECT_TRUE(shown(kOffer));
    ads.finish();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(shown(kOffer));
    EXPECT_FALSE(hasCheck(UITipPanel::kCheckKey)) << "the check stops with the grant";
    EXPECT_EQ(sentEvents(), (std::vector<std::string>{"RandomEvent2_ADsClcik", "RandomEvent2_Ads:2"}));
}

TEST_F(RewardDialogsTest, CancellingAnOfferGrantsNothingEvenIfAVideoEndsLater) {
    boot();
    int granted = 0;
    // Ready before the dialog opens, so this test need not wait out the one-second check as the
    // previous one does.
    ads.ready = true;
    ui().OpenUITipPanel(TipType::superAccelerate, [&] { ++granted; });
    driver().frames(1);
    driver().tap(std::string(kOfferInfo) + "/AdsButton");
    driver().tap(std::string(kOfferInfo) + "/CancelButton");
    // The video completes after the dialog was cancelled. The dialog must have let go of its
    // callback by then, or this late completion would still grant the reward.
    ads.finish();
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(shown(kOffer));
    EXPECT_FALSE(hasCheck(UITipPanel::kCheckKey));
}

// The best line sells at 1000 and makes 20 a minute: 1100 s are worth 91666 (a quarter, truncated).
TEST_F(RewardDialogsTest, TheStatuePaysTwiceOrFourTimesWithoutExperience) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "collect");
        // Sets the level instead of adding to it, so the outcome stays 10 even if the hook is
        // registered again in the second pass and runs more than once.
        beforeScreens.push_back([](GameMgr& g) { g.getEngineInfo(1)->earnLv = 10; });
        boot();
        game().needExp = BigInteger(500);
        ui().openTip(TipType::eventStatueTip, nullptr, 1100);
        driver().frames(1);
        ASSERT_TRUE(shown(kStatue));
        // 1000 x 20 a minute is 20000, over 1100 s that makes 366666, and a quarter of it is
        // 91666.
        EXPECT_EQ(ui().uISunBuffPanel->goldNum, BigInteger(91666));
        EXPECT_EQ(text(std::string(kStatue) + "/PanelInfo/MoneyText"), "$91,666");
        EXPECT_EQ(text(std::string(kStatue) + "/PanelInfo/CollectButton/BG/MoneyText"), "$183.3K");
        // Four times the already truncated 91666 is 366664, and the display cuts the decimals
        // instead of rounding, so it reads 366.6K and not 366.7K.
        EXPECT_EQ(text(std::string(kStatue) + "/PanelInfo/AdsButton/BG/MoneyText"), "$366.6K");
        // The payout is measured as a difference, so the test does not depend on how much gold a
        // new game starts with.
        const BigInteger before = game().gold;
        if (video) {
            ads.ready = true;
            driver().tap(std::string(kStatue) + "/PanelInfo/AdsButton");
            ads.finish();
        } else {
            driver().tap(std::string(kStatue) + "/PanelInfo/CollectButton");
        }
        EXPECT_EQ(game().gold - before, BigInteger(video ? 366664 : 183332));
        EXPECT_EQ(game().needExp, BigInteger(500)) << "no experience";
        EXPECT_FALSE(shown(kStatue));
    }
}

} // namespace

namespace {

// The reward dialogs' fixed labels follow a language change, at once or when shown next.
TEST_F(RewardDialogsTest, FixedLabelsFollowALanguageChange) {
    boot();
    GameDataMgr& data = *GameDataMgr::getInst();
    data.setLanguageID(5);
    // Setting the language id changes what the table returns; this event tells labels that are
    // already built to fetch their text again.
    game().languageEvent.invoke("");
    ui().uIResetPanel->node().setActive(true);
    ui().uIOfflinePanel->node().setActive(true);
    driver().frames(1);
    // The reset and offline panels were just activated, while the test never activates the rebirth
    // panel, so its title has to be right from the event alone.
    for (auto [path, id] : std::vector<std::pair<std::string, int>>{{"GameUIMgr/uIResetPanel/PanelInfo/Title", 3003},
                                                                    {"GameUIMgr/uIResetPanel/CloseButton/Text", 34},
                                                                    {"GameUIMgr/uIOfflinePanel/PanelInfo/Title", 3000},
                                                                    {"GameUIMgr/uIRebirthPanel/PanelInfo/Title", 3004}})
        EXPECT_EQ(text(path), data.getLanguageTxt(id)) << path;
    // Guards the loop above, which would also pass with labels that never changed if language 5
    // held the same words as English.
    EXPECT_NE(data.getLanguageTxt(3003), "Reset this line?") << "a language of its own";
}

} // namespace

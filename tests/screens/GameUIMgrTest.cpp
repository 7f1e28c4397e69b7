/*
 * Boots the screens through ScreensFixture and checks what GameUIMgr opens and when: offline
 * earnings, the privacy terms, the first launch's language panel, tips and the rating prompt. A
 * test puts its state into the archive or the beforeScreens hooks, then calls boot(), which builds
 * the scene and runs one frame. After that it moves time and taps through the driver and reads the
 * panels by node path. A second boot() replaces the runtime, so game() and ui() must be asked
 * again rather than kept in references across it.
 */
#include "boosts/UIOfflinePanel.h"
#include "boosts/UISunBuffPanel.h"
#include "core/GameDataUtils.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Seam.h"
#include "screens/CommonTipUI.h"
#include "screens/GameTool.h"
#include "tests/screens/ScreensFixture.h"

using screenstest::ScreensFixture;

namespace {

class GameUIMgrTest : public ScreensFixture {
protected:
    // The hook stays in beforeScreens, so a later boot() in the same test sets the same absence
    // again; the second start of the EU test gets its 600 s this way.
    void absence(int seconds, int buffSeconds) {
        beforeScreens.push_back([=](GameMgr& g) {
            g.offLineSecond = seconds;
            g.offLineBuffSecond = buffSeconds;
        });
    }
    // The seconds a reward panel was opened with, read back from its base amount, or none.
    std::vector<int> offered(GoldRewardPanel* panel, const char* path) {
        // No panel, or one that is not shown, gives an empty list, which the tests read as
        // "nothing was offered".
        if (!panel || !shown(path)) return {};
        // The panel holds gold, not seconds, so this tries each second count until the game's own
        // formula gives the same gold. The range reaches twice the cap because the boosted part
        // can add as much again as the capped absence.
        for (int ticks = 0; ticks <= 2 * GameUIMgr::kOfflineCapSeconds; ++ticks)
            if (game().getOffLineGold(ticks) == panel->goldNum) return {ticks};
        // The panel is open but no count matches its gold; -1 equals none of the expected values,
        // so the comparison fails instead of passing as "nothing offered".
        return {-1};
    }
    std::vector<int> offline() { return offered(ui().uIOfflinePanel.get(), kOffline); }
    void closeOffline() { ui().uIOfflinePanel->node().setActive(false); }

    static constexpr const char* kOffline = "GameUIMgr/uIOfflinePanel";
};

TEST_F(GameUIMgrTest, SingletonsRecordThemselves) {
    boot();
    EXPECT_EQ(GameUIMgr::getInst(), find("GameUIMgr")->getComponent<GameUIMgr>());
    EXPECT_EQ(GameTool::getInst(), find("GameTool")->getComponent<GameTool>());
    EXPECT_EQ(ui().loadingAdsPanel.get(), find("GameUIMgr/LoadingADSPanel")->getComponent<LoadingADSPanel>());
}

// The expected seconds are the absence, at most 28400, plus the boost's surplus over the real
// absence, held to the same cap. For 30000 s away and 31000 boosted that is 28400 + 1000 = 29400;
// for 864000 and 1000000 the surplus of 136000 is cut to 28400, which gives 56800. Below 120 s
// nothing is offered.
TEST_F(GameUIMgrTest, OfflineEarningsAreCappedAt28400SecondsOfAbsence) {
    struct Case {
        int seconds, buffSeconds;
        std::vector<int> shown;
    } cases[] = {
        {119, 119, {}},          {120, 120, {120}},         {30000, 30000, {28400}},
        {30000, 31000, {29400}}, {600, 1200, {1200}},       {28400, 28400, {28400}},
        // Ten days away under the standing boost: the capped absence, doubled once.
        {864000, 1728000, {56800}},
        {864000, 1000000, {56800}}, {40000, 40500, {28900}},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s away");
        // Hides the panel left by the case before; otherwise a case that expects nothing would
        // still find it shown.
        closeOffline();
        game().offLineSecond = c.seconds;
        game().offLineBuffSecond = c.buffSeconds;
        ui().showOfflineEarn(false);
        EXPECT_EQ(offline(), c.shown);
        if (!c.shown.empty()) {
            EXPECT_EQ(game().offLineSecond, 0) << "consumed by the showing";
            EXPECT_EQ(game().offLineBuffSecond, 0);
            closeOffline();
            ui().showOfflineEarn(false);
            EXPECT_TRUE(offline().empty()) << "only once";
        }
    }
}

TEST_F(GameUIMgrTest, OutsideTheEuTheStartOffersTheOfflineEarningsAtOnce) {
    absence(600, 600);
    boot();
    EXPECT_EQ(offline(), std::vector<int>{600});
    // Well past the 0.12 s after which the EU test finds the terms on screen, so a late opening
    // would be noticed here.
    driver().seconds(0.5);
    EXPECT_EQ(find("GameUIMgr/secretUI"), nullptr);
}

TEST_F(GameUIMgrTest, AnEuPlayerAcceptsThePrivacyTermsBeforeTheOfflineEarnings) {
    sdk->euAnswer = "1";
    absence(600, 600);
    boot();
    EXPECT_EQ(find("GameUIMgr/secretUI"), nullptr) << "not in the first frame";
    driver().seconds(0.12);
    ASSERT_TRUE(shown("GameUIMgr/secretUI"));
    EXPECT_EQ(text("GameUIMgr/secretUI/card/startUI/askbg/agreeBtn/Text"), "Accept");
    // The earnings are held back while the terms are open and come only after the tap on the
    // accept button.
    EXPECT_TRUE(offline().empty());
    driver().tap("GameUIMgr/secretUI/card/startUI/askbg/agreeBtn");
    driver().frames(1);
    EXPECT_EQ(offline(), std::vector<int>{600});
    EXPECT_TRUE(game().secretAgree);
    EXPECT_EQ(find("GameUIMgr/secretUI"), nullptr);

    // Accepted once: the next start goes straight to the earnings.
    archive->secretAgree = true;
    // The SDK still answers "1" here, so it is the stored consent alone that keeps the terms away
    // on this start.
    boot();
    driver().seconds(0.2);
    EXPECT_EQ(find("GameUIMgr/secretUI"), nullptr);
    EXPECT_EQ(offline(), std::vector<int>{600});
}

TEST_F(GameUIMgrTest, TheFirstLaunchBuildsTheLanguagePanelButNeverShowsIt) {
    int built = 0; // outlives the loop: the template still counts at the last open below
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "language stored" : "first launch");
        built = 0;
        // The language template, counting its copies.
        afterScreens = {[&built] {
            engine::Runtime::get().resources().registerPrefab(GameUIMgr::kLanguagePanelPath, [&built](engine::Node* p) {
                ++built;
                return engine::Node::create("languagePanelUI", p);
            });
        }};
        // With false no languageID is stored, which makes this a first launch: one copy is built,
        // yet none is left after the frame that boot() runs. With a stored language none is built.
        boot(chosen);
        EXPECT_EQ(built, chosen ? 0 : 1);
        EXPECT_EQ(find("GameUIMgr/languagePanelUI"), nullptr) << "gone by the end of the first frame";
    }
    // Until its end of frame it is hidden already, so the frame never draws it.
    ui().openLanguageUI(true);
    const engine::Node* screens = find("GameUIMgr");
    // The panel was just added, so it is the last child. No frame may run between opening it and
    // this look, as it is gone by the end of the frame.
    const engine::Node* panel = screens->child(screens->childCount() - 1);
    ASSERT_EQ(panel->name(), "languagePanelUI");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(GameUIMgrTest, TipsGoToThePanelOfTheirKind) {
    std::vector<int> confirmed;
    boot();
    CommonTipUI& tip = *ui().tipUI;
    // Kinds 0 to 3 share the general dialog, so each must be confirmed and closed before the next
    // opens. The number is 10 + kind, different for each, so a value left from an earlier tip
    // would show.
    for (int kind = 0; kind <= 3; ++kind) {
        ui().openTip(static_cast<TipType>(kind), [&, kind](int) { confirmed.push_back(kind); }, 10 + kind, "ignored");
        EXPECT_TRUE(ui().havaTip());
        EXPECT_EQ(tip.curTipType, static_cast<TipType>(kind));
        EXPECT_EQ(tip.tipInt, 10 + kind);
        EXPECT_EQ(tip.tipStr, "") << "never forwarded";
        driver().frames(3);
        driver().tap("GameUIMgr/tipUI/tip/sureButton");
        driver().seconds(0.2);
        EXPECT_FALSE(ui().havaTip());
    }
    EXPECT_EQ(confirmed, (std::vector<int>{0, 1, 2, 3})) << "the general dialog gets the callback";
    for (int kind = 4; kind <= 6; ++kind) ui().openTip(static_cast<TipType>(kind), nullptr, 10 + kind, "ignored");
    EXPECT_FALSE(ui().havaTip()) << "their own panels";
    // Kind 4 was opened with 10 + 4 and kind 5 with 10 + 5, and these two panels take the number
    // as seconds of earnings.
    EXPECT_EQ(offered(ui().uISunBuffPanel.get(), "GameUIMgr/uISunBuffPanel"), std::vector<int>{14});
    EXPECT_EQ(offline(), std::vector<int>{15});
    EXPECT_TRUE(shown("GameUIMgr/uILevelUpPanel"));
    // One scene name for each openTip call, in the order of the calls; an extra report, for
    // instance on closing a dialog, would break the comparison.
    EXPECT_EQ(ads.scenes, (std::vector<std::string>{"virusAccelerate", "productivityAccelerate", "mysteriousGift",
                                                    "superAccelerate", "eventStatueTip", "offLineTip", "lvUpTip"}));

    // Without the general dialog its tips are dropped.
    tip.node().destroy();
    // Lets the destruction take effect; `tip` must not be used from here on.
    driver().frames(1);
    ui().openTip(TipType::mysteriousGift, nullptr);
    EXPECT_FALSE(ui().havaTip());
}

// Adds the rating panel's path and its close button to the screens tests; the panel exists as a
// node only while it is open, so finding it is enough.
class RatingPromptTest : public GameUIMgrTest {
protected:
    bool ratingOpen() { return find("GameUIMgr/EvaluatePanel") != nullptr; }
    void closeRating() {
        driver().tap("GameUIMgr/EvaluatePanel/card/scorePanel/closeBtn");
        driver().frames(1);
    }
};

TEST_F(RatingPromptTest, TheAutomaticPromptRespectsRejectionsAndAnEarlierRating) {
    struct Case {
        int rejected;
        bool rated;
        bool opens;
    } cases[] = {{0, false, true}, {5, false, true}, {6, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rejected) + " rejections" + (c.rated ? ", rated" : ""));
        // Assigned, not appended, so the hook of the case before does not run as well.
        beforeScreens = {[c](GameMgr& g) {
            g.rejectEvaluateNum = c.rejected;
            g.isEvaluate = c.rated;
        }};
        boot();
        // Past the 120 s of play that a request otherwise waits for, so only the rejections and
        // the rating decide. Five rejections still allow the prompt, the sixth ends it.
        game().playTime = 200;
        ui().autoOpenEvaluateUI();
        driver().frames(1);
        EXPECT_EQ(ratingOpen(), c.opens);
        EXPECT_EQ(game().preAutoOpenEvaluateTime, c.opens ? GameDataUtils::getCurDayString() : "");
    }
}

TEST_F(RatingPromptTest, AnEarlyRequestWaitsForTwoMinutesOfPlay) {
    boot();
    driver().seconds(60);
    ui().autoOpenEvaluateUI();
    EXPECT_TRUE(ui().haveWaitEvaluate);
    EXPECT_FALSE(ratingOpen());
    // 60 + 59 = 119 s of play is still short of the two minutes; the next 1.5 s cross the limit.
    driver().seconds(59);
    EXPECT_FALSE(ratingOpen());
    driver().seconds(1.5);
    EXPECT_TRUE(ratingOpen()) << "the play-time counter opens it at 120 s";
    EXPECT_FALSE(ui().haveWaitEvaluate);
}

TEST_F(RatingPromptTest, OnePromptADayAndOnlyWithANetwork) {
    boot();
    game().playTime = 300;
    driver().runtime().device().setReachability(engine::NetworkReachability::NotReachable);
    // Offline, the request must end before the day is recorded, or it would use up today's only
    // prompt.
    ui().createEvaluate();
    driver().frames(1);
    EXPECT_FALSE(ratingOpen());
    EXPECT_EQ(game().preAutoOpenEvaluateTime, "") << "a later request today may still open it";

    driver().runtime().device().setReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ui().autoOpenEvaluateUI();
    // The second call comes before a frame has run and must not spoil the first: the stored clone
    // is still the panel found in the tree.
    ui().autoOpenEvaluateUI();
    driver().frames(1);
    ASSERT_TRUE(ratingOpen());
    EXPECT_EQ(ui().evaluatePanelUIClone.get(), find("GameUIMgr/EvaluatePanel"));
    closeRating();
    EXPECT_FALSE(ui().evaluatePanelUIClone) << "a closed panel counts as none";

    ui().createEvaluate();
    driver().frames(1);
    EXPECT_FALSE(ratingOpen()) << "already shown today";

    // The limit is by calendar day, and moving the clock by 24 hours changes the day string that
    // was recorded.
    driver().moveClock(24 * 3600);
    ui().createEvaluate();
    driver().frames(1);
    EXPECT_TRUE(ratingOpen()) << "a new day";
}

TEST_F(RatingPromptTest, TheWaitingPromptOpensOnRequest) {
    boot();
    ui().autoOpenEvaluateUIWait();
    driver().frames(1);
    EXPECT_FALSE(ratingOpen()) << "nothing waiting";
    ui().autoOpenEvaluateUI(); // at 0 s of play: waits
    // This call skips the two minutes but needs a waiting request: the same call opened nothing a
    // moment ago.
    ui().autoOpenEvaluateUIWait();
    driver().frames(1);
    EXPECT_TRUE(ratingOpen());
}

} // namespace

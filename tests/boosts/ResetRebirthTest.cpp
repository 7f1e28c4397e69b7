/*
 * Plays the reset and rebirth of a line through the real dialogs by tapping their buttons. A line
 * at its maximum offers a reset, the dialog asks for a video, and the change is made once
 * ads.finish() reports the video's end. After three resets the rebirth button takes the reset
 * button's place. The tests check the state before and after that call, because a reward given too
 * early or after the dialog was closed is the mistake to catch. The last test checks the rebirth
 * factors as a plain function.
 */
#include "boosts/UIRebirthPanel.h"
#include "boosts/UIResetPanel.h"
#include "engine/scene/Seam.h"
#include "floor/RebirthDialogSeam.h"
#include "floor/ResetDialogSeam.h"
#include "tests/floor/PanelFixture.h"

namespace paneltest {
namespace {

// Lines 1 to 3 at every maximum, with the real reset and rebirth dialogs behind the line panels.
class ResetRebirthTest : public PanelFixture {
protected:
    // The order matters: the lines are set up before boot() so that the game starts with them, and
    // the dialogs can be bound only after it, when the UI that owns them exists.
    void start() {
        unlocked({1, 2, 3}, 100, 100, 100);
        boot();
        resetBound.emplace(ui().uIResetPanel.get());
        rebirthBound.emplace(ui().uIRebirthPanel.get());
        ads.ready = true;
        driver().seconds(1.1);
    }
    GameUIMgr& ui() { return *GameUIMgr::getInst(); }
    void maxOut(int id) {
        EngineInfo* info = game().getEngineInfo(id);
        // Writing the levels directly tells nobody, so the line and its panel are refreshed by
        // hand; without that the buttons would still reflect the old levels.
        info->earnLv = info->productivityLv = info->beltLv = 100;
        line(id).updateUI();
        panel(id).updateUI();
        driver().seconds(0.4);
    }
    std::string reset(int id) { return panelPath(id) + "/upBtnTr/resetButton"; }
    std::string rebirth(int id) { return panelPath(id) + "/upBtnTr/rebirthButton"; }

    // Optional because the dialogs to bind do not exist yet when the fixture is constructed;
    // start() fills both.
    std::optional<engine::Seam<ResetDialogSeam>::Scoped> resetBound;
    std::optional<engine::Seam<RebirthDialogSeam>::Scoped> rebirthBound;
    static constexpr const char* kReset = "GameUIMgr/uIResetPanel";
};

TEST_F(ResetRebirthTest, ThreeResetsPaidByVideosThenTheRebirthButton) {
    start();
    EXPECT_EQ(text("GameUIMgr/topPanelUI/profitText"), "");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("reset " + std::to_string(n));
        // From the second round on this depends on maxOut() at the end of the round before, since
        // a reset takes all three levels down to 1.
        ASSERT_TRUE(live(reset(3)));
        EXPECT_FALSE(shown(rebirth(3)));
        driver().tap(reset(3));
        ASSERT_TRUE(shown(kReset));
        EXPECT_EQ(ads.scenes.back(), "Reset");
        driver().tap(std::string(kReset) + "/AdsButton");
        EXPECT_EQ(ads.shown.back(), (std::pair<int, int>{2, 1000}));
        EXPECT_EQ(game().getEngineInfo(3)->resetCount, n - 1) << "nothing before the video ends";
        ads.finish();
        const EngineInfo& info = *game().getEngineInfo(3);
        EXPECT_EQ(info.resetCount, n);
        // The three levels add up to 3, so each is back at 1.
        EXPECT_EQ(info.earnLv + info.productivityLv + info.beltLv, 3);
        EXPECT_EQ(game().totalResetCount, n);
        EXPECT_FALSE(shown(kReset));
        EXPECT_TRUE(shown(panelPath(3) + "/upBtnTr/resetLevelImage"));
        maxOut(3);
    }
    char profit[16];
    // Formats 1.06 with up to 15 significant digits and no trailing zeros, which gives x1.06 as
    // the factor after three resets.
    std::snprintf(profit, sizeof profit, "x%.15g", 1.06);
    EXPECT_EQ(text("GameUIMgr/topPanelUI/profitText"), profit);
    EXPECT_FALSE(shown(reset(3))) << "no fourth reset is offered";
    EXPECT_TRUE(shown(rebirth(3))) << "the rebirth takes its place";
    EXPECT_EQ(text(rebirth(3) + "/Text"), "Rebirth");

    // Called directly, past the missing button: the line's count stays at its limit while the
    // total still rises.
    game().ResetEngine(3);
    EXPECT_EQ(game().getEngineInfo(3)->resetCount, 3) << "a direct fourth reset stops at three";
    EXPECT_EQ(game().totalResetCount, 4);
}

TEST_F(ResetRebirthTest, ClosingTheResetDialogChangesNothing) {
    start();
    driver().tap(reset(1));
    driver().tap(std::string(kReset) + "/AdsButton");
    driver().tap(std::string(kReset) + "/CloseButton");
    // The video ends after its dialog has been closed, and the late report must not carry out the
    // reset.
    ads.finish();
    EXPECT_EQ(game().getEngineInfo(1)->resetCount, 0);
    EXPECT_EQ(game().getEngineInfo(1)->earnLv, 100);
    EXPECT_FALSE(shown(kReset));
}

TEST_F(ResetRebirthTest, ARebirthAfterAVideoMultipliesTheLinesPrice) {
    start();
    // Set directly to stand for three finished resets; maxOut() then refreshes the panel so that
    // it offers the rebirth.
    game().getEngineInfo(3)->resetCount = 3;
    maxOut(3);
    ASSERT_TRUE(shown(rebirth(3)));
    // Priced at earnings level 1, independent of the line's current level, so it can be compared
    // directly with the price after the rebirth has lowered that level.
    const BigInteger before = GameMgr::getSellPrice(3, 1);
    UIRebirthPanel& dialog = *ui().uIRebirthPanel;
    EXPECT_FALSE(dialog.isShown());
    driver().tap(rebirth(3));
    ASSERT_TRUE(dialog.isShown());
    const std::string info = "GameUIMgr/uIRebirthPanel/PanelInfo";
    // The dialog shows the factor now and after the rebirth: 1 to 10 for this line, and 100 to 102
    // percent for all lines.
    EXPECT_EQ(text(info + "/MineProfitText"),
              GameDataMgr::getInst()->getLanguageTxt(49) + "<color=#FF0000>x1</color>\u2192<color=#FF0000>x10</color>");
    EXPECT_EQ(text(info + "/AllProfitText"),
              GameDataMgr::getInst()->getLanguageTxt(50) + "<color=#FF0000>x100</color>\u2192<color=#FF0000>x102</color>");
    driver().seconds(1.1);
    ASSERT_TRUE(live(info + "/RebirthButton"));
    driver().tap(info + "/RebirthButton");
    EXPECT_EQ(Config::enginRebirthList[2], 0) << "nothing before the video ends";
    ads.finish();
    EXPECT_EQ(Config::enginRebirthList[2], 1);
    EXPECT_EQ(Config::allProfitMutil, 1);
    EXPECT_EQ(game().getEngineInfo(3)->earnLv, 1);
    EXPECT_FALSE(dialog.isShown()) << "moved away";
    // The line's own factor 10 and the 102 percent for all lines apply together. Multiplying
    // before dividing by 100 keeps the whole-number division from dropping the extra 2 percent
    // early.
    EXPECT_EQ(GameMgr::getSellPrice(3, 1), before * BigInteger(10) * BigInteger(102) / BigInteger(100));
}

TEST(RebirthFactors, NowAndAfterByRebirthCount) {
    // Each pair is the factor now and after one more rebirth. From a count of 2 on it stays at 50
    // and 100, so 5 gives the same as 2.
    const std::pair<int, std::pair<int, int>> cases[] = {{0, {1, 10}}, {1, {10, 50}}, {2, {50, 100}}, {5, {50, 100}}};
    for (auto [count, factors] : cases) EXPECT_EQ(UIRebirthPanel::lineFactors(count), factors) << count;
}

} // namespace
} // namespace paneltest

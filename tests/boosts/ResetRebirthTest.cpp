/*
 * Plays the reset and rebirth of a production line through the real dialogs, by tapping buttons
 * and finishing videos, and checks levels, counters, prices and texts. A fully upgraded line is
 * offered a reset, paid with a video or gold, which puts its three levels back to 1. After the
 * third reset the rebirth takes over that place, once the line is at the maximum again. A video
 * counts when `ads.finish()` is called, so the checks before that call show that nothing is given
 * early. Tests that write levels or counters directly let the panels refresh before they tap.
 */
#include "boosts/UIRebirthPanel.h"
#include "boosts/UIResetPanel.h"
#include "engine/backend/sdl/FontMetrics.h"
#include "engine/scene/Seam.h"
#include "floor/RebirthDialogSeam.h"
#include "floor/ResetDialogSeam.h"
#include "tests/floor/PanelFixture.h"

namespace paneltest {
namespace {

// Lines 1 to 3 (at every maximum unless told), with the real reset and rebirth
// dialogs behind the line panels.
class ResetRebirthTest : public PanelFixture {
protected:
    // The dialogs belong to the UI that boot() brings up, so they are bound to their seams after
    // it. The clock then runs for just over a second with a video ready before a test looks at the
    // buttons.
    void start(int beltLv = 100) {
        unlocked({1, 2, 3}, 100, 100, beltLv);
        boot();
        resetBound.emplace(ui().uIResetPanel.get());
        rebirthBound.emplace(ui().uIRebirthPanel.get());
        ads.ready = true;
        driver().seconds(1.1);
    }
    GameUIMgr& ui() { return *GameUIMgr::getInst(); }
    // Sets the levels without buying them, so no gold is spent, and then refreshes the line and
    // its panel by hand. The reset and rebirth counters stay as they are.
    void maxOut(int id) {
        EngineInfo* info = game().getEngineInfo(id);
        info->earnLv = info->productivityLv = info->beltLv = 100;
        line(id).updateUI();
        panel(id).updateUI();
        driver().seconds(0.4);
    }
    std::string reset(int id) { return panelPath(id) + "/upBtnTr/resetButton"; }
    std::string rebirth(int id) { return panelPath(id) + "/upBtnTr/rebirthButton"; }
    static std::string english(int textId) { return GameDataMgr::getInst()->getLanguageTxt(textId); }
    engine::Color colour(const std::string& path) { return find(path)->getComponent<engine::Text>()->color(); }

    // Held as optionals because the dialogs to bind do not exist when the fixture is constructed.
    // As members of the derived class they are released before the members of PanelFixture are
    // destroyed.
    std::optional<engine::Seam<ResetDialogSeam>::Scoped> resetBound;
    std::optional<engine::Seam<RebirthDialogSeam>::Scoped> rebirthBound;
    static constexpr const char* kReset = "GameUIMgr/uIResetPanel";
    static constexpr const char* kRebirth = "GameUIMgr/uIRebirthPanel/PanelInfo";
};

// Belt speed is the axis a player stops buying once the belts keep up; every
// line, the first two included, still climbs to the maximum through its
// buttons and is then offered its reset.
TEST_F(ResetRebirthTest, EveryLineClimbsToTheMaximumAndIsOfferedItsReset) {
    // The other two axes start at 100, so belt speed alone holds the reset back.
    start(76);
    game().gold = BigInteger(10).pow(11);
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE("line " + std::to_string(id));
        EXPECT_FALSE(shown(reset(id))) << "belt speed at 76";
        const std::string belt = groupPath(id, "beltUI");
        // 24 levels are missing, so 30 taps are enough even at one level per tap, and the limit
        // ends the loop if a tap buys nothing. The button is chosen again before each tap because
        // `upBtnMore` is not shown at every level.
        for (int tap = 0; tap < 30 && game().getEngineInfo(id)->beltLv < 100; ++tap) {
            driver().tap(belt + (shown(belt + "/upBtnMore") ? "/upBtnMore" : "/upBtn"));
            driver().seconds(0.35);
        }
        EXPECT_EQ(game().getEngineInfo(id)->beltLv, 100);
        EXPECT_EQ(text(belt + "/upBtn/priceTxt"), "MAX");
        ASSERT_TRUE(live(reset(id)));
        driver().tap(reset(id));
        driver().tap(std::string(kReset) + "/AdsButton");
        ads.finish();
        EXPECT_EQ(game().getEngineInfo(id)->resetCount, 1);
        EXPECT_EQ(game().getEngineInfo(id)->beltLv, 1);
    }
}

// The dialog says what the video buys: the line's own factor and every line's, now and after.
TEST_F(ResetRebirthTest, TheResetDialogSaysWhatItBuys) {
    start();
    struct Case {
        int resets, total;
        std::string line, all;
        bool lastNote;
    };
    // The line's own factor doubles with each of its resets: 1, 2, 4, 8. The shared factor gains
    // 0.02 per reset on any line, so 4 resets in total read 1.08 and the next makes 1.1. The note
    // appears with two resets done, when the third is the last on offer.
    const std::vector<Case> cases = {
        {0, 0, "x1</color>\u2192<color=#FF0000>x2", "x1</color>\u2192<color=#FF0000>x1.02", false},
        {1, 4, "x2</color>\u2192<color=#FF0000>x4", "x1.08</color>\u2192<color=#FF0000>x1.1", false},
        {2, 9, "x4</color>\u2192<color=#FF0000>x8", "x1.18</color>\u2192<color=#FF0000>x1.2", true},
    };
    const std::string card = std::string(kReset) + "/PanelInfo";
    for (const Case& c : cases) {
        SCOPED_TRACE("reset " + std::to_string(c.resets + 1));
        game().getEngineInfo(2)->resetCount = c.resets;
        game().totalResetCount = c.total;
        // The counters were written behind the panel's back, so the screens get time to catch up
        // before the tap.
        driver().seconds(0.4);
        driver().tap(reset(2));
        ASSERT_TRUE(shown(kReset));
        EXPECT_EQ(text(card + "/DescriptText"),
                  "Reset this line's upgrades to level 1, for gold or a video. In return, for good:");
        // The outer tags close around the two inner ones in `c.line`, so each number has its own
        // red span and the arrow between them stays uncoloured.
        EXPECT_EQ(text(card + "/MineProfitText"), english(49) + "<color=#FF0000>" + c.line + "</color>");
        EXPECT_EQ(text(card + "/AllProfitText"), english(3101) + "<color=#FF0000>" + c.all + "</color>");
        EXPECT_EQ(shown(card + "/LastResetText"), c.lastNote);
        driver().tap(std::string(kReset) + "/CloseButton");
    }
}

TEST_F(ResetRebirthTest, ThreeResetsPaidByVideosThenTheRebirthButton) {
    start();
    // With no resets the shared factor is 1, and the top panel leaves its text empty instead of
    // showing x1.
    EXPECT_EQ(text("GameUIMgr/topPanelUI/profitText"), "");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("reset " + std::to_string(n));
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
        // Levels start at 1, so a sum of 3 means that all three went back to the start.
        EXPECT_EQ(info.earnLv + info.productivityLv + info.beltLv, 3);
        EXPECT_EQ(game().totalResetCount, n);
        EXPECT_FALSE(shown(kReset));
        EXPECT_TRUE(shown(panelPath(3) + "/upBtnTr/resetLevelImage"));
        // The reset has just taken the levels away, and the next offer, a reset or after the third
        // the rebirth, needs them at the maximum again.
        maxOut(3);
    }
    char profit[16];
    // Three resets at 0.02 each give 1.06. Fifteen significant digits hide the binary rounding
    // error, so the text is x1.06.
    std::snprintf(profit, sizeof profit, "x%.15g", 1.06);
    EXPECT_EQ(text("GameUIMgr/topPanelUI/profitText"), profit);
    EXPECT_FALSE(shown(reset(3))) << "no fourth reset is offered";
    EXPECT_TRUE(shown(rebirth(3))) << "the rebirth takes its place";
    EXPECT_EQ(text(rebirth(3) + "/Text"), "Rebirth");

    // Called past the dialog, the two counters part: the line's own stays at its limit of 3 while
    // the shared total goes on to 4.
    game().ResetEngine(3);
    EXPECT_EQ(game().getEngineInfo(3)->resetCount, 3) << "a direct fourth reset stops at three";
    EXPECT_EQ(game().totalResetCount, 4);
}

TEST_F(ResetRebirthTest, ClosingTheResetDialogChangesNothing) {
    start();
    driver().tap(reset(1));
    driver().tap(std::string(kReset) + "/AdsButton");
    // The dialog is closed while the video is still running. Its end then arrives for a dialog
    // that is gone and must not reset the line.
    driver().tap(std::string(kReset) + "/CloseButton");
    ads.finish();
    EXPECT_EQ(game().getEngineInfo(1)->resetCount, 0);
    EXPECT_EQ(game().getEngineInfo(1)->earnLv, 100);
    EXPECT_FALSE(shown(kReset));
}

// Without a video the reset is paid with gold: the line's three upgrades
// from level 1 to the top, as the dialog's gold button reads.
TEST_F(ResetRebirthTest, AResetWithoutAVideoIsPaidWithGold) {
    start();
    ads.ready = false;
    const BigInteger price = game().resetGoldPrice(1);
    // The price comes to 8982600. Level 99 is the last one paid for, because that purchase reaches
    // 100.
    EXPECT_EQ(price, BigInteger(3555750 + 2745600 + 2681250)) << "the sums of the three cost curves over levels 1 to 99";
    const std::string gold = std::string(kReset) + "/GoldButton";
    struct Case {
        BigInteger balance;
        bool resets;
    } cases[] = {{price - BigInteger(1), false}, {price, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance.ToString());
        game().gold = c.balance;
        driver().tap(reset(1));
        driver().frames(1);
        EXPECT_EQ(live(gold), c.resets);
        driver().tap(gold);
        EXPECT_EQ(game().getEngineInfo(1)->resetCount, c.resets ? 1 : 0);
        EXPECT_EQ(game().gold, c.resets ? BigInteger(0) : c.balance);
        // A paid reset closes the dialog by itself; a refused one leaves it open for the player to
        // close.
        if (!c.resets) driver().tap(std::string(kReset) + "/CloseButton");
        EXPECT_FALSE(shown(kReset));
    }
}

// Right after its third reset a line's levels are 1, so its rebirth would be
// free: it is offered once the line is fully upgraded again, and the dialog
// states that price and takes the rebirth only once it is paid.
TEST_F(ResetRebirthTest, ARebirthIsPaidByTheLineFullyUpgradedAgainAndAVideo) {
    start();
    EngineInfo& info = *game().getEngineInfo(3);
    info.resetCount = 3;
    info.earnLv = info.productivityLv = info.beltLv = 1;
    panel(3).updateUI();
    EXPECT_FALSE(shown(rebirth(3))) << "not paid yet";
    UIRebirthPanel& dialog = *ui().uIRebirthPanel;
    dialog.OnShow(&info); // no screen opens it for an unpaid line; opened anyway, it still refuses
    driver().seconds(1.1);
    const std::string price = std::string(kRebirth) + "/PriceText";
    EXPECT_EQ(text(price), "Price: all three upgrades of this line at MAX");
    EXPECT_NE(colour(price), PanelLook::kAffordable);
    EXPECT_FALSE(live(std::string(kRebirth) + "/RebirthButton")) << "a video is ready, the price is not paid";
    // Calls the handler directly, so the refusal has to come from the handler and not just from
    // the disabled button.
    dialog.OnRebirthButtonClick();
    EXPECT_TRUE(ads.shown.empty()) << "no video is asked for";
    EXPECT_EQ(Config::enginRebirthList[2], 0);
    dialog.OnCloseButtonClick();

    maxOut(3);
    ASSERT_TRUE(shown(rebirth(3)));
    // Taken at level 1 before the rebirth, so the comparison at the end shows the rebirth factors
    // and no change of level.
    const BigInteger before = GameMgr::getSellPrice(3, 1);
    EXPECT_FALSE(dialog.isShown());
    driver().tap(rebirth(3));
    ASSERT_TRUE(dialog.isShown());
    EXPECT_EQ(text(std::string(kRebirth) + "/MineProfitText"),
              english(49) + "<color=#FF0000>x1</color>\u2192<color=#FF0000>x10</color>");
    // The shared factor is written in percent here: 100 before the rebirth and 102 after it.
    EXPECT_EQ(text(std::string(kRebirth) + "/AllProfitText"),
              english(50) + "<color=#FF0000>x100</color>\u2192<color=#FF0000>x102</color>");
    EXPECT_EQ(colour(price), PanelLook::kAffordable) << "paid";
    driver().seconds(1.1);
    ASSERT_TRUE(live(std::string(kRebirth) + "/RebirthButton"));
    driver().tap(std::string(kRebirth) + "/RebirthButton");
    EXPECT_EQ(Config::enginRebirthList[2], 0) << "nothing before the video ends";
    ads.finish();
    EXPECT_EQ(Config::enginRebirthList[2], 1);
    EXPECT_EQ(Config::allProfitMutil, 1);
    EXPECT_EQ(info.earnLv + info.productivityLv + info.beltLv, 3);
    EXPECT_FALSE(dialog.isShown()) << "moved away";
    // The line's own factor goes from 1 to 10 and the shared one from 100 to 102 percent. The
    // division comes last because these are whole numbers: 102 / 100 on its own would be 1 and
    // lose the two percent.
    EXPECT_EQ(GameMgr::getSellPrice(3, 1), before * BigInteger(10) * BigInteger(102) / BigInteger(100));
    driver().seconds(0.4);
    EXPECT_FALSE(shown(rebirth(3))) << "the next rebirth is paid again";
}

// Measured with the game's own fonts, every label of both dialogs fits its
// box in each of the nine languages, the last reset's note included.
TEST_F(ResetRebirthTest, BothDialogsFitInEveryLanguage) {
    engine::FontMetrics metrics;
    // If the fonts were missing and widths came out as 0, each label would seem to fit, so the
    // test stops here instead of passing for nothing.
    ASSERT_GT(metrics.measure({{"Reset", engine::Color::white()}}, 40, false, 0).x, 0) << "the game's fonts are here";
    engine::TextMetrics::install(&metrics);
    // The installed pointer refers to a local object. This guard is declared after `metrics`, so
    // it is destroyed first and clears the pointer while the object still exists, also when an
    // ASSERT leaves the test early.
    struct Uninstall {
        ~Uninstall() { engine::TextMetrics::install(nullptr); }
    } uninstall;
    start();
    game().getEngineInfo(2)->resetCount = 2;
    game().totalResetCount = 9;
    EngineInfo& reborn = *game().getEngineInfo(3);
    reborn.resetCount = 3;
    // Two rebirths give the step from x50 to x100, which makes a longer text than the first one,
    // x1 to x10.
    Config::enginRebirthList[2] = 2;
    driver().seconds(0.4);
    // Walks the tree from a node downwards and collects the path and text of labels that do not
    // fit. An inactive node is skipped with everything below it. It is a std::function because the
    // lambda calls itself by name.
    std::function<void(engine::Node&, std::vector<std::string>&)> overflowing = [&](engine::Node& n, auto& out) {
        if (!n.activeInHierarchy()) return;
        if (auto* t = n.getComponent<engine::Text>(); t && t->overflows()) out.push_back(n.path() + ": " + t->text());
        for (std::size_t i = 0; i < n.childCount(); ++i) overflowing(*n.child(i), out);
    };
    for (int language = 0; language < 9; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        GameDataMgr::getInst()->setLanguageID(language);
        // Setting the language id is followed by the event that tells the screens, and both
        // dialogs are opened after that so their texts are in the new language.
        game().languageEvent.invoke("");
        driver().tap(reset(2));
        ui().uIRebirthPanel->OnShow(&reborn);
        driver().frames(1);
        // A hidden note would be skipped by the walk and its overflow missed.
        ASSERT_TRUE(shown(std::string(kReset) + "/PanelInfo/LastResetText"));
        std::vector<std::string> found;
        overflowing(*find(kReset), found);
        overflowing(*find(kRebirth), found);
        EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
        ui().uIRebirthPanel->OnCloseButtonClick();
        driver().tap(std::string(kReset) + "/CloseButton");
        ASSERT_FALSE(shown(kReset));
    }
}

// Counts beyond 2 keep the last pair, so a fifth rebirth and later ones still read 50 and 100.
TEST(RebirthFactors, NowAndAfterByRebirthCount) {
    const std::pair<int, std::pair<int, int>> cases[] = {{0, {1, 10}}, {1, {10, 50}}, {2, {50, 100}}, {5, {50, 100}}};
    for (auto [count, factors] : cases) EXPECT_EQ(UIRebirthPanel::lineFactors(count), factors) << count;
}

} // namespace
} // namespace paneltest

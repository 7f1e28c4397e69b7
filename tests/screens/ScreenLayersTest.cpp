#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCollector.h"
#include "screens/CommonTipUI.h"
#include "screens/GameUIMgr.h"
#include "screens/UILevelUpPanel.h"
#include "boosts/UIOfflinePanel.h"
#include "boosts/UIRebirthPanel.h"
#include "boosts/UIResetPanel.h"
#include "boosts/UISunBuffPanel.h"
#include "boosts/UITipPanel.h"
#include "tests/support/ShippedGame.h"

namespace {

// The shipped game with line 1 selling: its "+$" labels exist, and reward
// coins fly whenever the test bumps the balance.
class ScreenLayersTest : public ::testing::Test {
protected:
    // driver_ is declared after data_ and platform_, so both are ready when the game boots here.
    ScreenLayersTest() : driver_(shippedgame::options(data_), shippedgame::boot) {
        driver_.seconds(4);
        std::string swipes;
        for (int k = 0; k < 30; ++k) swipes += "drag -1 -2 3 -2 0.2\n";
        std::istringstream in(swipes);
        driver_.runScript(in);
    }

    void flyCoins() {
        // The added 100000 makes the balance rise even from zero, where multiplying alone would
        // change nothing: 0 becomes 100000 and 50 becomes 105000. The two frames let the coins
        // appear.
        GameMgr::getInst()->gold = GameMgr::getInst()->gold * BigInteger(100) + BigInteger(100000);
        driver_.frames(2);
    }

    // Where graphics whose path holds `part` draw: first and last place in the draw order.
    struct Span {
        // Both stay -1 when nothing matches, which expectBelow() reports as nothing drawn.
        int first = -1, last = -1;
    };
    Span spanOf(const std::string& part) {
        std::vector<engine::UiDrawItem> items;
        engine::UiCollector::collect(driver_.runtime(), items);
        Span s;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            // A substring match on the full path takes in a node and everything beneath it.
            // Matches at 3, 7 and 9 give first 3 and last 9.
            if (items[i].graphic->node().path().find(part) == std::string::npos) continue;
            if (s.first < 0) s.first = i;
            s.last = i;
        }
        return s;
    }
    void expectBelow(const std::string& under, const std::string& over) {
        const Span a = spanOf(under), b = spanOf(over);
        ASSERT_GE(a.last, 0) << "nothing of " << under << " is drawn";
        ASSERT_GE(b.first, 0) << "nothing of " << over << " is drawn";
        // The whole stretch must lie below, not just its start: 3 to 9 passes against 10 to 14 but
        // fails against 8 to 12.
        EXPECT_LT(a.last, b.first) << under << " must draw beneath " << over;
    }

    GameUIMgr& ui() { return *GameUIMgr::getInst(); }
    engine::Node* fromTemplate(const char* path) {
        // The copy hangs under the GameUIMgr node, among the other screens, so its place in the
        // draw order can be compared with theirs.
        return driver_.runtime().resources().instantiate(path, &ui().node());
    }

    testsupport::TempDataDir data_;
    shippedgame::PlatformScope platform_;
    driver::Driver driver_;
};

// The leading slash ties the match to the start of a node's name.
constexpr const char* kLabel = "/flyGold";
constexpr const char* kCoin = "/coin";

TEST_F(ScreenLayersTest, CoinsFlyOverTheBarAndTheHandOverTheSaleLabels) {
    flyCoins();
    expectBelow(kLabel, "GameUIMgr/topPanelUI");
    expectBelow("GameUIMgr/topPanelUI", kCoin);
    expectBelow(kLabel, "guideClone");
}

// Every dialog, fixed in the scene or made from a template, covers the
// floor's flying labels and the coins still on their way.
TEST_F(ScreenLayersTest, EveryDialogCoversTheSaleLabelsAndCoins) {
    // Each entry holds a function, not a node, so a template is only instantiated when its turn
    // comes in the loop.
    const struct {
        const char* name;
        std::function<engine::Node*()> open;
    } dialogs[] = {
        {"uILevelUpPanel", [&] { return &ui().uILevelUpPanel->node(); }},
        {"uIOfflinePanel", [&] { return &ui().uIOfflinePanel->node(); }},
        {"uISunBuffPanel", [&] { return &ui().uISunBuffPanel->node(); }},
        {"uiTipPanel", [&] { return &ui()._uiTipPanel->node(); }},
        {"uIResetPanel", [&] { return &ui().uIResetPanel->node(); }},
        {"uIRebirthPanel", [&] { return &ui().uIRebirthPanel->node(); }},
        {"tipUI", [&] { return &ui().tipUI->node(); }},
        {"setUI", [&] { return fromTemplate(GameUIMgr::kSetUIPath); }},
        {"languagePanelUI", [&] { return fromTemplate(GameUIMgr::kLanguagePanelPath); }},
        {"EvaluatePanel", [&] { return fromTemplate(GameUIMgr::kEvaluatePath); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        engine::Node* dialog = d.open();
        ASSERT_NE(dialog, nullptr);
        // Switched on directly, because only the draw order matters here, not how the dialog fills
        // its texts.
        dialog->setActive(true);
        // New coins for every dialog, since those of the previous round may have landed.
        flyCoins();
        const std::string path = dialog->path();
        expectBelow(kLabel, path);
        expectBelow(kCoin, path);
        expectBelow("GameUIMgr/topPanelUI", path);
        // Hidden again so that the next dialog is compared without this one on screen. Copies made
        // from templates stay in the tree, inactive.
        dialog->setActive(false);
    }
}

} // namespace

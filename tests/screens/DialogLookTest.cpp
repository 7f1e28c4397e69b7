#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCollector.h"
#include "tests/screens/ScreensFixture.h"

using screenstest::ScreensFixture;

namespace {

class DialogLookTest : public ScreensFixture {
protected:
    float scaleOf(const std::string& path) { return find(path)->localScale().x; }
    int coins() {
        int count = 0;
        engine::Node* ui = find("GameUIMgr/coins");
        if (!ui) return 0;
        for (std::size_t i = 0; i < ui->childCount(); ++i) count += ui->child(i)->name() == "coin";
        return count;
    }
};

// The level-up panel pops in over a veil that fades in, then collecting sends
// coins flying to the balance, which are gone once they land.
TEST_F(DialogLookTest, TheRewardPopsInAndItsCoinsFlyToTheBalance) {
    boot();
    ui().openTip(TipType::lvUpTip, nullptr, 150);
    driver().frames(2);
    EXPECT_LT(scaleOf(kPanel), 0.95f) << "the card starts small";
    auto* veil = find("GameUIMgr/uILevelUpPanel")->getComponent<engine::Image>();
    EXPECT_LT(veil->color().a, 0.45f) << "the veil starts faint";
    driver().seconds(0.3);
    EXPECT_FLOAT_EQ(scaleOf(kPanel), 1);
    EXPECT_NEAR(veil->color().a, 0.5f, 0.01f);

    driver().tap(std::string(kPanel) + "/CollectButton");
    driver().frames(2);
    EXPECT_GT(coins(), 0) << "a reward of 2,500 on a balance of 0 flies";
    driver().seconds(1.2);
    EXPECT_EQ(coins(), 0);
}

// Closing is at once for the game; what the player sees go is a stand-in of
// the veil and card that shrinks and fades in a blink. A dialog hidden in the
// frame it was made was never seen, so nothing of it shows going.
TEST_F(DialogLookTest, AClosedDialogShrinksAwayUnlessItWasNeverSeen) {
    boot();
    ui().openTip(TipType::lvUpTip, nullptr, 150);
    driver().seconds(0.3);
    driver().tap(std::string(kPanel) + "/CollectButton");
    EXPECT_FALSE(shown("GameUIMgr/uILevelUpPanel")) << "the panel itself is gone at once";
    ASSERT_TRUE(shown("GameUIMgr/uILevelUpPanelClosing"));
    driver().seconds(0.06);
    const float scale = find("GameUIMgr/uILevelUpPanelClosing/PanelInfo")->localScale().x;
    EXPECT_LT(scale, 1);
    EXPECT_GT(scale, 0.9f);
    EXPECT_LT(find("GameUIMgr/uILevelUpPanelClosing")->getComponent<engine::Image>()->color().a, 0.5f);
    EXPECT_FALSE(find("GameUIMgr/uILevelUpPanelClosing")->getComponent<engine::Image>()->raycastTarget())
        << "the floor takes touches while it fades";
    driver().seconds(0.1);
    EXPECT_EQ(find("GameUIMgr/uILevelUpPanelClosing"), nullptr);

    ui().openLanguageUI(true);
    driver().frames(2);
    for (std::size_t i = 0; i < find("GameUIMgr")->childCount(); ++i)
        EXPECT_EQ(find("GameUIMgr")->child(i)->name().find("Closing"), std::string::npos);
}

// Settings close as the language panel opens: what is left of the settings
// fades beneath the new panel, not over it, wherever the two sit in the tree.
TEST_F(DialogLookTest, AClosingDialogFadesBeneathTheOneThatOpens) {
    boot();
    ui().openSetUI();
    driver().seconds(0.3);
    driver().tap("GameUIMgr/setUI/card/Android/languageBtn");
    driver().frames(1);
    ASSERT_TRUE(shown("GameUIMgr/setUIClosing"));
    ASSERT_TRUE(shown("GameUIMgr/languagePanelUI"));
    for (bool movedLast : {false, true}) {
        if (movedLast) find("GameUIMgr/setUIClosing")->setAsLastSibling();
        std::vector<engine::UiDrawItem> items;
        engine::UiCollector::collect(driver().runtime(), items);
        int lastClosing = -1, firstLanguage = -1;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const std::string path = items[i].graphic->node().path();
            if (path.starts_with("GameUIMgr/setUIClosing")) lastClosing = i;
            if (path.starts_with("GameUIMgr/languagePanelUI") && firstLanguage < 0) firstLanguage = i;
        }
        ASSERT_GE(lastClosing, 0);
        EXPECT_LT(lastClosing, firstLanguage) << (movedLast ? "stand-in last in the tree" : "as left");
    }
}

// A button sinks while held and springs back; while it cannot be pressed
// everything drawn on it is grey.
TEST_F(DialogLookTest, ButtonsSinkWhenHeldAndGreyOutWhenDisabled) {
    boot();
    const std::string button = std::string(kTop) + "/setBtn";
    driver().press(button);
    driver().seconds(0.2);
    EXPECT_NEAR(scaleOf(button), 0.92f, 0.005f);
    driver().release(button);
    driver().seconds(0.3);
    EXPECT_NEAR(scaleOf(button), 1, 0.005f);

    const std::string levelUp = std::string(kTop) + "/upBtn";
    ASSERT_FALSE(find(levelUp)->getComponent<engine::Button>()->interactable()) << "no experience yet";
    driver().frames(1);
    EXPECT_TRUE(find(levelUp)->getComponent<engine::Image>()->grey());
    EXPECT_TRUE(find(levelUp + "/Text")->getComponent<engine::Text>()->grey());
}

} // namespace

#include <sstream>

#include "tests/floor/PanelFixture.h"

namespace paneltest {
namespace {

class PanelScriptTest : public PanelFixture {};

// A new game played through its widgets, tutorial and all: swipe line 1
// until the first belt upgrade is affordable, buy it, let the line earn,
// level up from the top bar and unlock line 2 with its offer.
TEST_F(PanelScriptTest, NewGameToSecondLine) {
    boot();
    const std::string belt = groupPath(1, "beltUI");
    EXPECT_EQ(text(belt + "/upBtn/priceTxt"), "$68");
    EXPECT_FALSE(live(belt + "/upBtn")) << "nothing earned yet";
    EXPECT_TRUE(shown(panelPath(2) + "/lock")) << "line 2 waits for level 2";
    EXPECT_EQ(text(panelPath(2) + "/lock/Text"), "LV 2");

    std::string swipe;
    for (int k = 0; k < 12; ++k) swipe += "drag -1.5 -1.8 2.5 -1.8 0.3\n";
    std::istringstream swipes(swipe + "wait 3\n");
    driver().runScript(swipes);
    ASSERT_TRUE(game().canBuy(BigInteger(68))) << "swiping sells the standing line's items: " << game().gold.ToString();
    EXPECT_TRUE(live(belt + "/upBtn"));

    const BigInteger before = game().gold;
    std::istringstream buy("tap " + belt + "/upBtn\nwait 0.5\n");
    driver().runScript(buy);
    EXPECT_EQ(game().getEngineInfo(1)->beltLv, 2);
    EXPECT_EQ(text(belt + "/outIcon/outTxt"), "2");
    EXPECT_LE(game().gold, before - BigInteger(68) + BigInteger(200)) << "paid for it";

    // Earning on its own now, the line fills the experience bar.
    for (int k = 0; k < 120 && !game().canUpLevel(); ++k) driver().seconds(1);
    ASSERT_TRUE(game().canUpLevel());
    std::istringstream levelUp("wait 0.3\ntap GameUIMgr/topPanelUI/upBtn\nwait 0.6\n"
                               "tap GameUIMgr/uILevelUpPanel/PanelInfo/CollectButton\nwait 1\n");
    driver().runScript(levelUp);
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(text("GameUIMgr/topPanelUI/lvBadge/lvTxt"), "2");
    EXPECT_EQ(text("GameUIMgr/topPanelUI/goldTxt"), "$" + game().getUnitSpaceString(game().gold, 5));

    const std::string offer = panelPath(2) + "/canLock";
    ASSERT_TRUE(shown(offer)) << "the level brought line 2's offer";
    EXPECT_FALSE(shown(offer + "/adsBtn")) << "line 2 unlocks by level only";
    EXPECT_EQ(text(offer + "/moneyBtn/Text"), "Unlock at LV 2");
    std::istringstream unlock("tap " + offer + "/moneyBtn\nwait 0.5\n");
    driver().runScript(unlock);
    EXPECT_EQ(game().getEngineInfo(2)->state, EngineInfo::kUnlocked);
    EXPECT_EQ(game().guideIndex, 4) << "the tutorial followed the player";
    EXPECT_FALSE(find(offer)) << "the offer gave way to the working panel";
    EXPECT_TRUE(shown(groupPath(2, "earnUI") + "/upBtn"));
    EXPECT_TRUE(shown("GameUIMgr/openNewBeltEffect")) << "the new line's banner";
    driver().seconds(2.4);
    EXPECT_FALSE(find("GameUIMgr/openNewBeltEffect")) << "the banner lasts 2.3 s";
}

} // namespace
} // namespace paneltest

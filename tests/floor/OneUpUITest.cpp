/*
 * Drives the upgrade groups of the floor panels through taps and compares what the widgets show
 * with the game's own levels, gold and prices. A test prepares its lines with unlocked() where it
 * needs them, calls boot(), then changes the balance or the ad state directly and lets 0.35
 * seconds pass, so that the widgets catch up before they are read or tapped. Expected prices come
 * from GameMgr, so the tests check counting, summing, paying and display, not the price table
 * itself.
 */
#include "tests/floor/RecordingGuide.h"
#include "tests/floor/PanelFixture.h"

namespace paneltest {
namespace {

class OneUpUITest : public PanelFixture {
protected:
    BigInteger price(int id, BeltUpType type, int lv) { return GameMgr::getBeltUpNeedGold(id, type, lv); }
    // Cost of n upgrades in a row from level lv: prices(1, earn, 11, 3) adds the prices at levels
    // 11, 12 and 13. With n at 0 it is 0.
    BigInteger prices(int id, BeltUpType type, int lv, int n) {
        BigInteger sum = 0;
        for (int k = 0; k < n; ++k) sum = sum + price(id, type, lv + k);
        return sum;
    }
};

// After a single purchase the offer buys what the rest of the balance covers,
// from 3 to 10 levels, and never past level 100.
TEST_F(OneUpUITest, MultiPurchaseOfferCountsTheLevelsTheBalanceCovers) {
    struct Case {
        int lv;          // earnings level before the single purchase
        int affordable;  // levels after it that the balance covers
        BigInteger extra;
        int offered;     // 0: no offer
    };
    // Two covered levels are too few for an offer, even with one gold to spare, and 14 are cut to
    // 10. From 95 the single purchase reaches 96 and four more end at 100. From 97 it reaches 98,
    // and the two levels left give no offer however large the balance.
    const Case cases[] = {
        {10, 2, 0, 0},  {10, 2, BigInteger(1), 0}, {10, 3, 0, 3}, {10, 7, 0, 7},
        {10, 10, 0, 10}, {10, 14, 0, 10}, {95, 4, 0, 4}, {97, 2, BigInteger("999999999999"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lv) + ", " + std::to_string(c.affordable) + " affordable");
        unlocked({1}, c.lv);
        boot();
        const std::string earn = groupPath(1, "earnUI");
        // For level 10 with 3 affordable this is the price at 10 plus those at 11, 12 and 13, so
        // the single purchase leaves just the cost of the next three levels.
        game().gold = price(1, BeltUpType::earn, c.lv) + prices(1, BeltUpType::earn, c.lv + 1, c.affordable) + c.extra;
        driver().seconds(0.35);
        driver().tap(earn + "/upBtn");
        EXPECT_EQ(game().getEngineInfo(1)->earnLv, c.lv + 1);
        ASSERT_EQ(shown(earn + "/upBtnMore"), c.offered > 0);
        if (c.offered == 0) continue;
        EXPECT_EQ(text(earn + "/upBtnMore/priceMoreNumTxt"), std::to_string(c.offered));
        const BigInteger total = prices(1, BeltUpType::earn, c.lv + 1, c.offered);
        EXPECT_EQ(text(earn + "/upBtnMore/priceMoreTxt"), "$" + game().getUnitOnePointString(total));
        // Read after the single purchase, so the drop in gold must equal the offer's total alone.
        // With 7 offered, the level goes from 10 to 11 to 18.
        const BigInteger before = game().gold;
        driver().tap(earn + "/upBtnMore");
        EXPECT_EQ(game().getEngineInfo(1)->earnLv, c.lv + 1 + c.offered);
        EXPECT_EQ(game().gold, before - total);
        beforeFloor.clear();
        archive = std::make_shared<Archive>();
    }
}

TEST_F(OneUpUITest, PriceColourAndMaximum) {
    unlocked({1}, 99);
    boot();
    const std::string earn = groupPath(1, "earnUI");
    const BigInteger p = price(1, BeltUpType::earn, 99);
    EXPECT_EQ(text(earn + "/upBtn/priceTxt"), "$" + game().getUnitOnePointString(p));
    EXPECT_FALSE(live(earn + "/upBtn"));
    EXPECT_EQ(find(earn + "/upBtn/priceTxt")->getComponent<engine::Text>()->color(), PanelLook::kGreyText);
    EXPECT_TRUE(find(earn + "/upBtn/upIconImg")->getComponent<engine::Image>()->grey());

    // A balance equal to the price is already enough.
    game().gold = p;
    driver().seconds(0.35);
    EXPECT_TRUE(live(earn + "/upBtn"));
    EXPECT_EQ(find(earn + "/upBtn/priceTxt")->getComponent<engine::Text>()->color(), PanelLook::kAffordable);
    EXPECT_FALSE(find(earn + "/upBtn/upIconImg")->getComponent<engine::Image>()->grey());

    driver().tap(earn + "/upBtn");
    driver().seconds(0.35);
    EXPECT_EQ(game().getEngineInfo(1)->earnLv, 100);
    EXPECT_EQ(text(earn + "/upBtn/priceTxt"), "MAX");
    EXPECT_EQ(text(earn + "/outIcon/outTxt"), "100");
    EXPECT_FALSE(live(earn + "/upBtn"));
    EXPECT_FALSE(shown(earn + "/upBtnMore"));
    // The purchase spent the gold, so a dead button could still mean a short balance. A huge
    // balance leaves the maximum as the only reason.
    game().gold = BigInteger("999999999999999999");
    driver().seconds(0.35);
    EXPECT_FALSE(live(earn + "/upBtn")) << "nothing past the maximum";
    EXPECT_EQ(text(groupPath(1, "productivityUI") + "/outIcon/outTxt"),
              std::to_string(GameMgr::getProductivity(1)) + "/Min");
}

// A single purchase anywhere closes every other group's offer, the same line's included.
TEST_F(OneUpUITest, SinglePurchaseClosesTheOtherOffers) {
    unlocked({1, 2, 3, 4}, 5, 5, 5);
    boot();
    // Covers every purchase below, so a missing offer was closed and is not just unaffordable.
    game().gold = BigInteger("999999999999999999");
    driver().seconds(0.35);
    driver().tap(groupPath(3, "beltUI") + "/upBtn");
    driver().tap(groupPath(4, "productivityUI") + "/upBtn");
    EXPECT_FALSE(shown(groupPath(3, "beltUI") + "/upBtnMore"));
    EXPECT_TRUE(shown(groupPath(4, "productivityUI") + "/upBtnMore"));
    driver().tap(groupPath(4, "earnUI") + "/upBtn");
    EXPECT_FALSE(shown(groupPath(4, "productivityUI") + "/upBtnMore"));
    EXPECT_TRUE(shown(groupPath(4, "earnUI") + "/upBtnMore"));
    driver().tap(groupPath(4, "earnUI") + "/upBtn");
    EXPECT_TRUE(shown(groupPath(4, "earnUI") + "/upBtnMore")) << "its own purchase keeps it";
}

// The ad-upgrade button: ten free levels per group, capped at 100.
TEST_F(OneUpUITest, FreeLevelsAfterARewardedVideo) {
    // The levels are given as earnings, productivity, belt. Ten more make 95 stop at 100, 20
    // become 30 and 1 become 11.
    unlocked({1, 2, 3}, 95, 20, 1);
    boot();
    const std::string adsUp = panelPath(3) + "/upBtnTr/adsUpBtn";
    ASSERT_TRUE(shown(adsUp));
    EXPECT_FALSE(live(adsUp)) << "greyed without a video";
    EXPECT_EQ(text(adsUp + "/Text"), "+10 levels");
    ads.ready = true;
    driver().seconds(0.35);
    ASSERT_TRUE(live(adsUp));
    driver().tap(adsUp);
    ASSERT_EQ(ads.shown.size(), 1u);
    EXPECT_EQ(ads.shown[0], (std::pair<int, int>{2, 1000}));
    ads.finish();
    EngineInfo* info = game().getEngineInfo(3);
    EXPECT_EQ(info->earnLv, 100);
    EXPECT_EQ(info->productivityLv, 30);
    EXPECT_EQ(info->beltLv, 11);
}

// The guide's second step points at line 1 while its belt upgrade is affordable, and ends with the purchase.
TEST_F(OneUpUITest, GuideStepTwoOnTheFirstBeltUpgrade) {
    boot();
    // Constructing the guide binds it to the guide seam, and it must stay in scope for as long as
    // the panel may ask for a hand.
    RecordingGuide guide;
    game().guideIndex = 1;
    driver().seconds(0.35);
    EXPECT_TRUE(guide.steps.empty()) << "not before the upgrade is affordable";
    game().gold = BigInteger(1000);
    driver().seconds(0.35);
    // Comparing whole vectors also proves that the hand was requested just once.
    EXPECT_EQ(guide.steps, std::vector<int>{2});
    EXPECT_EQ(guide.targets, std::vector<engine::Node*>{&line(1).node()});
    // Drops the events sent so far, so that the last check sees only what the tap reports.
    sentEvents();
    driver().tap(groupPath(1, "beltUI") + "/upBtn");
    EXPECT_FALSE(guide.guiding);
    EXPECT_EQ(sentEvents(), std::vector<std::string>{"Guide_LineLvUp"});
}

} // namespace
} // namespace paneltest

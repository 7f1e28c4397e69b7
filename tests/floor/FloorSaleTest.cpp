/*
 * Checks what a sold item brings and how the objects around it are reused: price factors, floating
 * price labels, event and gift items, pooled belt items and the first belt upgrade. A test builds
 * lines from their ids and levels, runs simulated seconds or calls a sale directly, then reads the
 * fields of the floor, its lines and the game. Income is the difference between two readings of
 * the shared gold balance, so another line's earnings have to be taken out. Labels and items leave
 * their pool when handed out and return later, which makes pool sizes the evidence of reuse.
 */
#include "engine/ui/Text.h"
#include "floor/BeltItemBase.h"
#include "engine/scene/Seam.h"
#include "floor/EventScreenSeam.h"
#include "floor/FlyGold.h"
#include "floor/Mechanism.h"
#include "tests/floor/FloorFixture.h"

using namespace floortest;

namespace {
class FloorSale : public FloorFixture {};
} // namespace

// sellItem pays into the shared balance and leaves the paid amount in sellgold. Dividing by 100
// drops the fraction: 408 x 160 / 100 is 652.8 and pays 652.
TEST_F(FloorSale, WorkedSaleAppliesItsFactorsInOrderAndTintsTheLabel) {
    build({{1, 1, 1, 2}});
    Engine& one = line(1);
    one.sellScale = 2;
    one.info->resetCount = 1;
    game->totalResetCount = 1;
    one.boosterMulti = 160;
    const BigInteger before = game->gold;
    one.sellItem(1);
    EXPECT_EQ(game->gold - before, BigInteger(652)) << "100 x 2 = 200, x 2 x 102 / 100 = 408, x 160 / 100 = 652";
    EXPECT_EQ(one.sellgold, BigInteger(652));
    ASSERT_FALSE(one.engineUI->childCount() == 0);
    // The label just created is the last child; the check above keeps this index from falling
    // below zero.
    auto* label = one.engineUI->child(one.engineUI->childCount() - 1)->getComponent<FlyGold>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->txt->text(), "+$652");
    EXPECT_FLOAT_EQ(label->txt->color().g, 0.28f) << "an event-boosted sale is tinted red";

    // With the other factors neutral again, this sale shows that the raise to 100 is written back
    // to the field.
    one.boosterMulti = 50;
    one.sellScale = 1;
    one.info->resetCount = 0;
    game->totalResetCount = 0;
    one.sellItem(1);
    EXPECT_EQ(one.boosterMulti, 100) << "a booster below 100 % is raised first";
}

TEST_F(FloorSale, LabelsAreReusedOnceTheirFlightIsOver) {
    build({{1, 1, 1, 2}});
    Engine& one = line(1);
    one.createFlyGold("1");
    seconds(0.2);
    one.createFlyGold("2");
    // The first label is now 1.1 s old and the second 0.9 s, so a flight of 1 s has ended for just
    // one of them.
    seconds(0.9);
    EXPECT_EQ(one.poolFlyGold.size(), 1u) << "the first label came back after 1 s, the second is still flying";
    // Read before the next call, which takes the label out of the pool.
    FlyGold* first = one.poolFlyGold.front();
    one.createFlyGold("3");
    EXPECT_TRUE(one.poolFlyGold.empty());
    EXPECT_EQ(first->txt->text(), "+$3");
}

// On a busy line every label starts at the same spot: the newest draws on top
// and the one before it fades out, while both still fly their full time.
TEST_F(FloorSale, ANewLabelDrawsOnTopAndTheOneBeforeItFades) {
    build({{1, 1, 1, 2}});
    Engine& one = line(1);
    one.createFlyGold("1");
    seconds(0.2);
    one.createFlyGold("2");
    seconds(0.2);
    FlyGold* newest = one.engineUI->child(one.engineUI->childCount() - 1)->getComponent<FlyGold>();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->txt->text(), "+$2");
    EXPECT_FLOAT_EQ(newest->txt->color().a, 1);
    FlyGold* older = one.engineUI->child(one.engineUI->childCount() - 2)->getComponent<FlyGold>();
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->txt->text(), "+$1");
    EXPECT_FLOAT_EQ(older->txt->color().a, 0);
    EXPECT_TRUE(one.poolFlyGold.empty()) << "the faded label is still in flight";

    // After this wait the first label has flown 1.1 s and is free again with the alpha of 0 it
    // faded to, so reusing it has to restore full opacity.
    seconds(0.7);
    one.createFlyGold("3");
    EXPECT_FLOAT_EQ(one.engineUI->child(one.engineUI->childCount() - 1)->getComponent<FlyGold>()->txt->color().a, 1)
        << "a reused label shows again";
}

TEST_F(FloorSale, SellPriceScaleTruncatesInSinglePrecision) {
    struct Case {
        int start;
        float first, second;
        int end;
    };
    build({{1}, {2}});
    // A factor followed by its inverse has to restore the start: 2 x 3 = 6, then 6 x (1.0f / 3)
    // rounds to 2 as a float and the cast keeps 2. A product just under the whole number would
    // truncate to one less.
    for (Case c : {Case{1, 3, 1.0f / 3, 1}, Case{2, 3, 1.0f / 3, 2}, Case{1, 2, 0.5f, 1}, Case{1, 4, 0.25f, 1}}) {
        floor->sellScale = c.start;
        floor->setSellPriceScale(c.first);
        EXPECT_EQ(line(2).sellScale, static_cast<int>(static_cast<float>(c.start) * c.first));
        floor->setSellPriceScale(c.second);
        EXPECT_EQ(floor->sellScale, c.end) << c.start << " x " << c.first << " x " << c.second;
        EXPECT_EQ(line(1).sellScale, c.end);
    }
}

TEST_F(FloorSale, EventAndGiftItemsReplaceProducts) {
    build({{1, 1, 1, 2}, {2, 1, 20, 30}});
    struct EventBars : EventScreenSeam {
        std::vector<gameEventType> shown;
        void showEventBar(gameEventType type) override { shown.push_back(type); }
    } events;
    // Declared after events, so it is destroyed first, while the object it points to still exists.
    engine::Seam<EventScreenSeam>::Scoped bound{&events};
    const std::vector<gameEventType>& bars = events.shown;
    floor->curWaitEventType = gameEventType::productivityAccelerate;
    seconds(15);
    EXPECT_EQ(floor->curWaitEventType, gameEventType::none);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0], gameEventType::productivityAccelerate);

    // Gifts: about half of the products, each sold at six times the price.
    floor->havaGiffBuff = true;
    Engine& two = line(2);
    const int sales0 = two.sellCount;
    const BigInteger gold0 = game->gold;
    const int oneSales0 = line(1).sellCount;
    seconds(60);
    floor->havaGiffBuff = false;
    const int sales = two.sellCount - sales0;
    const BigInteger earned = game->gold - gold0 - BigInteger(100) * BigInteger(line(1).sellCount - oneSales0);
    // earned = 1000 x (sales + 5 gifts): recover the number of gifts.
    const int gifts = ((earned / BigInteger(1000)).IntValue() - sales) / 5;
    EXPECT_GT(sales, 100);
    EXPECT_NEAR(gifts, sales / 2, sales / 6);
}

TEST_F(FloorSale, HighLinesReuseLine28ItemsUnderTheirOwnNames) {
    build({{1}});
    floor->createPoolTemplate("emoji41_1", 41, false);
    floor->createPoolTemplate("emoji41_2", 41, true);
    EXPECT_EQ(floor->beltMechanismDic["emoji41_1"], "Prefabs/emoji/emoji28_1");
    EXPECT_EQ(floor->beltMechanismDic["emoji41_2"], "Prefabs/emoji/emoji28_2");
    Mechanism* item = floor->getPoolMechanism("emoji41_2", &line(1).node());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->node().name(), "emoji41_2");
    floor->addPoolMechanism("emoji41_2", item);
    EXPECT_EQ(floor->poolMechanisms["emoji41_2"].size(), 1u);
    EXPECT_TRUE(floor->poolMechanisms["emoji28_2"].empty());
    EXPECT_FLOAT_EQ(item->node().position().x, 10000);
    EXPECT_EQ(floor->getPoolMechanism("emoji41_2", &line(1).node()), item) << "a parked item is handed out again";
}

TEST_F(FloorSale, SteadyStateMakesNoNewItems) {
    build({{1, 1, 1, 2}, {2, 1, 100, 100}, {3, 1, 50, 10}});
    seconds(30);
    const int made = floor->tototalMechanicsCount;
    seconds(60);
    EXPECT_EQ(floor->tototalMechanicsCount, made);
    // Guards against an idle pass: a line that stands still makes no new items either.
    EXPECT_GT(line(2).sellCount, 500);
}

TEST_F(FloorSale, UpgradingTheFirstBeltStartsTheTutorialLine) {
    build({{1}});
    seconds(5);
    EXPECT_EQ(line(1).beltIn->velocity, 0);
    // The exact price, so that a balance of zero afterwards proves the right amount was charged.
    game->gold = GameMgr::getBeltUpNeedGold(1, BeltUpType::beltSpeed, 1);
    game->upGradeEngine(1, BeltUpType::beltSpeed, 1, game->gold);
    EXPECT_EQ(game->gold, BigInteger(0));
    EXPECT_EQ(line(1).info->beltLv, 2);
    EXPECT_FLOAT_EQ(line(1).beltIn->velocity, GameMgr::getBeltSpeed(2));
    seconds(60);
    EXPECT_NEAR(line(1).sellCount, 20, 3) << "20 items a minute once the belt runs";
}

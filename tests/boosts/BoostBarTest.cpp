/*
 * Checks the column of boost widgets against the effects the boosts have on prices and line
 * speeds. A test places saved boosts in the archive, calls start() to build the floor and the
 * event panel over it, then lets time run and compares three things: the records in the game
 * state, the widgets on screen, and the scales on the floor and its lines. saved() has to come
 * before start(), since the panel makes its widgets from what the game state holds at that point.
 * The standing boost is there after every start(), so the price scale rests at 2 and not at 1.
 */
#include "core/GameDataUtils.h"
#include "tests/boosts/BoostsFixture.h"

namespace booststest {
namespace {

class BoostBarTest : public BoostsFixture {};

TEST(BuffItemText, MinutesAndSecondsWithMinutesAbove99InFull) {
    // Minutes are not carried into hours: 6000 / 60 = 100 gives three digits, while 9 seconds is
    // padded to 00:09.
    const std::pair<int, const char*> cases[] = {{65, "01:05"}, {600, "10:00"}, {6000, "100:00"}, {9, "00:09"}, {0, "00:00"}};
    for (auto [times, shown] : cases) EXPECT_EQ(BuffItem::timeText(times), shown) << times;
}

TEST_F(BoostBarTest, TheStandingDoubledPriceIsCreatedOnceAndNeverCountsDown) {
    start();
    ASSERT_EQ(records(gameEventType::ads), 1);
    EXPECT_EQ(game->getEventBuffByType(gameEventType::ads)->times, EventUI::kStandingSeconds);
    EXPECT_EQ(floor->sellScale, 2);
    EXPECT_EQ(line(1).sellScale, 2);
    ASSERT_EQ(widgets().size(), 1u);
    seconds(5);
    EXPECT_EQ(game->getEventBuffByType(gameEventType::ads)->times, EventUI::kStandingSeconds);
    // The label is a fixed text and the bar stays full, so the widget shows no countdown either.
    EXPECT_EQ(widgets()[0]->timeTxt->text(), BuffItem::kFixedLabelText);
    EXPECT_FLOAT_EQ(widgets()[0]->bar->fillAmount(), 1);
}

TEST_F(BoostBarTest, ASavedStandingBoostIsKeptNotDoubled) {
    // 5000 differs from the time a new standing boost gets, so finding it again proves that the
    // saved record was used and not replaced.
    saved(gameEventType::ads, 5000, 999999);
    start();
    EXPECT_EQ(records(gameEventType::ads), 1);
    EXPECT_EQ(game->getEventBuffByType(gameEventType::ads)->times, 5000);
    EXPECT_EQ(floor->sellScale, 2);
}

// Production 620 a minute and the price x3 on top of the standing x2: 2 -> 6 -> 2.
TEST_F(BoostBarTest, ARestoredProductivityBoostRunsOutItsSavedTime) {
    // 30 seconds left of 60, which is why the bar starts half full.
    saved(gameEventType::productivityAccelerate, 30, 60);
    start();
    EXPECT_EQ(floor->sellScale, 6);
    EXPECT_FLOAT_EQ(line(2).productivityScale, 620);
    ASSERT_EQ(widgets().size(), 2u);
    EXPECT_EQ(widgets()[0]->timeTxt->text(), "00:30");
    EXPECT_FLOAT_EQ(widgets()[0]->bar->fillAmount(), 0.5f);
    seconds(29.5);
    EXPECT_EQ(floor->sellScale, 6);
    // Half a second remains and the label still reads 00:01, so it does not show zero while the
    // boost is in force.
    EXPECT_EQ(widgets()[0]->timeTxt->text(), "00:01");
    seconds(1);
    EXPECT_EQ(floor->sellScale, 2);
    EXPECT_FLOAT_EQ(line(2).productivityScale, 0) << "back to the line's own production";
    EXPECT_EQ(records(gameEventType::productivityAccelerate), 0);
    ASSERT_EQ(widgets().size(), 1u);
    // The restored boost held place 0 and the standing one place 1; once the first ends, the
    // standing one moves up.
    EXPECT_EQ(widgets()[0]->info->type, gameEventType::ads) << "the bar closes up";
}

// Coming back from the background settles the timed boosts out of the game
// state while their widgets on screen still run down; the widgets keep their
// own records and end the effect when they reach 0.
TEST_F(BoostBarTest, AnAbsenceDropsTimedRecordsButTheirWidgetsRunOut) {
    saved(gameEventType::productivityAccelerate, 30, 60);
    start();
    ASSERT_EQ(widgets().size(), 2u);
    // Moving the stamp back 600 s imitates ten minutes away without running any frames, so the
    // widgets keep their 30 seconds.
    game->lastOffLineTime -= 600 * GameDataUtils::TicksPerSecond;
    game->setOfflineSecond();
    EXPECT_EQ(records(gameEventType::productivityAccelerate), 0);
    // 30 - 10.5 leaves 19.5 s, shown as 00:20. The price is still 6 although the record is already
    // gone.
    seconds(10.5);
    EXPECT_EQ(widgets()[0]->timeTxt->text(), "00:20");
    EXPECT_EQ(floor->sellScale, 6);
    // 30.5 s in all, just past the widget's end. Ending it must work even though the game state
    // has no record left to remove.
    seconds(20);
    EXPECT_EQ(floor->sellScale, 2);
    EXPECT_FLOAT_EQ(line(2).productivityScale, 0);
    ASSERT_EQ(widgets().size(), 1u);
    EXPECT_EQ(records(gameEventType::ads), 1) << "the standing boost stays";
}

TEST_F(BoostBarTest, TwoBoostsOfAKindKeepTheEffectUntilTheLastEnds) {
    // Two boosts of each kind, ending after 10 and 20 seconds. The kinds are interleaved so that
    // the result cannot depend on boosts of one kind being neighbours.
    saved(gameEventType::productivityAccelerate, 10, 60);
    saved(gameEventType::virusAccelerate, 10, 60);
    saved(gameEventType::virusAccelerate, 20, 60);
    saved(gameEventType::productivityAccelerate, 20, 60);
    start();
    // 2 x 3 = 6; stacking the second productivity boost would give 18.
    EXPECT_EQ(floor->sellScale, 6) << "a second boost of a kind does not stack its price";
    // The 10-second boost of each kind has ended and the 20-second one has not. At 20.5 s, after
    // the next step, both are over.
    seconds(10.5);
    EXPECT_EQ(records(gameEventType::virusAccelerate), 1);
    EXPECT_FLOAT_EQ(line(1).speedScale, 5) << "the second speed boost still counts";
    EXPECT_FLOAT_EQ(line(1).productivityScale, 620);
    EXPECT_EQ(floor->sellScale, 6);
    seconds(10);
    EXPECT_FLOAT_EQ(line(1).speedScale, 0);
    EXPECT_FLOAT_EQ(line(1).productivityScale, 0);
    EXPECT_EQ(floor->sellScale, 2);
}

TEST_F(BoostBarTest, WidgetsStackUpwardsInListOrder) {
    saved(gameEventType::mysteriousGift, 50, 60);
    saved(gameEventType::virusAccelerate, 50, 60);
    start();
    EXPECT_TRUE(floor->havaGiffBuff);
    const auto items = widgets();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Vec2 at = items[i]->node().getComponent<engine::RectTransform>()->anchoredPosition();
        // The heights come out as 17, 238 and 459, one step of 221 for each place in the list.
        EXPECT_EQ(at, (engine::Vec2{34, 17 + 221.0f * static_cast<float>(i)})) << i;
    }
    // The saved gift is first and the standing boost, which start() adds behind the saved ones, is
    // last.
    EXPECT_EQ(items[0]->icon->sprite()->name, "Icon/bouns_03");
    EXPECT_EQ(items[2]->icon->sprite()->name, "Icon/pic00");
}

} // namespace
} // namespace booststest

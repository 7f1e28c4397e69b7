/*
 * Follows a random event from the timer that prepares it to the boost it grants. The timer puts a
 * kind into the floor's curWaitEventType, the floor takes it and sends an item down a belt, and
 * the sale of that item brings up the event button. A tap asks the recording screens for an offer,
 * and running the grant they kept stands for a video watched to its end. The kind is drawn at
 * random, so the full run has to hold for each possible one. Other tests call the panel's methods
 * directly to skip the wait.
 */
#include "boosts/BloomGlow.h"
#include "boosts/SpeedStreaks.h"
#include "engine/ui/Button.h"
#include "tests/boosts/BoostsFixture.h"

namespace booststest {
namespace {

class RandomEventsTest : public BoostsFixture {
protected:
    bool buttonShown() const { return events->eventBtn->node().activeSelf(); }
    // Runs until the event button shows, at most `limit` seconds; returns the seconds it took.
    double untilButton(double limit) {
        // Counts frames at 60 a second and looks before each step, so a button already showing
        // gives 0. On a timeout the result is -1, which the caller's check for at least 0 turns
        // into a failure.
        for (int frame = 0; frame < limit * 60; ++frame) {
            if (buttonShown()) return frame / 60.0;
            rt.frames(1);
        }
        return -1;
    }
    // Fires the click event straight on the button, so its position and what covers it play no
    // part.
    void tap() { events->eventBtn->onClick.invoke(); }
};

TEST_F(RandomEventsTest, BelowLevelTwoNoEventIsEverPrepared) {
    start({{1}}, 1);
    // Five full periods of 90 s, as one quiet period could be chance or a late timer.
    for (int round = 0; round < 5; ++round) {
        seconds(90);
        EXPECT_EQ(floor->curWaitEventType, gameEventType::none) << round;
    }
    EXPECT_EQ(events->waitEventTime, 90) << "the timer keeps re-arming";
}

TEST_F(RandomEventsTest, TheTutorialsEventIsASuperAcceleration15SecondsAfterStep4) {
    start({{1}, {2}}, 2, 4);
    // 14.9 s and then 15.1 s close in on the 15-second mark from both sides.
    seconds(14.9);
    EXPECT_EQ(floor->curWaitEventType, gameEventType::none);
    seconds(0.2);
    EXPECT_EQ(floor->curWaitEventType, gameEventType::superAccelerate);
}

TEST_F(RandomEventsTest, BeforeStep4TheTimerWaitsForTheTutorial) {
    start({{1}, {2}}, 2, 3);
    // Longer than any of the waits of 15, 30 or 90 s used in these tests, so the timer is held and
    // not just slow.
    seconds(120);
    EXPECT_EQ(floor->curWaitEventType, gameEventType::none);
    events->startEventTime(15); // the unlock of line 2 ends the tutorial's step
    seconds(15.1);
    EXPECT_NE(floor->curWaitEventType, gameEventType::none);
}

// Timer, event item on a belt and its sale, the bar, a tap at 9.9 s, the offer, the video, the boost.
TEST_F(RandomEventsTest, AnEventFromTheTimerToTheBoost) {
    start({{1}, {2}}, 5, 5);
    // With the tutorial past step 4 the first wait is 30 s; the kind must be read now, before the
    // floor takes it and sets it back to none.
    seconds(30.1);
    const gameEventType kind = floor->curWaitEventType;
    ASSERT_GE(static_cast<int>(kind), 2) << "the speed boost is never drawn";
    ASSERT_LE(static_cast<int>(kind), 5);
    ASSERT_GE(untilButton(60), 0) << "the event item was made and sold";
    EXPECT_EQ(floor->curWaitEventType, gameEventType::none) << "the floor took the event";
    EXPECT_TRUE(events->havaNoUseBuff());
    EXPECT_EQ(events->icon->sprite()->name, BuffItem::iconPath(static_cast<int>(kind)));
    const std::size_t before = game->buffLst->size();
    rt.frames(594); // 9.9 s
    ASSERT_TRUE(buttonShown()) << "still there at 9.9 s";
    // The bar empties over 10 s, so 1 - 9.9 / 10 = 0.01 is left. The tolerance of 0.005 equals
    // three frames.
    EXPECT_NEAR(events->eventBar->fillAmount(), 0.01f, 0.005f);
    tap();
    EXPECT_FALSE(events->havaNoUseBuff());
    // The use is counted at the tap, before the offer is accepted.
    EXPECT_EQ(game->useBuffNum, 1);
    EXPECT_EQ(game->getBuffNum(kind), 1);
    EXPECT_EQ(game->buffLst->size(), before) << "nothing granted before the video";
    // The statue opens its own tip and has no grant to run, so it is checked apart from the other
    // kinds.
    if (kind == gameEventType::mysteriousStatue) {
        EXPECT_EQ(screens.tips, (std::vector<std::pair<TipType, int>>{{TipType::eventStatueTip, 1100}}));
    } else {
        // The offer numbers run one below the event kinds, so kind 2 is expected as offer 1.
        ASSERT_EQ(screens.offers, std::vector<TipType>{static_cast<TipType>(static_cast<int>(kind) - 1)});
        screens.grant();
        // A super acceleration sets a flag on the panel and makes no record, while the other two
        // kinds each add one.
        if (kind == gameEventType::superAccelerate) EXPECT_TRUE(events->isSupperAccelerate);
        else EXPECT_EQ(records(kind), 1);
    }
    // The next round starts 10 s after the bar appeared, tapped or not.
    EXPECT_EQ(events->waitEventTime, 30);
    // 594 + 7 = 601 frames, one past the 10 seconds of the bar, which arms the next wait of 90 s.
    rt.frames(7);
    EXPECT_EQ(events->waitEventTime, 90);
}

TEST_F(RandomEventsTest, ADeclinedOfferLeavesTheBoostsAsTheyWere) {
    start();
    const std::size_t before = game->buffLst->size();
    // Set by hand because the timer and the sale that would normally lead here are skipped.
    events->curEventType = gameEventType::productivityAccelerate;
    events->showEventBar(gameEventType::productivityAccelerate);
    tap();
    ASSERT_EQ(screens.offers.size(), 1u);
    screens.pendingGrant = nullptr; // the player cancels
    // Outlasts the 10 seconds of the bar, so a boost granted late when the bar closes would be
    // noticed as well.
    seconds(11);
    EXPECT_EQ(game->buffLst->size(), before);
    EXPECT_EQ(floor->sellScale, 2);
}

TEST_F(RandomEventsTest, ASuperAccelerationRunsTwentySecondsAndEveryThirdAsksForARating) {
    start();
    for (int taken = 1; taken <= 6; ++taken) {
        // The rating prompt goes by this counter. A tap would raise it, but here the acceleration
        // is started directly.
        game->addBuffNum(gameEventType::superAccelerate);
        events->setSuperAccelerate(20);
        EXPECT_TRUE(events->cameraDrrect->isOn());
        EXPECT_TRUE(events->radialBlurEffect->isOn());
        // The standing x2 times x4. Going back to 2 after every round shows that the factor is
        // taken out again and does not build up.
        EXPECT_EQ(floor->sellScale, 8);
        EXPECT_FLOAT_EQ(line(1).productivityScale, 800);
        EXPECT_FLOAT_EQ(line(1).speedScale, 7);
        seconds(19.9);
        EXPECT_TRUE(events->isSupperAccelerate);
        seconds(0.2);
        EXPECT_FALSE(events->isSupperAccelerate);
        EXPECT_FALSE(events->cameraDrrect->isOn());
        EXPECT_FALSE(events->radialBlurEffect->isOn());
        EXPECT_EQ(floor->sellScale, 2);
        EXPECT_FLOAT_EQ(line(1).productivityScale, 0);
        // Integer division gives 0, 0, 1, 1, 1, 2 over the six rounds, so a prompt comes with the
        // third and the sixth.
        EXPECT_EQ(screens.ratingPrompts, taken / 3) << taken;
    }
}

TEST_F(RandomEventsTest, ABoostOutlastingASuperAccelerationKeepsItsEffect) {
    saved(gameEventType::productivityAccelerate, 50, 60);
    start();
    events->setSuperAccelerate(20);
    // 2 x 3 x 4 = 24: the standing, the productivity and the super factor multiply. Taking out the
    // last one leaves 6.
    EXPECT_EQ(floor->sellScale, 24);
    seconds(20.1);
    EXPECT_EQ(floor->sellScale, 6);
    EXPECT_FLOAT_EQ(line(1).productivityScale, 620) << "the running boost takes its production back";
}

TEST_F(RandomEventsTest, AnEventDuringASuperAccelerationIsDropped) {
    start();
    events->setSuperAccelerate(20);
    events->showEventBar(gameEventType::mysteriousGift);
    EXPECT_FALSE(buttonShown());
    // The dropped event still arms the next round; otherwise the timer would stop for good.
    EXPECT_EQ(events->waitEventTime, 90);
}

} // namespace
} // namespace booststest

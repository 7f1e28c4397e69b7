/*
 * Plays the shipped game from an empty data directory with small driver scripts and follows the
 * tutorial's hand from step to step. Two numbers move together: the game's guideIndex is the last
 * step done, the guide's curIndex the step whose hand is out, so hand 1 shows while guideIndex is
 * 0. Besides the normal path, the tests cover a step done without its hand, a cleared hand, and
 * dialogs that hide the hand for a while.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "engine/render/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "floor/BeltScroll.h"
#include "save/EngineInfo.h"
#include "screens/GameUIMgr.h"
#include "screens/Guide.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/UiQuery.h"

namespace {

constexpr const char* kLine1 = "BeltScroll/engine1";
constexpr const char* kBeltSpeedBuy = "BeltScroll/engine1/engineUI/upBtnTr/beltUI/upBtn";
constexpr const char* kLevelUp = "GameUIMgr/topPanelUI/upBtn";
constexpr const char* kCollect = "GameUIMgr/uILevelUpPanel/PanelInfo/CollectButton";
constexpr const char* kUnlock = "BeltScroll/engine2/engineUI/canLock/moneyBtn";
constexpr const char* kEvent = "GameUIMgr/eventUI/eventBtn";

// The shipped game on a new data directory, played through the driver.
class GuideTest : public ::testing::Test {
protected:
    // Four seconds bring the game to the play scene with the first hand out; the tests that begin
    // with expectHand(1, ...) count on it.
    GuideTest() : driver_(shippedgame::options(data_), shippedgame::boot) { driver_.seconds(4); }

    // Runs driver commands, one to a line, so each piece of a script needs its own "\n".
    void play(const std::string& script) {
        std::istringstream in(script);
        driver_.runScript(in);
    }
    void swipe(int times) {
        std::string s;
        for (int k = 0; k < times; ++k) s += "drag -1 -2 3 -2 0.2\n";
        play(s);
    }
    engine::Node* at(const std::string& path) { return support::nodeAt(driver_.runtime(), path); }
    GameMgr& game() { return *GameMgr::getInst(); }
    Guide& guide() { return *GameUIMgr::getInst()->guide; }

    // Where the fingertip is on screen: the hand's origin.
    engine::Vec2 fingertip() {
        // Needs a hand that is out: guideClone is followed without a check, which is why
        // expectHand() first asserts that the guide is guiding.
        auto* rect = guide().guideClone->getComponent<engine::RectTransform>();
        const engine::Rect r = rect->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The hand of step `index` hangs under `parent` and touches `control`.
    void expectHand(int index, const std::string& parent, const char* control) {
        // A failed ASSERT leaves only this helper and the calling test goes on, so the trace names
        // the step in the log.
        SCOPED_TRACE("step " + std::to_string(index));
        ASSERT_TRUE(guide().isGuiding());
        EXPECT_EQ(guide().curIndex, index);
        ASSERT_NE(at(parent + "/guideClone"), nullptr) << "under " << parent;
        EXPECT_TRUE(at(parent + "/guideClone")->activeInHierarchy());
        // The first step asks for a swipe on the belt, not for a button, so it passes null and the
        // fingertip is not checked.
        if (!control) return;
        const engine::Rect target = at(control)->getComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(target.contains(fingertip())) << "the fingertip is on " << control;
    }

    // The order matters: driver_ takes its options from data_, so it is declared last, built last
    // and destroyed first.
    testsupport::TempDataDir data_;
    shippedgame::PlatformScope platform_;
    driver::Driver driver_;
};

TEST_F(GuideTest, ANewPlayerIsLedFromTheFirstSwipeToTheFirstEvent) {
    ASSERT_EQ(game().guideIndex, 0);
    expectHand(1, kLine1, nullptr);
    EXPECT_EQ(support::textAt(driver_.runtime(), std::string(kLine1) + "/guideClone/tip/Text"), "Swipe the belt");
    // The level-up button stays dead until the tutorial reaches step 3.
    EXPECT_FALSE(support::liveAt(driver_.runtime(), kLevelUp));

    swipe(1);
    EXPECT_EQ(game().guideIndex, 1) << "the swipe did step 1";
    // Makes 30 swipes in all, after which the hand for the belt-speed purchase is out.
    swipe(29);
    expectHand(2, kLine1, kBeltSpeedBuy);

    play(std::string("tap ") + kBeltSpeedBuy + "\n");
    EXPECT_EQ(game().guideIndex, 2);
    EXPECT_EQ(at(std::string(kLine1) + "/guideClone"), nullptr) << "hand 2 went";
    // These swipes bring the experience for the first level-up; the ASSERT below stops here if
    // they are too few, before the taps that depend on it.
    swipe(100);
    play("wait 0.3\n");
    ASSERT_TRUE(game().canUpLevel());
    expectHand(3, "GameUIMgr/topPanelUI", kLevelUp);
    EXPECT_TRUE(support::liveAt(driver_.runtime(), kLevelUp)) << "the level-up works once the tutorial got here";

    play(std::string("tap ") + kLevelUp + "\nwait 1\ntap " + kCollect + "\nwait 1\n");
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(game().guideIndex, 3);
    expectHand(4, "BeltScroll/engine2", kUnlock);

    play(std::string("tap ") + kUnlock + "\nwait 1\n");
    EXPECT_EQ(game().getEngineInfo(2)->state, EngineInfo::kUnlocked);
    EXPECT_EQ(game().guideIndex, 4);
    EXPECT_FALSE(guide().isGuiding());

    // The first random event comes a little later; its button gets the last hand.
    for (int k = 0; k < 40 && !support::shownAt(driver_.runtime(), kEvent); ++k) play("wait 1\n");
    expectHand(5, kEvent, kEvent);
    // The tutorial's event waits for the tap its hand asks for.
    play("wait 60\n");
    expectHand(5, kEvent, kEvent);
    play(std::string("tap ") + kEvent + "\nframes 1\n");
    EXPECT_EQ(game().guideIndex, 5) << "the tutorial is done";
    EXPECT_FALSE(guide().isGuiding());
    EXPECT_EQ(at(std::string(kEvent) + "/guideClone"), nullptr);
}

// Line 2 unlocked while the tutorial still waits at an earlier step (its
// hand went with the offer): the tutorial moves on and its event comes.
TEST_F(GuideTest, AStepDoneWithoutItsHandMovesTheTutorialOn) {
    // Sets the state by hand instead of playing: level 2, the line's record, made if there is none
    // yet, and then the floor told of the unlocking. One frame later guideIndex has gone from 0
    // straight to 4, and only the event's step is left.
    game().level = 2;
    EngineInfo* line2 = game().getEngineInfo(2) ? game().getEngineInfo(2) : game().createEngineInfo(2);
    line2->state = EngineInfo::kUnlocked;
    BeltScroll::getInst()->unlockEngine(2, 2);
    play("frames 1\n");
    EXPECT_EQ(game().guideIndex, 4);
    EXPECT_FALSE(guide().isGuiding()) << "hand 1 went: its step is behind";
    for (int k = 0; k < 60 && !support::shownAt(driver_.runtime(), kEvent); ++k) play("wait 1\n");
    expectHand(5, kEvent, kEvent);
}

// Clearing removes the hand but does not count its step as done, so guideIndex stays 0.
TEST_F(GuideTest, ClearingAbandonsTheHandWithoutAdvancing) {
    expectHand(1, kLine1, nullptr);
    guide().clear();
    play("frames 1\n");
    EXPECT_FALSE(guide().isGuiding());
    EXPECT_EQ(at(std::string(kLine1) + "/guideClone"), nullptr);
    EXPECT_EQ(game().guideIndex, 0);
    guide().showHide(true); // no hand: nothing to show
    EXPECT_EQ(at(std::string(kLine1) + "/guideClone"), nullptr);
}

TEST_F(GuideTest, TheHandHidesWhileADialogIsUpAndComesBackAnimated) {
    expectHand(1, kLine1, nullptr);
    play("tap GameUIMgr/topPanelUI/setBtn\nframes 2\n");
    // The same node is used again after the dialog closes, since the hand is only made inactive
    // and not rebuilt.
    engine::Node* hand = at(std::string(kLine1) + "/guideClone");
    EXPECT_FALSE(hand->activeSelf()) << "the settings cover the hand";
    EXPECT_FALSE(game().canControl) << "and the floor";
    play("tap GameUIMgr/setUI/card/Android/closeBtn\nframes 1\n");
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(game().canControl);
    // Being shown again must put the animator back into its pointing state, or the hand would
    // return without its movement.
    EXPECT_TRUE(hand->getComponent<engine::Animator>()->isInState("point")) << "the swipe animation again";
}

// Back after an absence, a new player's hand waits behind the earnings dialog
// instead of pointing through it.
TEST_F(GuideTest, TheOfflineEarningsCoverTheHandUntilCollected) {
    expectHand(1, kLine1, nullptr);
    // Moving the clock between pause and resume makes ten minutes of absence without playing them,
    // enough for the earnings dialog to open on return.
    play("pause\nclock +600\nresume\nframes 3\n");
    engine::Node* hand = at(std::string(kLine1) + "/guideClone");
    ASSERT_TRUE(at("GameUIMgr/uIOfflinePanel")->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(game().canControl);
    play("tap GameUIMgr/uIOfflinePanel/PanelInfo/CollectButton\nframes 1\n");
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(game().canControl);
}

} // namespace

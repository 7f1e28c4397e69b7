/*
 * Plays the offer to unlock a production line, from its labels and buttons to the unlocked record
 * and the banner. offer() prepares the records and boots the game, watch() taps the video button
 * and finishes the video, and the tests then read the panel and the line's EngineInfo. State
 * changed by hand, such as ads.ready or the level, is followed by 0.6 s of frames before the panel
 * is read again.
 */
#include "floor/BeltUnLockUI.h"
#include "floor/EventScreenSeam.h"
#include "floor/OpenNewBeltEffectUI.h"
#include "tests/floor/PanelFixture.h"
#include "tests/floor/RecordingGuide.h"

namespace paneltest {
namespace {

class BeltUnLockUITest : public PanelFixture {
protected:
    // Lines below `id` unlocked, `id` offered, the player at `level`, past the tutorial.
    void offer(int id, int level) {
        std::vector<int> below;
        for (int n = 1; n < id; ++n) below.push_back(n);
        unlocked(below);
        // The hook stays in beforeFloor after this call returns, so it captures `id` and `level`
        // by value. It has to be added before boot().
        beforeFloor.push_back([=](GameMgr& gm) {
            gm.level = level;
            gm.guideIndex = 5;
            gm.createEngineInfo(id);
        });
        boot(12);
    }
    std::string offerPath(int id) { return panelPath(id) + "/canLock"; }
    void watch(int id) {
        driver().tap(offerPath(id) + "/adsBtn");
        ads.finish();
        driver().seconds(0.6);
    }
};

TEST_F(BeltUnLockUITest, OneLevelShortOneVideoUnlocks) {
    offer(10, 9);
    const std::string o = offerPath(10);
    ASSERT_TRUE(shown(o));
    EXPECT_EQ(text(o + "/adsBtn/Text"), "0/1");
    EXPECT_EQ(text(o + "/unlock1"), "Can't wait?");
    EXPECT_EQ(text(o + "/unlock2"), "Unlock with videos");
    EXPECT_EQ(text(o + "/moneyBtn/Text"), "Unlock at LV 10");
    EXPECT_FALSE(live(o + "/moneyBtn")) << "below the opening level";
    EXPECT_FALSE(live(o + "/adsBtn")) << "no video ready";
    ads.ready = true;
    driver().seconds(0.6);
    ASSERT_TRUE(live(o + "/adsBtn"));
    sentEvents();
    watch(10);
    EXPECT_EQ(ads.shown.back(), (std::pair<int, int>{2, 1000}));
    EXPECT_EQ(game().getEngineInfo(10)->state, EngineInfo::kUnlocked);
    EXPECT_FALSE(find(o));
    EXPECT_TRUE(shown(groupPath(10, "earnUI")));
    const auto events = sentEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "LineUnlock_Click"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "LineUnlock_Ads:2"), events.end()) << ::testing::PrintToString(events);
}

TEST_F(BeltUnLockUITest, ALineOfferedOverALockedOneIsOfferedOnceThatOneUnlocks) {
    beforeFloor.push_back([](GameMgr& gm) { gm.createEngineInfo(10); }); // offered early, over line 9
    offer(9, 8);
    ASSERT_TRUE(shown(panelPath(10) + "/lock")) << "only its level while line 9 is locked";
    ads.ready = true;
    driver().seconds(0.6);
    watch(9);
    ASSERT_EQ(game().getEngineInfo(9)->state, 2);
    EXPECT_TRUE(shown(offerPath(10))) << "line 10's offer without a restart";
    EXPECT_FALSE(find(panelPath(10) + "/lock"));
}

TEST_F(BeltUnLockUITest, TwoLevelsShortTwoVideosOrALevelAndOne) {
    for (bool levelUpBetween : {false, true}) {
        SCOPED_TRACE(levelUpBetween ? "level up between" : "two videos");
        offer(10, 8);
        ads.ready = true;
        driver().seconds(0.6);
        const std::string o = offerPath(10);
        EXPECT_EQ(text(o + "/adsBtn/Text"), "0/2");
        watch(10);
        EXPECT_EQ(game().getEngineInfo(10)->state, EngineInfo::kLocked) << "one video is not enough";
        EXPECT_EQ(text(o + "/adsBtn/Text"), "1/2");
        if (levelUpBetween) {
            game().level = 9;
            driver().seconds(0.6);
            // The gained level lowers the total from 2 to 1, while the video already watched still
            // counts.
            EXPECT_EQ(text(o + "/adsBtn/Text"), "1/1");
        }
        watch(10);
        EXPECT_EQ(game().getEngineInfo(10)->state, EngineInfo::kUnlocked);
        EXPECT_EQ(game().getEngineInfo(11), nullptr) << "one video unlocks one line at most";
        beforeFloor.clear();
        archive = std::make_shared<Archive>();
    }
}

TEST_F(BeltUnLockUITest, OpensByLevelOnly) {
    offer(3, 3);
    const std::string o = offerPath(3);
    EXPECT_TRUE(live(o + "/moneyBtn"));
    EXPECT_FALSE(shown(o + "/adsBtn")) << "no early offer once the level is there";
    EXPECT_FALSE(shown(o + "/unlock1"));
    driver().tap(o + "/moneyBtn");
    driver().seconds(0.1);
    EXPECT_EQ(game().getEngineInfo(3)->state, EngineInfo::kUnlocked);
    EXPECT_TRUE(shown(groupPath(3, "earnUI")));
    EXPECT_TRUE(shown("GameUIMgr/openNewBeltEffect"));
}

// The tutorial's last steps run on line 2's offer: point at it, then start the first random event.
TEST_F(BeltUnLockUITest, TutorialUnlockOfTheSecondLine) {
    offer(2, 2);
    RecordingGuide guide;
    struct EventTimer : EventScreenSeam {
        float eventIn = 0;
        void startEventTime(float seconds) override { eventIn = seconds; }
    } events;
    // Declared after `events`, so the binding is undone before the object it points to is
    // destroyed.
    engine::Seam<EventScreenSeam>::Scoped bound{&events};
    const float& eventIn = events.eventIn;
    driver().seconds(0.6);
    // A single entry: the guide is asked for once, although 0.6 s of frames have passed.
    EXPECT_EQ(guide.steps, std::vector<int>{4});
    EXPECT_EQ(guide.targets, std::vector<engine::Node*>{&line(2).node()});
    // offer() left the index at 5; the tap below is to end the guiding and start the 15 second
    // event timer from step 3.
    game().guideIndex = 3;
    driver().tap(offerPath(2) + "/moneyBtn");
    EXPECT_FALSE(guide.guiding);
    EXPECT_EQ(eventIn, 15);
    EXPECT_EQ(game().getEngineInfo(2)->state, EngineInfo::kUnlocked);
}

TEST_F(BeltUnLockUITest, BannerShowsTheLinesProduct) {
    // The number in the path is not always the line's own: 40 gives emoji40, but 45 gives emoji28.
    EXPECT_EQ(OpenNewBeltEffectUI::productPath(40), "Prefabs/emoji/emoji40_2");
    EXPECT_EQ(OpenNewBeltEffectUI::productPath(45), "Prefabs/emoji/emoji28_2");
}

} // namespace
} // namespace paneltest

/*
 * Pins down the frame-counting scheduler: how a delay becomes a due frame, and what re-arming,
 * removing and adding during a pass do to the list. A test schedules callbacks, steps the runtime
 * and compares what fired. The pass reads the counter before it advances, so from a fresh state a
 * unit due at frame n fires in frame n + 1. The last tests step a game state and an archive
 * manager together to see when the save file and its backup appear.
 */
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/TimeHelper.h"
#include "save/ArchiveMgr.h"
#include "tests/engine/storage/TempDataDir.h"

namespace {

// The scheduler's clock is the game state's frame counter, which each frame's
// update reads (for the pass) and then advances.
class Scheduler : public coretest::GameMgrFixture {
protected:
    // Creating the state here, with no frames run yet, lets the tests count from frame 0.
    Scheduler() { create(); }
    LogicScheduler& sched() { return game->scheduler(); }
    // Counts list entries, so one unit listed twice gives 2.
    int count(const std::string& key) {
        int n = 0;
        for (auto& u : sched().units()) n += u->key == key;
        return n;
    }
    std::vector<std::string> fired;
};

TEST_F(Scheduler, DelayIsCeilOfSixtyFramesPerSecond) {
    struct Case { float seconds; int frames; };
    // 0.01 s is 0.6 of a frame and rounds up to 1. 0.1f is stored slightly above 0.1, yet must
    // give 6 and not 7.
    const Case cases[] = {{0, 0}, {0.01f, 1}, {0.1f, 6}, {0.5f, 30}, {1, 60}, {1.5f, 90}, {6, 360}};
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::TotalCaculateLogicFrameCount(c.seconds), c.frames) << c.seconds;
}

TEST_F(Scheduler, OneSecondFromFrame100IsDueAtFrame160) {
    rt.frames(100);
    ASSERT_EQ(game->logicLoopIndex(), 100);
    // Scheduled at counter 100 with a delay of 60 frames, so it is due at 160.
    sched().Schedule([&] { fired.push_back("k@" + std::to_string(sched().currentLoopIndex())); }, 1, "k");
    EXPECT_EQ(sched().units().front()->endFrameIndex, 160);
    rt.frames(60);
    EXPECT_TRUE(fired.empty()) << "passes read 100..159";
    rt.frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"k@160"});
    EXPECT_TRUE(sched().units().empty());
}

TEST_F(Scheduler, AbsentCallbackAndEmptyKeyChangeNothing) {
    sched().Schedule(nullptr, 1, "k");
    EXPECT_TRUE(sched().units().empty());
    sched().Schedule([&] { fired.push_back("anon"); }, 1);
    sched().UnSchedule("");
    EXPECT_EQ(sched().units().size(), 1u) << "an empty key does not match anonymous units";
    rt.frames(61);
    EXPECT_EQ(fired, std::vector<std::string>{"anon"});
}

TEST_F(Scheduler, SelfReArmKeepsExactlyOneEntry) {
    // The callback refers to itself by reference, so it must stay in scope for as long as frames
    // run.
    std::function<void()> tick = [&] {
        fired.push_back(std::to_string(sched().currentLoopIndex()));
        sched().Schedule(tick, 1, "LoopTimeText");
    };
    sched().Schedule(tick, 1, "LoopTimeText");
    // 61 frames read 0 to 60: the unit fires at 60 and is armed again for 120. The next 120 frames
    // read 61 to 180 and fire it at 120 and 180.
    rt.frames(61);
    EXPECT_EQ(count("LoopTimeText"), 1);
    rt.frames(120);
    EXPECT_EQ(count("LoopTimeText"), 1);
    EXPECT_EQ(fired, (std::vector<std::string>{"60", "120", "180"}));
}

TEST_F(Scheduler, PendingKeyReArmedFromOutsideFiresTwice) {
    int calls = 0;
    sched().Schedule([&] { ++calls; }, 1, "k");
    rt.frames(30);
    // Armed at counter 30, so the due frame becomes 30 + 60 = 90. The key gains a second entry,
    // and both fire in the pass that reads 90.
    sched().Schedule([&] { ++calls; }, 1, "k");
    EXPECT_EQ(count("k"), 2) << "the same unit, listed twice";
    rt.frames(60);
    EXPECT_EQ(calls, 0) << "re-arming moved the due frame to 90";
    rt.frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(sched().units().empty());
}

TEST_F(Scheduler, ZeroDelayAddedDuringAPassFiresInThatPass) {
    // The callback adds to the list while the pass is walking it, so the pass has to allow for
    // growth and reach the new entry.
    sched().Schedule(
        [&] {
            fired.push_back("first");
            sched().Schedule([&] { fired.push_back("added@" + std::to_string(sched().currentLoopIndex())); }, 0);
        },
        0);
    rt.frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "added@0"}));
    EXPECT_TRUE(sched().units().empty());
}

TEST_F(Scheduler, UnitsFireInListOrderAndUnScheduleRemovesTheFirstMatch) {
    // The due frames are 30, 300, 6 and 6, in list order. The 31 frames read 0 to 30, so b fires
    // before a although it was added later.
    sched().Schedule([&] { fired.push_back("a"); }, 0.5f, "a");
    sched().Schedule([&] { fired.push_back("late"); }, 5, "late");
    sched().Schedule([&] { fired.push_back("b"); }, 0.1f, "b");
    sched().Schedule([&] { fired.push_back("gone"); }, 0.1f, "gone");
    sched().UnSchedule("gone");
    // Removing an unknown key leaves the list as it is.
    sched().UnSchedule("missing");
    rt.frames(31);
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a"}));
    ASSERT_EQ(sched().units().size(), 1u);
    EXPECT_EQ(sched().units().front()->key, "late");
}

// The save goes through the archive manager once a minute of play, whatever
// the frame rate: the file appears at the minute, not a frame before, and
// the second save keeps the first as the backup.
class Autosave : public Scheduler {
protected:
    void expectSavesEveryMinuteAt(int framesPerSecond) {
        testsupport::TempDataDir dir;
        auto* archives = engine::Node::create("ArchiveMgr")->addComponent<ArchiveMgr>(dir.path);
        // Both must hold the same record, or the manager would write one that the game state does
        // not fill.
        archives->curArchive = archive; // the record the game state shares
        const auto file = archives->archivePath();
        // 3600 frames at 60 a second, 1800 at 30 and 720 at 12. Counting frames alone would save
        // too late at the lower rates.
        const int minute = 60 * framesPerSecond;
        auto run = [&](int frames) {
            // Lengths such as 1/60 have no exact binary form, yet the save must still fall on the
            // last frame of the minute.
            for (int i = 0; i < frames; ++i) rt.frame(1.0 / framesPerSecond);
        };
        run(minute - 1);
        EXPECT_FALSE(std::filesystem::exists(file)) << framesPerSecond << " fps";
        run(1);
        EXPECT_TRUE(std::filesystem::exists(file)) << framesPerSecond << " fps";
        // The first save has no earlier file to keep, so there is no backup until the second
        // minute.
        EXPECT_FALSE(std::filesystem::exists(BinarySaver::backupOf(file)));
        run(minute - 1);
        EXPECT_FALSE(std::filesystem::exists(BinarySaver::backupOf(file))) << framesPerSecond << " fps";
        run(1);
        EXPECT_TRUE(std::filesystem::exists(BinarySaver::backupOf(file))) << framesPerSecond << " fps";
    }
};

TEST_F(Autosave, EveryMinuteAtSixtyFramesASecond) { expectSavesEveryMinuteAt(60); }
// A browser tab on software GL draws about 30.
TEST_F(Autosave, EveryMinuteAtThirtyFramesASecond) { expectSavesEveryMinuteAt(30); }
TEST_F(Autosave, EveryMinuteAtTwelveFramesASecond) { expectSavesEveryMinuteAt(12); }

} // namespace

/*
 * Checks how PlatformHelper filters, buckets and sends analytics events, first through its static
 * functions and then in a running scene. In the fixture, a call on the helper or on a seam ends as
 * a line in the events file of a JSONL client, and sent() hands back the names added since its
 * last call. Tests therefore compare whole batches of names, and each read starts a new batch. The
 * client, the native SDK and the seams are shared by the whole process, so the destructor takes
 * them down after each test.
 */
#include <gtest/gtest.h>

#include "tests/engine/storage/TempDataDir.h"

#include "tests/platform/AnalyticsLog.h"
#include "tests/platform/RecordingSdk.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/PlaySceneSeams.h"
#include "engine/input/Input.h"
#include "engine/scene/Seam.h"
#include "platform/EventButtonSeam.h"
#include "platform/JsonlAnalyticsClient.h"
#include "platform/NativeSdk.h"
#include "platform/PlayerStatsSeam.h"
#include "platform/PlatformHelper.h"
#include "save/ArchiveEventsSeam.h"
#include "save/ArchiveMgr.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// From step 5 on the step alone lets a name through, which is why "Gui" passes at 9. Below 5 the
// name must begin with "Guide", case included: "GuideX" passes even at -1, while "Guid" is one
// letter short and "guide_Drag" has the wrong case.
TEST(PlatformBuckets, TutorialFilter) {
    struct Case {
        const char* name;
        int guideIndex;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"Guide_Drag", 0, true},      {"LineLvUp_Click", 0, false}, {"Guide_Drag", 4, true},
        {"LineLvUp_Click", 4, false}, {"LineLvUp_Click", 5, true},  {"Guide_Drag", 5, true},
        {"Guide", 0, true},           {"Guid", 0, false},           {"", 0, false},
        {"guide_Drag", 0, false},     {"GuideX", -1, true},         {"Gui", 9, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformHelper::passesTutorialFilter(c.name, c.guideIndex), c.sent) << c.name << " at " << c.guideIndex;
}

// The cases sit on both sides of each limit. Buckets 0 to 4 end at 0, 5, 10, 30 and 60, limits
// included, so 10 gives 2 and 11 gives 3. Negative counts fall into bucket 0, and 61 and above
// share bucket 5.
TEST(PlatformBuckets, CounterBuckets) {
    const std::vector<std::pair<int, int>> cases = {{-3, 0}, {0, 0},  {1, 1},  {5, 1},  {6, 2},   {10, 2},
                                                    {11, 3}, {30, 3}, {31, 4}, {60, 4}, {61, 5}, {100000, 5}};
    for (auto [count, bucket] : cases) EXPECT_EQ(PlatformHelper::countBucket(count), bucket) << count;
}

// Buckets 0 to 7 end at levels 4, 10, 20, 40, 80, 120, 180 and 228. From 229 on the level is
// returned as it is, so a result of 7 stands for a range and 229 for one exact level.
TEST(PlatformBuckets, LevelBuckets) {
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {4, 0},   {5, 1},   {10, 1},  {11, 2},  {15, 2},
                                                    {20, 2},  {21, 3},  {40, 3},  {41, 4},  {80, 4},  {81, 5},
                                                    {120, 5}, {121, 6}, {180, 6}, {181, 7}, {228, 7}, {229, 229},
                                                    {300, 300}};
    for (auto [level, bucket] : cases) EXPECT_EQ(PlatformHelper::levelBucket(level), bucket) << level;
}

TEST(PlatformBuckets, LineBuckets) {
    const std::vector<std::pair<int, int>> cases = {{1, 0},  {3, 0},  {4, 1},  {6, 1},  {7, 2},  {12, 2},
                                                    {13, 3}, {20, 3}, {21, 4}, {30, 4}, {31, 5}, {40, 5},
                                                    {41, 6}, {44, 6}, {45, 45}, {60, 60}};
    for (auto [line, bucket] : cases) EXPECT_EQ(PlatformHelper::lineBucket(line), bucket) << line;
}


// The play scene's order: the helper first, then the game state; events land in a file we read.
class PlatformHelperTest : public coretest::GameMgrFixture {
protected:
    PlatformHelperTest() {
        dir_ = testsupport::uniqueTempPath("platform-helper");
        std::filesystem::remove_all(dir_);
        analytics_ = std::make_shared<JsonlAnalyticsClient>(dir_);
        AnalyticsClient::install(analytics_);
        PlaySceneSeams::bindLaunch(); // the helper hears of the player through the launch's seams
    }
    // analytics_ still holds a reference after the uninstall, so the client object itself lives
    // until the members are destroyed, after this body has run.
    ~PlatformHelperTest() override {
        AnalyticsClient::install(nullptr);
        NativeSdk::install(nullptr);
        engine::Seam<ArchiveEventsSeam>::unserve();
        engine::Seam<PlayerStatsSeam>::unserve();
        std::filesystem::remove_all(dir_);
    }
    // Created on the first call and reused afterwards, so a test decides when the helper comes to
    // life by when it first calls this.
    PlatformHelper& helper() {
        if (!helper_) helper_ = engine::Node::create("PlatformHelper")->addComponent<PlatformHelper>();
        return *helper_;
    }
    // The step goes into the archive before create(), so the game state starts from it. The frame
    // lets the components start, and the sent() call throws away the names written so far, so that
    // a test sees only what it triggers itself.
    GameMgr& start(int guideIndex) {
        helper();
        archive->guideIndex = guideIndex;
        GameMgr& g = create();
        rt.frames(1);
        sent(); // whatever the start sent
        return g;
    }
    // Event names written since the last call.
    std::vector<std::string> sent() {
        return analyticsLog_.newEvents(analytics_->eventsFile());
    }
    // Reads the file with its own stream, so the position that sent() relies on does not move. At
    // least one event must have been written: with an empty file, parse() gets an empty text and
    // throws.
    std::string lastDimension() {
        std::ifstream in(analytics_->eventsFile());
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return nlohmann::json::parse(last)["dimension01"];
    }

    using Names = std::vector<std::string>;
    std::filesystem::path dir_;
    std::shared_ptr<JsonlAnalyticsClient> analytics_;
    // A borrowed pointer: the component belongs to its node, so a test that destroys the node must
    // also clear this.
    PlatformHelper* helper_ = nullptr;
    AnalyticsLog analyticsLog_;
};

// The step is changed on the live game state, so the filter has to read it anew for each event. At
// 0 and 4 the plain "LineLvUp_Click" is dropped, while the form with a value skips the filter and
// appends ":2". That gives two names, two names and then three.
TEST_F(PlatformHelperTest, FilteredAndUnfilteredEventsFollowTheTutorialStep) {
    GameMgr& g = start(0);
    EXPECT_EQ(PlatformHelper::getInst(), &helper());
    for (int step : {0, 4, 5}) {
        g.guideIndex = step;
        helper().GADesignEvent("Guide_Drag");
        helper().GADesignEvent("LineLvUp_Click");
        helper().GADesignEvent("LineUnlock_Ads", 2);
    }
    EXPECT_EQ(sent(), (Names{"Guide_Drag", "LineUnlock_Ads:2", "Guide_Drag", "LineUnlock_Ads:2", "Guide_Drag",
                             "LineLvUp_Click", "LineUnlock_Ads:2"}));
    EXPECT_TRUE(analytics_->initialized());
}

// The counters go out as buckets, 5 drags as 1 and 61 upgrades as 5. The second call still sends
// its three events, but with zeros, because the first one cleared the counters. With no event
// button bound, IsBuff is 1.
TEST_F(PlatformHelperTest, LeavingReportsTheCountersOnceAndResetsThem) {
    GameMgr& g = start(5);
    g.dragNum = 5;
    g.upEngineNum = 61;
    helper().applicationQuit();
    helper().applicationQuit();
    EXPECT_EQ(sent(), (Names{"WhenKill_Drag_Num:1", "WhenKill__LineLvUp_Num:5", "WhenKill_IsBuff:1",
                             "WhenKill_Drag_Num:0", "WhenKill__LineLvUp_Num:0", "WhenKill_IsBuff:1"}));
    EXPECT_EQ(g.dragNum, 0);
    EXPECT_EQ(g.upEngineNum, 0);

    // An unused boost on the event button reports 0.
    struct EventButton : EventButtonSeam {
        bool havaNoUseBuff() override { return true; }
    } button;
    // The binding ends with the test. button is declared first, so it is still alive when bound
    // lets go of it.
    engine::Seam<EventButtonSeam>::Scoped bound{&button};
    g.dragNum = 6;
    g.upEngineNum = 60;
    helper().applicationQuit();
    EXPECT_EQ(sent(), (Names{"WhenKill_Drag_Num:2", "WhenKill__LineLvUp_Num:4", "WhenKill_IsBuff:0"}));
}

// The three names do not begin with "Guide", so step 2 filters them out. The reset must not depend
// on sending, or drags made in the tutorial would turn up in a later report.
TEST_F(PlatformHelperTest, LeavingDuringTheTutorialSendsNothingButStillResets) {
    GameMgr& g = start(2);
    g.dragNum = 9;
    g.upEngineNum = 3;
    helper().applicationQuit();
    EXPECT_EQ(sent(), Names{});
    EXPECT_EQ(g.dragNum, 0);
    EXPECT_EQ(g.upEngineNum, 0);
}

// Nothing calls the helper directly here: the pause reaches it by way of the ArchiveMgr. Two
// pauses give two reports of three names, 31 drags as bucket 4 and then zeros, and the resume
// between them adds nothing.
TEST_F(PlatformHelperTest, PausingTheAppReportsThroughTheArchive) {
    engine::Node::create("ArchiveMgr")->addComponent<ArchiveMgr>(dir_);
    GameMgr& g = start(5);
    g.dragNum = 31;
    rt.setPaused(true);
    rt.setPaused(false);
    rt.setPaused(true);
    EXPECT_EQ(sent(), (Names{"WhenKill_Drag_Num:4", "WhenKill__LineLvUp_Num:0", "WhenKill_IsBuff:1",
                             "WhenKill_Drag_Num:0", "WhenKill__LineLvUp_Num:0", "WhenKill_IsBuff:1"}));
}

TEST_F(PlatformHelperTest, DailyStartEvents) {
    start(5);
    helper().AGEverydayLoginEvent(3, 15, 44);
    helper().AGEverydayLoginEvent(7, 229, 45);
    EXPECT_EQ(sent(), (Names{"Day3Start_PlayerLevel:2", "Day3Start_UnlockLine:6", "Day7Start_PlayerLevel:229",
                             "Day7Start_UnlockLine:45"}));
    // The game state's report reaches the helper.
    engine::Seam<LoginReportSeam>::get().everydayLoginEvent(1, 4, 3);
    EXPECT_EQ(sent(), (Names{"Day1Start_PlayerLevel:0", "Day1Start_UnlockLine:0"}));
}

// create() is left out on purpose, so the helper runs without a game state. Each call has to
// return normally and leave the events file without a new name.
TEST_F(PlatformHelperTest, CounterEventsNeedTheGameState) {
    helper();
    rt.frames(1);
    helper().AGDragEvent();
    helper().AGLvUpEvent();
    helper().applicationQuit();
    helper().GABuffEvent(1, 0);
    helper().showBanner(true);
    helper().umengLevel(1, 2);
    helper().umengEventByName("x");
    EXPECT_EQ(sent(), Names{});
}

TEST_F(PlatformHelperTest, CustomDimensionFollowsTheArchive) {
    auto* archiveMgr = engine::Node::create("ArchiveMgr")->addComponent<ArchiveMgr>(dir_);
    start(5);
    helper().GADesignEvent("A");
    EXPECT_EQ(lastDimension(), "newPlayer"); // first launch is today
    EXPECT_EQ(analytics_->session(), 1);

    // A later play scene of a player who started on another day.
    helper_->node().destroy();
    // Without this, helper() would return the destroyed component instead of building a new one.
    helper_ = nullptr;
    rt.frames(1);
    // Changed before the new helper exists, so that its start already sees a birthday other than
    // today.
    archiveMgr->curArchive->birthDay = "20200101";
    helper();
    rt.frames(1);
    helper().GADesignEvent("B");
    EXPECT_EQ(lastDimension(), "oldPlayer");
}

// Neither the helper nor the game state is created, so the event can only travel through the seam
// bound at launch. Step 5 lets the first event pass, and step 1 filters out the second.
TEST_F(PlatformHelperTest, ArchiveEventsBeforeThePlaySceneStillGoOut) {
    auto* archiveMgr = engine::Node::create("ArchiveMgr")->addComponent<ArchiveMgr>(dir_);
    archiveMgr->curArchive->guideIndex = 5; // the saved tutorial step decides
    engine::Seam<ArchiveEventsSeam>::get().designEvent("SaveArchiveError:LostSave");
    archiveMgr->curArchive->guideIndex = 1;
    engine::Seam<ArchiveEventsSeam>::get().designEvent("SaveArchiveError:CurArchiveNull");
    EXPECT_EQ(sent(), Names{"SaveArchiveError:LostSave"});
    EXPECT_TRUE(analytics_->initialized()); // started on demand
}

TEST_F(PlatformHelperTest, AttributionAndEuGoToTheSdk) {
    start(0);
    coretest::LogCapture log;
    helper().faceBookEvent(R"({"type":level,"level":3})"); // no SDK: logged, dropped
    EXPECT_TRUE(log.contains("no native SDK"));
    EXPECT_TRUE(helper().isEU()); // unknown counts as inside: consent is asked

    auto first = std::make_shared<RecordingSdk>();
    NativeSdk::install(first);
    helper().faceBookEvent(R"({"type":trutorial,"success":1})");
    // RecordingSdk answers "0" unless told otherwise, and that is the one answer here that counts
    // as outside. The loop below shows that "1", an empty text and an unknown word all count as
    // inside.
    EXPECT_FALSE(helper().isEU());
    auto second = std::make_shared<RecordingSdk>(); // fetched afresh for every call
    NativeSdk::install(second);
    helper().faceBookEvent(R"({"type":unlock,"line":4})");
    EXPECT_EQ(first->attribution, (Names{R"({"type":trutorial,"success":1})"}));
    EXPECT_EQ(second->attribution, (Names{R"({"type":unlock,"line":4})"}));
    for (const char* answer : {"1", "", "yes"}) {
        second->euAnswer = answer;
        EXPECT_TRUE(helper().isEU()) << answer;
    }
    EXPECT_EQ(sent(), Names{}); // attribution is not analytics
}

TEST_F(PlatformHelperTest, MultiTouchIsSwitchedOffAtStart) {
    EXPECT_TRUE(rt.input().multiTouchEnabled());
    helper();
    rt.frames(1);
    EXPECT_FALSE(rt.input().multiTouchEnabled());
}

} // namespace

/*
 * Boots the game through its real start-up scenes under a test driver and checks what a player
 * would find in the play scene, in the log and in the archive on disk. The base fixture holds the
 * log capture, a temporary data directory and the driver, which the tests share. A test steps
 * frames until the game state exists, then reads it, restarts it or pauses it. The derived fixture
 * boots from a private copy of the assets instead, so a case can damage one package and see the
 * start-up stop there.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "config/BuildSettings.h"
#include "content/scenes/StartupScenes.h"
#include "boosts/EventUI.h"
#include "core/GameController.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/resources/AssetBundle.h"
#include "save/ArchiveCodec.h"
#include "save/ArchiveMgr.h"
#include "save/EventBuffInfo.h"
#include "tests/engine/storage/TempDataDir.h"
#include "driver/Driver.h"
#include "tests/support/UiQuery.h"

namespace {

namespace fs = std::filesystem;

// The real start-up on a fresh data directory, driven as a player's phone would.
class Startup : public ::testing::Test {
protected:
    // Keeps the options the data directory hands out and replaces just the assets folder, so both
    // fixtures share one way to boot.
    static engine::RuntimeOptions options(const testsupport::TempDataDir& data, fs::path assets) {
        engine::RuntimeOptions o = data.options();
        o.assetsDir = std::move(assets);
        return o;
    }
    // The default argument serves the tests on the built assets; BrokenTables passes its own copy.
    explicit Startup(fs::path assets = BELTWORKS_BUILD_ASSETS_DIR) : driver(options(data, std::move(assets)), StartupScenes::boot) {}

    // Frames until the play scene holds a game state; how many it took.
    int toPlay() {
        // The bound of 600 frames ends the loop when the play scene never comes. The caller then
        // gets 600 back while GameMgr is still null.
        int frames = 0;
        while (!GameMgr::getInst() && frames < 600) driver.frames(1), ++frames;
        return frames;
    }
    // Needs a running game, so call toPlay first. The instance is asked for again on each call, so
    // the same expression reaches the new game after a restart.
    GameMgr& game() {
        EXPECT_NE(GameMgr::getInst(), nullptr);
        return *GameMgr::getInst();
    }
    // Reads the file on disk rather than the archive in memory, so it shows what was really
    // written. A failed decode is reported with the decoder's reason and gives a default Archive.
    Archive savedArchive() {
        std::ifstream in(data.path / ArchiveMgr::ArchiveName, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        auto archive = ArchiveCodec::decode(bytes.str(), error);
        EXPECT_TRUE(archive) << error;
        return archive.value_or(Archive{});
    }

    testsupport::LogCapture log{engine::Log::Level::Debug}; // from debug lines up: the order of start-up shows in them
    testsupport::TempDataDir data;
    // Must stay the last member: members are built in order of declaration, and the driver's
    // options come from data. The log capture is already listening when the driver is built, and
    // the directory outlives the driver at the end.
    driver::Driver driver;
};

// Gives the index of the first line holding the text, or log.lines.size() when none does. A
// missing line therefore ranks after those found, and an "earlier than" check on it fails.
std::size_t lineOf(const testsupport::LogCapture& log, std::string_view text) {
    auto found = std::find_if(log.lines.begin(), log.lines.end(),
                              [&](const auto& l) { return l.text.find(text) != std::string::npos; });
    return static_cast<std::size_t>(found - log.lines.begin());
}

TEST_F(Startup, ANewPlayerReachesThePlaySceneAfterTheLoadingScreen) {
    const int frames = toPlay();
    ASSERT_NE(GameMgr::getInst(), nullptr);
    EXPECT_GE(frames, 100) << "the loading screen lasts at least 100 frames";
    EXPECT_EQ(driver.runtime().scenes().activeScene().name(), "GameMainScreen");

    // The archive is read and the tables loaded before the game state exists.
    const std::size_t created = lineOf(log, "game state created");
    // Has to come before the order checks: without the "game state created" line, created would
    // equal the size, and lines found anywhere would count as earlier.
    ASSERT_LT(created, log.lines.size());
    EXPECT_LT(lineOf(log, "save path:"), created);
    EXPECT_LT(lineOf(log, "tables loaded"), created);
    // Addresses are compared, not contents: the game state must work on the managers' own objects,
    // not on copies.
    EXPECT_EQ(&game().levelData(), GameDataMgr::getInst()->levelData.get());
    EXPECT_EQ(&game().archive(), ArchiveMgr::getInst()->curArchive.get());

    const nlohmann::json state = game().toJson();
    EXPECT_EQ(state["level"], 1);
    // Gold is a BigInteger and appears in the JSON as text, unlike the plain numbers around it.
    EXPECT_EQ(state["gold"], "0");
    EXPECT_EQ(state["loginNum"], 1);
    ASSERT_EQ(state["engineDic"].size(), 1u);
    EXPECT_EQ(state["engineDic"]["1"]["state"], 2);
    EXPECT_EQ(state["maxLevel"], GameDataMgr::getInst()->levelData->allData.size());
    EXPECT_EQ(state["enginRebirthList"].size(), 40u);
    // The JSON taken above is a snapshot from before these frames, so the buffs need a second one.
    driver.frames(2); // the event panel starts
    const nlohmann::json started = game().toJson();
    ASSERT_EQ(started["buffLst"].size(), 1u) << "the standing doubled price";
    EXPECT_EQ(started["buffLst"][0]["type"], 6);
    EXPECT_EQ(started["buffLst"][0]["times"], 999999);
    ASSERT_NE(GameController::getInst(), nullptr);
    EXPECT_NE(GameController::getInst()->webRequestMonitor(), nullptr) << "network time on the frame-loop object";
}

TEST_F(Startup, ARestartKeepsWhatWasSavedAtQuit) {
    toPlay();
    game().addGold(BigInteger(12345), false);
    game().level = 3;
    // The 40 is the time the boost has left in seconds, which the end of this test counts down.
    game()
        .buffLst->push_back(std::make_shared<EventBuffInfo>(EventBuffInfo{gameEventType::mysteriousGift, 40, 60}));
    game().addBuffNum(gameEventType::mysteriousGift);
    // The test asks for no save itself, so the changes above survive only if the quit inside the
    // restart writes them.
    driver.restart();
    toPlay();
    driver.frames(2);
    EXPECT_EQ(game().gold, BigInteger(12345));
    EXPECT_EQ(game().level, 3);
    // The first start counted as login 1, so this second one makes 2.
    EXPECT_EQ(game().loginNum, 2);
    EXPECT_EQ(game().getBuffNum(gameEventType::mysteriousGift), 1);
    ASSERT_NE(EventUI::getInst(), nullptr);
    EXPECT_EQ(EventUI::getInst()->effects().running(gameEventType::mysteriousGift), 1) << "the gift boost runs on";
    // One second more than the 40 left, so the boost must have run out by now.
    driver.seconds(41);
    EXPECT_EQ(EventUI::getInst()->effects().running(gameEventType::mysteriousGift), 0) << "for its 40 s left";
}

TEST_F(Startup, PauseThenResumeTenMinutesLaterSavesBothTimes) {
    toPlay();
    driver.frames(2); // the screens start
    // Shows that the archive read after the pause was written by the pause itself.
    EXPECT_FALSE(fs::exists(data.path / ArchiveMgr::ArchiveName)) << "nothing saved before the first minute";
    driver.pause();
    const std::int64_t atPause = savedArchive().lastOffLineTime;
    driver.moveClock(600);
    driver.resume();
    const std::int64_t atResume = savedArchive().lastOffLineTime;
    // The times count 10,000,000 ticks to the second, so ten minutes are a difference of about
    // 6,000,000,000. The tolerance is one second.
    EXPECT_NEAR(static_cast<double>(atResume - atPause) / 1e7, 600, 1);
    EXPECT_EQ(game().lastOffLineTime, atResume);
    driver.frames(1);
    EXPECT_TRUE(support::shownAt(driver.runtime(), "GameUIMgr/uIOfflinePanel")) << "the earnings for the absence";
    EXPECT_EQ(game().offLineSecond, 0) << "offered once";
    // The boost began at 999999 and loses the 600 seconds away, leaving about 999399.
    EXPECT_NEAR(game().getEventBuffByType(gameEventType::ads)->times, 999999 - 600, 1)
        << "the standing boost counts only absences";
}

// A package that cannot be used stops the start-up on the first scene, with a
// log line naming the package and the reason.
class BrokenTables : public Startup {
protected:
    // Static, because it runs while the base class is still waiting for its constructor argument.
    static fs::path copiedAssets(const testsupport::TempDataDir& into) {
        fs::create_directories(into.path);
        fs::copy(BELTWORKS_BUILD_ASSETS_DIR, into.path, fs::copy_options::recursive);
        return into.path;
    }
    BrokenTables() : Startup(copiedAssets(assets)) {}
    // Static also because the base class is built before ordinary members of this class would
    // exist.
    static inline testsupport::TempDataDir assets; // the assets folder is copied before the driver boots
};

TEST_F(BrokenTables, StayOnTheFirstSceneAndSayWhy) {
    const fs::path levels = assets.path / "lvupExp.assetbundle";
    // The cells start with level, experience and exponent. The first row is valid, so an error
    // must come from the second row the case supplies.
    const auto writeLevels = [&](std::vector<std::string> secondRow) {
        const nlohmann::json table = {{"name", "lvupExp.tsv"},
                                      {"rows", {{{"line", 1}, {"cells", {"1", "5", "0", "1"}}},
                                                {{"line", 2}, {"cells", std::move(secondRow)}}}}};
        engine::AssetBundle::write(levels, "lvupExp", table);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        // A part of the load error that must appear. The appended word "trailing" has 8
        // characters, for example, so that case expects "8 bytes".
        const char* reason;
    } cases[] = {
        {"missing", [&] { fs::remove(levels); }, "no such file"},
        {"cut short", [&] { fs::resize_file(levels, fs::file_size(levels) / 2); }, "truncated"},
        {"wrong-typed field",
         [&] {
             const nlohmann::json table = {{"name", "lvupExp.tsv"}, {"rows", {{{"line", "one"}, {"cells", {"1", "5", "0", "1"}}}}}};
             engine::AssetBundle::write(levels, "lvupExp", table);
         },
         "row 1 has a \"line\" that is not a line number"},
        {"exponent past the big integer", [&] { writeLevels({"2", "5", "2147483647", "0"}); },
         "level 2 has the exponent 2147483647"},
        {"negative exponent", [&] { writeLevels({"2", "5", "-1", "0"}); }, "level 2 has the exponent -1"},
        {"no experience", [&] { writeLevels({"2", "0", "1", "0"}); }, "level 2 needs an experience of 0"},
        {"negative experience", [&] { writeLevels({"2", "-7", "1", "0"}); }, "level 2 needs an experience of -7"},
        {"bytes after the package", [&] { std::ofstream(levels, std::ios::app) << "trailing"; },
         "8 bytes after its compressed data"},
        {"a sparse 8 GB package", [&] { fs::resize_file(levels, std::uintmax_t(8) << 30); },
         "allowed for asset packages"},
        {"a directory", [&] { fs::remove(levels), fs::create_directory(levels); }, "is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from whole assets. The old folder has to go first, since a plain
        // recursive copy fails on files that already exist.
        fs::remove_all(assets.path);
        copiedAssets(assets);
        c.damage();
        driver.restart();
        // Cleared after the restart, so an error logged for an earlier case cannot satisfy this
        // one.
        log.lines.clear();
        driver.frames(300);
        EXPECT_EQ(driver.runtime().scenes().activeScene().name(), StartupScenes::kLaunch);
        EXPECT_EQ(GameMgr::getInst(), nullptr);
        const std::string& error = GameDataMgr::getInst()->loadError();
        EXPECT_NE(error.find("lvupExp.assetbundle"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(log.contains(engine::Log::Level::Error, error));
        EXPECT_NE(driver.runtime().scenes().find("Canvas/Notice"), nullptr);
    }
}

} // namespace

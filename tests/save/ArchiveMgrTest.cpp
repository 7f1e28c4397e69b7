#include <algorithm>
#include <gtest/gtest.h>

#include "SaveSamples.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Seam.h"
#include "engine/time/WallClock.h"
#include "save/ArchiveCodec.h"
#include "save/ArchiveEventsSeam.h"
#include "save/ArchiveJson.h"
#include "save/ArchiveMgr.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "core/Sheet.h"
#include "save/EnginData.h"
#include "engine/storage/Prefs.h"

using namespace savetest;
namespace fs = std::filesystem;

namespace {

// Launches the archive manager as the game does, on one data directory and
// preference store, and records what it reports.
class ArchiveMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = engine::Log::setSink([this](engine::Log::Level, std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        engine::Log::setSink(previousSink);
    }

    ArchiveMgr& launch() {
        rt.reset();
        engine::RuntimeOptions options;
        options.dataDir = dir.path(); // the preference file survives relaunches, as on a phone
        rt = std::make_unique<engine::Runtime>(options);
        events.clear();
        gameState = nullptr;
        return *engine::Node::create("ArchiveMgr")->addComponent<ArchiveMgr>(dir.path());
    }
    // The game state on the record this run read, made when a test first needs one.
    GameMgr& game() {
        if (!gameState)
            gameState = engine::Node::create("GameMgr")->addComponent<GameMgr>(ArchiveMgr::getInst()->curArchive,
                                                                              levels, std::vector<std::string>{""});
        return *gameState;
    }
    // A previous run that saved `level`.
    void savedOnce(int level) {
        launch();
        game().level = level;
        ArchiveMgr::getInst()->SaveArchive();
    }
    fs::path file(const char* name = "AAAA") const { return dir.path() / name; }
    std::vector<fs::path> damagedFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    bool logged(std::string_view text) const {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    std::shared_ptr<LevelData> levels = [] {
        std::string tsv;
        for (int lv = 1; lv <= 10; ++lv) tsv += std::to_string(lv) + "\t100\t0\t0\n";
        return std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv(tsv, "levels.tsv")));
    }();
    engine::Ref<GameMgr> gameState;
    // The platform's side of the archive: what it was told.
    struct Listener : ArchiveEventsSeam {
        std::vector<std::string> events, calls;
        void designEvent(const std::string& name) override { events.push_back(name); }
        void lossEvent(const std::string& name) override { events.push_back(name); }
        void applicationLeaving() override { calls.push_back("leaving"); }
        void applicationResumed() override { calls.push_back("resumed"); }
    } listener;
    engine::Seam<ArchiveEventsSeam>::Scoped bound{&listener};
    std::vector<std::string>& events = listener.events;
    std::vector<std::string> log;
    engine::Log::Sink previousSink;
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(ArchiveMgrTest, FirstLaunchStartsANewGame) {
    ArchiveMgr& mgr = launch();
    ASSERT_EQ(ArchiveMgr::getInst(), &mgr);
    const Archive& a = *mgr.curArchive;
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(a.gold, "0");
    EXPECT_TRUE(a.isNewPlayer);
    EXPECT_EQ(a.birthDay, ArchiveMgr::dayString(engine::Runtime::get().clock().now()));
    EXPECT_TRUE(mgr.isNewPlayer());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(rt->prefs().hasKey("LastSaveTimestamp"));
}

TEST_F(ArchiveMgrTest, SavesAreReadBackAndTheLastOneIsKept) {
    savedOnce(5);
    savedOnce(6); // this run read level 5, and keeps it as the backup
    ArchiveMgr& mgr = launch();
    EXPECT_EQ(mgr.curArchive->level, 6);
    EXPECT_EQ(rt->prefs().getString("LastSaveTimestamp", ""), "0");
    std::string error;
    EXPECT_EQ(ArchiveCodec::decode(readFile(file("AAAA.bak")), error)->level, 5);
    EXPECT_TRUE(events.empty());
}

TEST_F(ArchiveMgrTest, ReportsALostSave) {
    savedOnce(5);
    launch(); // reads the file: the marker is set
    fs::remove(file());
    fs::remove(file("AAAA.bak"));
    ArchiveMgr& mgr = launch();
    EXPECT_EQ(events, std::vector<std::string>{"SaveArchiveError:LostSave"});
    EXPECT_TRUE(logged("SaveArchiveError:LostSave"));
    EXPECT_EQ(mgr.curArchive->level, 1);
    EXPECT_TRUE(mgr.curArchive->isNewPlayer);
}

// Which file is read when some are missing or damaged, what is reported,
// and that nothing unreadable is ever deleted.
TEST_F(ArchiveMgrTest, FallsBackToTheBackupAndKeepsDamagedFiles) {
    const std::string garbage = "\x00\x01garbage";
    const std::string wrongRoot = [] {
        std::string b = ArchiveCodec::encode(Archive{});
        b.replace(b.find("\x07" "Archive"), 8, "\x07" "Archivx");
        return b;
    }();
    struct Case {
        const char* name;
        std::optional<std::string> mainFile; // nothing: deleted
        bool backupDamaged;
        int level;
        std::vector<std::string> eventPrefixes;
        std::size_t damagedKept;
    } cases[] = {
        {"main file missing", std::nullopt, false, 5, {"SaveArchiveError:LostSave"}, 0},
        {"main file damaged", garbage, false, 5, {"SaveDeserializeObjectError:"}, 1},
        {"main file of another class", wrongRoot, false, 5, {}, 1},
        {"both damaged", garbage, true, 1, {"SaveDeserializeObjectError:", "SaveArchiveError:LostSave"}, 2},
        {"main missing, backup damaged", std::nullopt, true, 1, {"SaveArchiveError:LostSave"}, 1},
        // Refused by its size before it is read: memory is never spent on it.
        {"main file too large", std::string(ArchiveCodec::kMaxBytes + 1, '\x06'), false, 5, {"SaveDeserializeObjectError:"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        rt.reset(); // the preference file went with the rest: start as on a new device
        savedOnce(5);
        savedOnce(6); // AAAA holds 6, AAAA.bak holds 5
        launch();
        if (c.mainFile) writeFile(file(), *c.mainFile);
        else fs::remove(file());
        if (c.backupDamaged) writeFile(file("AAAA.bak"), garbage);
        log.clear();

        ArchiveMgr& mgr = launch();
        EXPECT_EQ(mgr.curArchive->level, c.level);
        ASSERT_EQ(events.size(), c.eventPrefixes.size());
        for (std::size_t k = 0; k < events.size(); ++k) EXPECT_EQ(events[k].rfind(c.eventPrefixes[k], 0), 0u) << events[k];
        const auto kept = damagedFiles();
        EXPECT_EQ(kept.size(), c.damagedKept);
        if (c.mainFile && !kept.empty()) {
            bool found = false;
            for (const auto& k : kept) found |= readFile(k) == *c.mainFile;
            EXPECT_TRUE(found) << "the damaged save was not kept byte for byte";
        }
        if (c.mainFile == wrongRoot) {
            EXPECT_TRUE(logged("error archive."));
        }

        // The next save must not bury the good backup under the damaged file.
        game().level = 7;
        mgr.SaveArchive();
        EXPECT_EQ(launch().curArchive->level, 7);
    }
}

// A save that stops at any point (the process killed, the power gone)
// leaves the last complete save readable.
TEST_F(ArchiveMgrTest, AnInterruptedSaveLoadsTheLastCompleteState) {
    using Step = BinarySaver::Step;
    struct Case {
        Step stopAfter;
        int level;
    } cases[] = {{Step::PartTemp, 5}, {Step::TempSynced, 5}, {Step::BackupKept, 5}, {Step::Renamed, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.stopAfter));
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        savedOnce(5);
        ArchiveMgr& mgr = launch();
        mgr.BS.setStopAt([&](Step s) { return s == c.stopAfter; });
        game().level = 6;
        mgr.SaveArchive();
        EXPECT_EQ(launch().curArchive->level, c.level);
        EXPECT_TRUE(damagedFiles().empty());
    }
}

// Killed during the very first save: no save existed, so none is lost, and
// the half-written file is removed rather than kept aside at every such crash.
TEST_F(ArchiveMgrTest, AFirstSaveCutShortStartsANewGameAndLeavesNothingBehind) {
    ArchiveMgr& mgr = launch();
    mgr.BS.setStopAt([](BinarySaver::Step s) { return s == BinarySaver::Step::PartTemp; });
    game().level = 6;
    mgr.SaveArchive();
    ASSERT_TRUE(fs::exists(file("AAAA.tmp")));
    EXPECT_EQ(launch().curArchive->level, 1);
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_TRUE(damagedFiles().empty());
    EXPECT_FALSE(fs::exists(file("AAAA.tmp")));
}

TEST_F(ArchiveMgrTest, ARenamedAwayFileIsRestoredFromTheFinishedTemp) {
    savedOnce(5);
    ArchiveMgr& mgr = launch();
    mgr.BS.setStopAt([](BinarySaver::Step s) { return s == BinarySaver::Step::BackupKept; });
    game().level = 6;
    mgr.SaveArchive();
    fs::remove(file());
    fs::remove(file("AAAA.bak"));
    EXPECT_EQ(launch().curArchive->level, 6);
}

// A first save killed after its temporary file was complete: the next start
// plays on from it, and the one after must not call that progress lost.
TEST_F(ArchiveMgrTest, AStateRestoredFromTheFinishedTempIsTheSaveFromThenOn) {
    ArchiveMgr& mgr = launch();
    mgr.BS.setStopAt([](BinarySaver::Step s) { return s == BinarySaver::Step::TempSynced; });
    game().level = 6;
    mgr.SaveArchive();
    ASSERT_FALSE(fs::exists(file()));
    EXPECT_EQ(launch().curArchive->level, 6);
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(launch().curArchive->level, 6);
    EXPECT_TRUE(events.empty()) << events.front();
}

TEST_F(ArchiveMgrTest, SavesNothingWithoutAGameStateOrARecord) {
    ArchiveMgr& mgr = launch();
    mgr.SaveArchive();
    EXPECT_FALSE(fs::exists(file()));
    mgr.curArchive.reset();
    mgr.SaveArchive();
    EXPECT_EQ(events, std::vector<std::string>{"SaveArchiveError:CurArchiveNull"});
}

TEST_F(ArchiveMgrTest, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    savedOnce(5);
    ArchiveMgr& mgr = launch();
    fs::create_directory(file("AAAA.tmp")); // the temporary file cannot be created
    game().level = 6;
    mgr.SaveArchive();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("SaveSerializeObjectError:", 0), 0u) << events[0];
    fs::remove(file("AAAA.tmp"));
    EXPECT_EQ(launch().curArchive->level, 5);
}

// Whatever appears in the save's paths while the game runs, the next save
// lands in "AAAA" and nothing outside the data directory is written.
TEST_F(ArchiveMgrTest, PathsChangedUnderTheGameCostNoSave) {
    const fs::path victim = dir.path().string() + "-victim";
    struct Case {
        const char* name;
        std::function<void()> change;
        std::size_t damagedKept;
    } cases[] = {
        {"a link at the temporary name", [&] { fs::create_symlink(victim, file("AAAA.tmp")); }, 0},
        {"a link at the backup's staging name", [&] { fs::create_symlink(victim, file("AAAA.bak.tmp")); }, 0},
        {"the data directory removed", [&] { fs::remove_all(dir.path()); }, 0},
        {"a directory in the save's place", [&] {
             fs::remove(file());
             fs::create_directories(file() / "inside");
         }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        writeFile(victim, "not a save");
        savedOnce(5);
        ArchiveMgr& mgr = launch();
        c.change();
        game().level = 6;
        mgr.SaveArchive();
        EXPECT_FALSE(mgr.saveHealth().failing());
        EXPECT_EQ(readFile(victim), "not a save");
        EXPECT_EQ(damagedFiles().size(), c.damagedKept);
        EXPECT_EQ(launch().curArchive->level, 6);
    }
    fs::remove(victim);
}

TEST_F(ArchiveMgrTest, ADirectoryInTheSavesPlaceAtLaunchIsSetAsideAndTheBackupLoads) {
    savedOnce(5);
    savedOnce(6);
    fs::remove(file());
    fs::create_directory(file());
    ArchiveMgr& mgr = launch();
    EXPECT_EQ(mgr.curArchive->level, 5);
    ASSERT_EQ(damagedFiles().size(), 1u);
    EXPECT_TRUE(fs::is_directory(damagedFiles()[0]));
    EXPECT_TRUE(logged("is a directory"));
    game().level = 7;
    mgr.SaveArchive();
    EXPECT_FALSE(mgr.saveHealth().failing());
    EXPECT_EQ(launch().curArchive->level, 7);
}

TEST_F(ArchiveMgrTest, SavesThatCannotBeWrittenAreLoggedOnceAndTheRecoveryToo) {
    savedOnce(5);
    ArchiveMgr& mgr = launch();
    fs::create_directory(file("AAAA.tmp")); // as good as a full disk: nothing can be written
    game().level = 6;
    log.clear();
    for (int minute = 0; minute < 3; ++minute) mgr.SaveArchive();
    EXPECT_TRUE(mgr.saveHealth().failing());
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.find("cannot be saved") != std::string::npos; }), 1);
    EXPECT_EQ(events.size(), 3u) << "analytics hears of every failure";

    fs::remove(file("AAAA.tmp"));
    mgr.SaveArchive(); // the next save on the schedule
    EXPECT_FALSE(mgr.saveHealth().failing());
    EXPECT_TRUE(logged("saving works again after 3 failed save(s)"));
    EXPECT_EQ(launch().curArchive->level, 6) << "nothing of the session was lost";
}

// Pause, resume and quit each save the archive and the rebirth counts, after
// telling the platform what happens.
TEST_F(ArchiveMgrTest, SavesWhenTheAppPausesResumesAndQuits) {
    std::vector<std::string>& calls = listener.calls;
    launch();
    std::vector<int>& rebirths = Config::enginRebirthList; // loaded by the game state
    game();
    ASSERT_EQ(rebirths.size(), 40u);
    struct Step {
        std::function<void()> act;
        std::vector<std::string> calls;
    } steps[] = {
        {[&] { rt->setPaused(true); }, {"leaving"}},
        {[&] { rt->setPaused(false); }, {"resumed"}},
        {[&] { rt->notifyQuit(); }, {"leaving"}},
    };
    for (auto& s : steps) {
        calls.clear();
        ++game().level;
        rebirths[3] = game().level % 4;
        s.act();
        EXPECT_EQ(calls, s.calls);
        std::string error;
        EXPECT_EQ(ArchiveCodec::decode(readFile(file()), error)->level, game().level);
        EXPECT_EQ(rt->prefs().getString("EnginData", ""), EnginData::toText(rebirths));
    }
}

} // namespace

/*
 * Starts the game on preferences, data directories and clocks it cannot rely on, and checks that
 * it still reaches play and says what was wrong. Most tests prepare the data directory, boot the
 * startup scenes through the driver, then look at the game's singletons, the captured log and the
 * save notice. One test runs the built executable instead, to check its output and exit status.
 * Preferences have to be written before the start, since that is when the tests expect them to
 * take effect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "config/BuildSettings.h"
#include "content/scenes/StartupScenes.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "platform/MusicControl.h"
#include "save/ArchiveMgr.h"
#include "tests/engine/storage/TempDataDir.h"
#include "driver/Driver.h"
#include "tests/support/UiQuery.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;

// The shipped start-up on a data directory whose preferences were written by
// something other than this game.
class HostileStart : public ::testing::Test {
protected:
    // The directory may not exist before the first start, so it is made here.
    void writePrefs(const nlohmann::json& prefs) {
        fs::create_directories(data.path);
        std::ofstream(data.path / "prefs.json") << prefs.dump();
    }
    // Waits at most 600 frames for the game state, then runs ten more. An ASSERT here leaves only
    // this helper, not the test that called it.
    void toPlay() {
        engine::RuntimeOptions o = data.options();
        o.assetsDir = BELTWORKS_BUILD_ASSETS_DIR;
        driver = std::make_unique<driver::Driver>(o, StartupScenes::boot);
        for (int frames = 0; !GameMgr::getInst() && frames < 600; ++frames) driver->frames(1);
        ASSERT_NE(GameMgr::getInst(), nullptr) << "the game must still start";
        driver->frames(10);
    }
    // Gives the stored form of an integer preference, for example {"t":"int","v":12}.
    static nlohmann::json intPref(int v) { return {{"t", "int"}, {"v", v}}; }

    // Members are destroyed in reverse order, so the driver ends while the directory and the log
    // capture still exist. The Info level is needed for the message that saving works again.
    testsupport::LogCapture log{Log::Level::Info};
    testsupport::TempDataDir data;
    std::unique_ptr<driver::Driver> driver;
};

TEST_F(HostileStart, OutOfRangeLanguageOrSoundFallsBackWithALogLine) {
    struct Case { int languageID; int soundOpen; int language; bool sound; };
    // Language 12 and -5 both fall back to 1, and sound 7 counts as on. The last case is fully
    // valid and must log neither warning.
    for (const Case c : {Case{12, 7, 1, true}, Case{-5, 0, 1, false}, Case{3, 1, 3, true}}) {
        SCOPED_TRACE(c.languageID);
        // The game before must end before its preferences are overwritten, and the log is emptied
        // so that a case sees only its own lines.
        driver.reset();
        log.lines.clear();
        writePrefs({{"languageID", intPref(c.languageID)}, {"soundOpen", intPref(c.soundOpen)}});
        toPlay();
        EXPECT_EQ(GameDataMgr::getInst()->languageID(), c.language);
        EXPECT_FALSE(GameDataMgr::getInst()->getLanguageTxt(1).empty()) << "labels have text";
        ASSERT_NE(MusicControl::getInst(), nullptr);
        EXPECT_EQ(MusicControl::getInst()->soundOpen, c.sound);
        const bool languageBad = c.languageID != c.language;
        EXPECT_EQ(log.contains(Log::Level::Warning, "\"languageID\" holds " + std::to_string(c.languageID)), languageBad);
        EXPECT_EQ(log.contains(Log::Level::Warning, "\"soundOpen\" holds 7"), c.soundOpen == 7);
    }
}

TEST_F(HostileStart, HugeOrWrongTypedValuesNeverFloodTheLog) {
    // Huge for a log line, yet within the preference file's size cap, so the values are read.
    const std::string huge(1 << 20, '9');
    // Three different shapes: a string of 1048576 digits where a date belongs, an integer under
    // CurrentDay, and a string whose text is itself JSON with a huge member.
    writePrefs({{"birthDay", {{"t", "string"}, {"v", huge}}},
                {"CurrentDay", {{"t", "int"}, {"v", 5}}},
                {"EnginData", {{"t", "string"}, {"v", "{\"Rebirth0\":\"" + huge + "\"}"}}}});
    toPlay();
    std::size_t longest = 0;
    for (const auto& line : log.lines) longest = std::max(longest, line.text.size());
    EXPECT_LT(longest, 1000u) << "an outside value is quoted, never copied whole";
    EXPECT_TRUE(log.contains(Log::Level::Error, "first-launch date"));
    EXPECT_TRUE(log.contains(Log::Level::Warning, "EnginData members unusable"));
}

// While saves fail the window says so, and the strip goes once a save works.
TEST_F(HostileStart, AnUnwritableSaveShowsANoticeUntilSavingWorksAgain) {
    toPlay();
    engine::Runtime& rt = driver->runtime();
    const std::string strip = "GameUIMgr/SaveNotice";
    EXPECT_FALSE(support::shownAt(rt, strip));
    fs::create_directory(data.path / "AAAA.tmp"); // the save's temporary file cannot be created
    // Pausing makes the game save, so this is what meets the blocked path; the frames after it let
    // the notice appear.
    driver->pause();
    driver->resume();
    driver->frames(2);
    EXPECT_TRUE(support::shownAt(rt, strip));
    EXPECT_EQ(support::textAt(rt, strip + "/Text"), GameDataMgr::getInst()->getLanguageTxt(2103));
    // Without this the comparison above would also hold for two empty texts.
    EXPECT_FALSE(GameDataMgr::getInst()->getLanguageTxt(2103).empty());

    fs::remove(data.path / "AAAA.tmp");
    // The notice goes only after a save has succeeded, so removing the obstacle is not enough and
    // a second pause is needed.
    driver->pause();
    driver->resume();
    driver->frames(2);
    EXPECT_FALSE(support::shownAt(rt, strip));
    EXPECT_TRUE(log.contains(Log::Level::Info, "saving works again"));
}

// A data directory that cannot exist (here under a file; the same as an
// unwritable HOME): the game plays, says so, and shows that it cannot save.
TEST_F(HostileStart, AnUncreatableDataDirectoryStillPlaysAndSaysItCannotSave) {
    engine::RuntimeOptions o;
    // /dev/null is a device, not a directory, so nothing can be created below it, whatever rights
    // the user has.
    o.dataDir = "/dev/null/beltworks";
    o.seed = 1;
    o.assetsDir = BELTWORKS_BUILD_ASSETS_DIR;
    // Booted here and not through toPlay(), which would use the temporary directory's options.
    driver = std::make_unique<driver::Driver>(o, StartupScenes::boot);
    for (int frames = 0; !GameMgr::getInst() && frames < 600; ++frames) driver->frames(1);
    ASSERT_NE(GameMgr::getInst(), nullptr);
    driver->pause();
    driver->resume();
    driver->frames(2);
    EXPECT_TRUE(log.contains(Log::Level::Error, "cannot create the data directory /dev/null/beltworks"));
    EXPECT_TRUE(log.contains(Log::Level::Error, "the game cannot be saved"));
    EXPECT_TRUE(support::shownAt(driver->runtime(), "GameUIMgr/SaveNotice"));
}

TEST_F(HostileStart, AnUnwritableHomeIsNamedAndTheGameStillRuns) {
    // XDG_DATA_HOME is removed so that the path comes from HOME. Errors are joined to standard
    // output because popen() reads only that.
    const std::string command = std::string("env -u XDG_DATA_HOME HOME=/dev/null ") + BELTWORKS_EXECUTABLE + " sim --seconds 3 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[4096];
    // Reads to the end before closing, so the child cannot stall on a full pipe. The length is
    // passed because the buffer has no terminating null.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    // pclose() gives the wait status; 0 means a normal exit with code 0.
    EXPECT_EQ(::pclose(out), 0) << text;
    EXPECT_NE(text.find("cannot create the data directory /dev/null/.local/share/beltworks"), std::string::npos) << text;
    EXPECT_NE(text.find("the game cannot be saved"), std::string::npos) << text;
}

// The device clock moved back and forth by days between and during runs:
// every start reaches the game with the save it left, and days never count backwards.
TEST_F(HostileStart, AClockMovedByDaysKeepsTheGameAndItsSave) {
    toPlay();
    int previousLogins = GameMgr::getInst()->toJson()["loginNum"];
    int previousDays = ArchiveMgr::getInst()->curArchive->loginDay;
    for (double days : {-3.0, 5.0, -10.0, 0.5, 400.0}) {
        SCOPED_TRACE(days);
        // Days become seconds: -3 is -259200 and 0.5 is 43200.
        driver->moveClock(days * 86400);
        // Saves under the moved clock before the restart, so the next run reads a save stamped
        // with that time.
        driver->pause();
        driver->resume();
        driver->restart();
        for (int frames = 0; !GameMgr::getInst() && frames < 600; ++frames) driver->frames(1);
        ASSERT_NE(GameMgr::getInst(), nullptr);
        const auto state = GameMgr::getInst()->toJson();
        // Exactly one more login per start. A lost save would begin the count afresh and fail
        // here.
        EXPECT_EQ(state["loginNum"], previousLogins + 1) << "the save of the run before was read";
        const int loginDays = ArchiveMgr::getInst()->curArchive->loginDay;
        // A move forward may add login days, but a move back must not take any away.
        EXPECT_GE(loginDays, previousDays);
        previousLogins = state["loginNum"];
        previousDays = loginDays;
    }
    EXPECT_FALSE(log.contains(Log::Level::Error, "unreadable"));
}

} // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "config/BuildSettings.h"
#include "content/scenes/StartupScenes.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "platform/MusicControl.h"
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
    void writePrefs(const nlohmann::json& prefs) {
        fs::create_directories(data.path);
        std::ofstream(data.path / "prefs.json") << prefs.dump();
    }
    void toPlay() {
        engine::RuntimeOptions o = data.options();
        o.assetsDir = BELTWORKS_BUILD_ASSETS_DIR;
        driver = std::make_unique<driver::Driver>(o, StartupScenes::boot);
        for (int frames = 0; !GameMgr::getInst() && frames < 600; ++frames) driver->frames(1);
        ASSERT_NE(GameMgr::getInst(), nullptr) << "the game must still start";
        driver->frames(10);
    }
    static nlohmann::json intPref(int v) { return {{"t", "int"}, {"v", v}}; }

    testsupport::LogCapture log{Log::Level::Info};
    testsupport::TempDataDir data;
    std::unique_ptr<driver::Driver> driver;
};

TEST_F(HostileStart, OutOfRangeLanguageOrSoundFallsBackWithALogLine) {
    struct Case { int languageID; int soundOpen; int language; bool sound; };
    for (const Case c : {Case{12, 7, 1, true}, Case{-5, 0, 1, false}, Case{3, 1, 3, true}}) {
        SCOPED_TRACE(c.languageID);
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
    const std::string huge(5 << 20, '9');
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
    driver->pause();
    driver->resume();
    driver->frames(2);
    EXPECT_TRUE(support::shownAt(rt, strip));
    EXPECT_EQ(support::textAt(rt, strip + "/Text"), GameDataMgr::getInst()->getLanguageTxt(2103));
    EXPECT_FALSE(GameDataMgr::getInst()->getLanguageTxt(2103).empty());

    fs::remove(data.path / "AAAA.tmp");
    driver->pause();
    driver->resume();
    driver->frames(2);
    EXPECT_FALSE(support::shownAt(rt, strip));
    EXPECT_TRUE(log.contains(Log::Level::Info, "saving works again"));
}

} // namespace

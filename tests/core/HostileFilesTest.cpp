/*
 * Puts things that are not proper files where the game looks for its own, then boots the game
 * through the driver. The data directory suite runs three sessions: one earns marker gold, one
 * starts with a file replaced and earns the marker again, and one proves that both amounts were
 * kept. The asset test does the same kind of replacement in a copy of the built assets and expects
 * either a named load error or a game that plays on. Frame limits end the wait for a game that
 * never reaches play.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "engine/log/Log.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;

// What can stand where the game expects one of its files.
struct Hostile {
    // Shown in the failure trace. The put function expects a free path, because making a FIFO or a
    // link fails where something already exists.
    const char* name;
    std::function<void(const fs::path&)> put;
};

void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

const std::vector<Hostile>& hostiles() {
    // Each entry defeats a different plain read: a directory cannot be read as a file, opening a
    // FIFO can wait for a writer that never comes, and the device never reports an end.
    static const std::vector<Hostile> all = {
        {"a directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a sparse 64 GB file", [](const fs::path& f) {
             // truncate() works on an existing file, so an empty one is made first.
             writeBytes(f, "");
             // Sets the length without writing data, so the file takes almost no disk space while
             // its reported size is 68719476736 bytes. The cast comes before the shift because 64
             // << 30 overflows an int.
             ASSERT_EQ(::truncate(f.c_str(), off_t(64) << 30), 0);
         }},
        {"random bytes", [](const fs::path& f) {
             // The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
             std::mt19937 bytes(7);
             std::string text(4096, '\0');
             for (char& c : text) c = static_cast<char>(bytes());
             writeBytes(f, text);
         }},
        {"an empty file", [](const fs::path& f) { writeBytes(f, ""); }},
    };
    return all;
}

struct GameFile {
    const char* name;
    bool readAtStart; // read at every start, so each hostile stand-in must be named in the log
};
// GoogleTest finds this by argument lookup and prints the file name; without it the parameter
// would be shown as raw bytes.
void PrintTo(const GameFile& file, std::ostream* out) { *out << file.name; }

// The shipped game on a data directory whose files are replaced in turn:
// every start reaches play, names the file it could not use, keeps the
// progress of the session before and saves the next one.
class HostileFiles : public ::testing::TestWithParam<GameFile> {
protected:
    // Twice this is 246913578, which still fits an int, as the last check of the test needs.
    static constexpr int kMarkerGold = 123456789;

    // The game state's instance appearing is the sign of play. The result is false if 900 frames
    // pass without it.
    bool toPlay(driver::Driver& d) {
        for (int frames = 0; !GameMgr::getInst() && frames < 900; ++frames) d.frames(1);
        return GameMgr::getInst() != nullptr;
    }
    // A session that earned the marker and saved twice, so the backup holds it too.
    void playedBefore(const testsupport::TempDataDir& data) {
        driver::Driver d(shippedgame::options(data), shippedgame::boot);
        ASSERT_TRUE(toPlay(d));
        GameMgr::getInst()->addGold(BigInteger(kMarkerGold), true);
        // The gold is added before both saves, at the pause and at quitting. Whichever of the save
        // and its backup is replaced later, the other still holds the marker.
        d.pause();
        d.resume();
        d.quitGame();
    }
    // At least, not equal, because the game can earn gold of its own while it runs.
    static bool keptMarker() { return GameMgr::getInst() && GameMgr::getInst()->gold >= BigInteger(kMarkerGold); }

    shippedgame::PlatformScope platform;
};

TEST_P(HostileFiles, EachStandInIsALogLineAndAPlayableGame) {
    const GameFile file = GetParam();
    for (const Hostile& hostile : hostiles()) {
        SCOPED_TRACE(hostile.name);
        testsupport::TempDataDir data;
        playedBefore(data);
        const fs::path target = data.path / file.name;
        std::error_code ec;
        fs::remove(target, ec);
        hostile.put(target);

        testsupport::LogCapture log(Log::Level::Warning);
        {
            // The inner block ends this driver before the next one starts on the same directory.
            driver::Driver d(shippedgame::options(data), shippedgame::boot);
            ASSERT_TRUE(toPlay(d)) << "the game must start";
            EXPECT_TRUE(keptMarker()) << "the session before is not lost";
            if (file.readAtStart) EXPECT_TRUE(log.contains(file.name)) << "the file is named in the log";
            d.seconds(2);
            // A second marker tells this session's save from the older one, which holds only the
            // first.
            GameMgr::getInst()->addGold(BigInteger(kMarkerGold), true);
            d.quitGame();
        }
        for (const auto& line : log.lines) EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 200);

        driver::Driver again(shippedgame::options(data), shippedgame::boot);
        ASSERT_TRUE(toPlay(again));
        EXPECT_TRUE(GameMgr::getInst()->gold >= BigInteger(2 * kMarkerGold))
            << "the session with the stand-in was saved: " << GameMgr::getInst()->gold.ToString();
        again.quitGame();
    }
}

INSTANTIATE_TEST_SUITE_P(DataDirectory, HostileFiles,
                         ::testing::Values(GameFile{"prefs.json", true}, GameFile{"device-id", true},
                                           GameFile{"sdk_device_id", true}, GameFile{"analytics_session", true},
                                           GameFile{"AAAA", true}, GameFile{"AAAA.bak", false},
                                           GameFile{"AAAA.tmp", false}, GameFile{"analytics.jsonl", false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // AAAA.bak becomes AAAA_bak. The cast matters because isalnum() is
                             // undefined for negative values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The read-only files beside the game: a table package in any of these
// forms stops the start on the first screen, naming the package; a sound
// file leaves the game playing without that sound.
TEST(HostileAssets, APackageOrSoundInAnyFormIsNamedAndNeverHangs) {
    struct Asset {
        const char* path;
        // True where play cannot begin without the file; it decides which of the two outcomes is
        // expected below.
        bool needed;
    };
    for (const Asset asset : {Asset{"lvupExp.assetbundle", true}, Asset{"language.assetbundle", true},
                              Asset{"Unit.assetbundle", true}, Asset{"sounds/bgm.wav", false}}) {
        for (const Hostile& hostile : hostiles()) {
            SCOPED_TRACE(std::string(asset.path) + " as " + hostile.name);
            shippedgame::PlatformScope platform;
            testsupport::TempDataDir assets, data;
            fs::create_directories(assets.path);
            // A copy, because one file is removed and replaced and the build's own assets must
            // stay as they are.
            fs::copy(BELTWORKS_BUILD_ASSETS_DIR, assets.path, fs::copy_options::recursive);
            fs::remove(assets.path / asset.path);
            hostile.put(assets.path / asset.path);
            testsupport::LogCapture log(Log::Level::Warning);
            engine::RuntimeOptions o = shippedgame::options(data);
            o.assetsDir = assets.path;
            driver::Driver d(o, shippedgame::boot);
            // For a needed package this runs all 400 frames, and the instance must still be absent
            // at the end.
            for (int frames = 0; !GameMgr::getInst() && frames < 400; ++frames) d.frames(1);
            EXPECT_EQ(GameMgr::getInst() != nullptr, !asset.needed);
            // Only the last part of the path is looked for, such as bgm.wav for sounds/bgm.wav.
            EXPECT_TRUE(log.contains(fs::path(asset.path).filename().string())) << "the file is named in the log";
            if (asset.needed) {
                EXPECT_NE(GameDataMgr::getInst()->loadError().find(asset.path), std::string::npos);
            }
        }
    }
}

} // namespace

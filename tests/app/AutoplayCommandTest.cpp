/*
 * Tests the autoplay command from its argument list to its exit code and report. Bad flags must be
 * refused by CommandLine::parse() itself, while a report directory that cannot be made passes
 * parsing and has to fail in runAutoplay(). The tests work in temporary directories, and the last
 * one points XDG_DATA_HOME at one to watch the default location.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "tests/engine/storage/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(AutoplayCommand, RefusesBadFlagsWithAMessage) {
    // Each case gives arguments and a fragment of the message expected. A plain check for negative
    // numbers would let nan through, as it compares false with any bound, and 1e400 overflows a
    // double; 1e300 is still finite, so it meets the upper limit instead.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"sim", "--autoplay", "--hours", "abc"}, "--hours needs a number of zero or more, not 'abc'"},
        {{"sim", "--autoplay", "--hours", "-1"}, "not '-1'"},
        {{"sim", "--autoplay", "--hours", "nan"}, "not 'nan'"},
        {{"sim", "--autoplay", "--hours", "1e400"}, "not '1e400'"},
        {{"sim", "--autoplay", "--hours", "2h"}, "not '2h'"},
        // Far past the game's last line, and more than the progress line's clock holds.
        {{"sim", "--autoplay", "--hours", "1e300"}, "--hours takes at most 10000 hours of play"},
        {{"sim", "--autoplay", "--hours"}, "--hours needs a value"},
        {{"sim", "--autoplay", "--report"}, "--report needs a value"},
        {{"sim", "--fast"}, "go with --autoplay"},
        {{"sim", "--autoplay", "--seconds", "3"}, "plays by itself"},
        {{"play", "--autoplay"}, "unknown option '--autoplay' for play"},
    };
    for (const auto& c : cases) {
        try {
            CommandLine::parse(c.args);
            ADD_FAILURE() << "accepted: " << ::testing::PrintToString(c.args);
        } catch (const std::invalid_argument& e) {
            // The arguments are printed because all cases share this line.
            EXPECT_THAT(e.what(), HasSubstr(c.says)) << ::testing::PrintToString(c.args);
        }
    }
}

// The report's directory is tried before the hours of play: a directory
// that cannot be made fails at once.
TEST(AutoplayCommand, AnUnwritableReportDirectoryFailsBeforePlaying) {
    testsupport::TempDataDir dir;
    fs::create_directories(dir.path);
    // A regular file stands where a parent directory is needed, so creating a directory under it
    // fails whatever the user's permissions.
    const fs::path file = dir.path / "file";
    std::ofstream(file) << "not a directory";
    testsupport::LogCapture log(engine::Log::Level::Error);
    // Only named here, not created, so its existence after the run would show that play had begun.
    const fs::path game = dir.path / "game";
    const CommandLine command =
        CommandLine::parse({"sim", "--autoplay", "--hours", "0.01", "--data-dir", game.string(), "--report", (file / "report").string()});
    EXPECT_EQ(runAutoplay(command), 1);
    EXPECT_FALSE(fs::exists(game)) << "the game was played first";
    // Stops the test unless there is exactly one line, as the next check indexes it.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0].text, HasSubstr("cannot write the autoplay report: cannot create " + (file / "report").string()));
}

// Without --data-dir or --seed each run is the same new player: it neither
// plays on from the run before nor writes into the default data directory.
TEST(AutoplayCommand, RunsWithoutADataDirectoryAreTheSameNewPlayer) {
    testsupport::TempDataDir home, reports;
    fs::create_directories(home.path);
    ::setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    // Only the report directory differs between the runs; 0.02 hours is 72 seconds of play.
    auto run = [&](const char* name) {
        const fs::path dir = reports.path / name;
        EXPECT_EQ(runAutoplay(CommandLine::parse({"sim", "--autoplay", "--hours", "0.02", "--report", dir.string()})), 0);
        return nlohmann::json::parse(std::ifstream(dir / "report.json"));
    };
    const nlohmann::json first = run("first"), second = run("second");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(fs::exists(home.path / "beltworks")) << "the default data directory was played in";
    // Two equal reports alone would not prove a new player, so the first must also begin at level
    // 1.
    ASSERT_EQ(first["levels"][0]["level"], 1);
    // A second run that played on from the first would differ in these samples.
    EXPECT_EQ(first["samples"], second["samples"]);
    EXPECT_EQ(first["levels"], second["levels"]);
}

} // namespace

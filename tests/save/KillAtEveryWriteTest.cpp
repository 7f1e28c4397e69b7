// The archive and the rebirth counts in the preferences are one unit: the
// game resetting and reviving lines is killed (SIGKILL, injected by strace)
// at each rename and at each sync in turn, and the next start must read an
// archive together with the counts that were saved with it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/engine/storage/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

using Pair = std::pair<std::string, std::string>; // archive fingerprint, counts

struct GameRun {
    int status = -1;
    std::string log;
};

GameRun run(const std::string& command) {
    GameRun r;
    FILE* pipe = ::popen(("BELTWORKS_LOG=debug " + command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.log.append(buffer, n);
    r.status = ::pclose(pipe);
    return r;
}

// Every archive-and-counts pair a run read or saved, in order.
std::vector<Pair> pairs(const std::string& log) {
    static const std::regex line(R"(rebirth counts for the archive with fingerprint (\d+): ([^\n]*))");
    std::vector<Pair> out;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) out.emplace_back((*it)[1], (*it)[2]);
    return out;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(KilledSavesAtEveryCall, ARenameOrSyncCutShortKeepsTheArchiveWithItsCounts) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    testsupport::TempDataDir work;
    const fs::path base = work.path / "base";
    ASSERT_EQ(std::system((std::string(BELTWORKS_MAKESAVE) + " " + quoted(base) + " " +
                           quoted(fs::path(BELTWORKS_SOURCE_DIR) / "content/scripts/saves/three-full-lines.json") +
                           " >/dev/null")
                              .c_str()),
              0);
    const std::string game = std::string(BELTWORKS_EXECUTABLE) + " sim --seed 7 --data-dir ";
    const std::string script = " --script " + quoted(fs::path(BELTWORKS_SOURCE_DIR) / "content/scripts/reset-rebirth.txt");
    // The pair the fixture holds, as an uninterrupted run reads it.
    const fs::path reference = work.path / "reference";
    fs::copy(base, reference, fs::copy_options::recursive);
    const std::vector<Pair> uninterrupted = pairs(run(game + quoted(reference) + script).log);
    ASSERT_GE(uninterrupted.size(), 2u) << "the run reads and saves";
    ASSERT_NE(uninterrupted.back().second, uninterrupted.front().second) << "a line was reborn";
    int kills = 0;
    for (const char* call : {"rename", "fsync"}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(call) + " #" + std::to_string(n));
            const fs::path data = work.path / "run";
            fs::remove_all(data);
            fs::copy(base, data, fs::copy_options::recursive);
            const GameRun killed = run("strace -f -qq -o /dev/null -e trace=" + std::string(call) + " -e inject=" + call +
                                   ":signal=KILL:when=" + std::to_string(n) + " " + game + quoted(data) + script);
            // Past the run's last such call nothing is killed: every point has been tried.
            const bool wasKilled = WIFEXITED(killed.status) && WEXITSTATUS(killed.status) == 128 + SIGKILL;
            if (!wasKilled || n > 300) break;
            ++kills;
            std::vector<Pair> written = pairs(killed.log);
            written.push_back(uninterrupted.front());
            const GameRun next = run(game + quoted(data));
            ASSERT_EQ(next.status, 0) << next.log.substr(0, 2000);
            const std::vector<Pair> read = pairs(next.log);
            ASSERT_FALSE(read.empty()) << next.log.substr(0, 2000);
            const std::set<Pair> known(written.begin(), written.end());
            EXPECT_TRUE(known.contains(read.front()))
                << "read archive " << read.front().first << " with counts " << read.front().second;
        }
    }
    EXPECT_GT(kills, 10) << "the runs were killed at many points";
}

} // namespace

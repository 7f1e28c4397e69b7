#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/platform/analytics/TestCollector.h"

extern char** environ;

using namespace std::chrono_literals;
using analyticstest::TestCollector;
namespace fs = std::filesystem;

namespace {

// Tapping a line's booster sends a design event that the tutorial filter lets through.
const std::string kBoost = "press BeltScroll/engine1/engineUI/Booster/BoosterButton\n"
                           "release BeltScroll/engine1/engineUI/Booster/BoosterButton\n";

std::string boosts(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += kBoost;
    return s;
}

// The shipped game run as `beltworks sim` from a folder of its own, with the
// collector settings beside it, as an installed build reads them.
class CollectorSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "bin" / "config");
        std::error_code ec;
        fs::create_hard_link(BELTWORKS_EXECUTABLE, exe(), ec);
        if (ec) fs::copy_file(BELTWORKS_EXECUTABLE, exe());
    }
    fs::path exe() const { return dir.path() / "bin" / "beltworks"; }
    fs::path data() const { return dir.path() / "data"; }

    void settings(int port) {
        const nlohmann::json s = {{"host", "127.0.0.1:" + std::to_string(port)},
                                  {"gameKey", analyticstest::kGameKey},
                                  {"secretKey", analyticstest::kSecretKey},
                                  {"extraCaFile", pki.caFile().string()}};
        std::ofstream(dir.path() / "bin" / "config" / "analytics.json") << s.dump();
    }

    // Starts the game on the script; its output goes to a file beside the data.
    pid_t launch(const std::string& script) {
        const fs::path file = dir.path() / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << "wait 3\n" << script;
        const std::string out = (dir.path() / ("run" + std::to_string(runs) + ".log")).string();
        std::vector<std::string> args = {exe().string(), "sim", "--data-dir", data().string(), "--script", file.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    static int finish(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
    static void kill9(pid_t pid) {
        ::kill(pid, SIGKILL);
        finish(pid);
    }
    std::vector<std::string> localLog() const {
        std::vector<std::string> names;
        std::ifstream in(data() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["event"]);
        return names;
    }
    bool localLogHas(std::size_t count) {
        return adtest::waitFor([&] { return localLog().size() >= count; }) && (std::this_thread::sleep_for(300ms), true);
    }

    // Events in the game's queue, read beside the running game; -1 when unreadable.
    long queued() const {
        sqlite3* db = nullptr;
        long count = -1;
        if (sqlite3_open_v2((data() / "analytics_queue.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "SELECT COUNT(*) FROM events", [](void* out, int, char** values, char**) {
                *static_cast<long*>(out) = std::atol(values[0]);
                return 0;
            }, &count, nullptr);
        sqlite3_close(db);
        return count;
    }

    adtest::TempDir dir;
    adtest::TestPki pki{dir.path(), "collector"};
    int runs = 0;
};

TEST_F(CollectorSimTest, EveryDesignEventArrivesOnceAcrossAKillAndRestarts) {
    const int port = TestCollector(pki.issue("gone", "01", "IP:127.0.0.1"), analyticstest::kGameKey,
                                   analyticstest::kSecretKey).port();
    settings(port);

    // Offline, then killed: three events only in the queue.
    pid_t game = launch(boosts(3) + "wait 3000\n");
    ASSERT_TRUE(localLogHas(3));
    kill9(game);

    // Online: the queue goes out, two more events follow when the app pauses, then a kill.
    TestCollector collector(pki.issue("collector", "02", "IP:127.0.0.1"), analyticstest::kGameKey,
                            analyticstest::kSecretKey, port);
    collector.start();
    game = launch(boosts(2) + "pause\nresume\nwait 3000\n");
    // Killed once the game has taken the collector's answer, not merely once the collector has the events.
    ASSERT_TRUE(adtest::waitFor([&] { return collector.designIds().size() >= 5 && queued() == 0; }, 30s));
    kill9(game);

    // A last session that quits normally.
    game = launch(boosts(1));
    const int status = finish(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The local log holds every design event the game sent, in order: each must have arrived once.
    EXPECT_GE(localLog().size(), 6u);
    EXPECT_EQ(collector.designIds(), localLog());
    std::vector<int> sessions;
    for (const auto& e : collector.events())
        if (e["category"] == "user") sessions.push_back(e["session_num"]);
    EXPECT_EQ(sessions, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(collector.problems(), std::vector<std::string>{});
    for (int run = 1; run <= runs; ++run) {
        std::ifstream in(dir.path() / ("run" + std::to_string(run) + ".log"));
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(output.find(analyticstest::kGameKey), std::string::npos) << "run " << run;
        EXPECT_EQ(output.find(analyticstest::kSecretKey), std::string::npos) << "run " << run;
    }
}

TEST_F(CollectorSimTest, ACollectorWhoseCertificateCannotBeVerifiedGetsNothing) {
    adtest::TestPki stranger(dir.path(), "stranger");
    TestCollector collector(stranger.issue("impostor", "03", "IP:127.0.0.1"), analyticstest::kGameKey,
                            analyticstest::kSecretKey);
    collector.start();
    settings(collector.port());
    const int status = finish(launch(boosts(2)));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(localLog().size(), 2u);
    EXPECT_GE(collector.connections(), 1);
    EXPECT_EQ(collector.requests("init") + collector.requests("events"), 0);
}

} // namespace

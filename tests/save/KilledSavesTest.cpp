// The shipped game saving without pause while it is killed (SIGKILL) at
// random moments: every next start must find a complete save that was
// written, lose at most the save in flight, and leave no files piling up.
// BELTWORKS_KILLS sets the number of kills (50 here; scripts/kill-saves runs 500).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "save/ArchiveCodec.h"
#include "save/BinarySaver.h"
#include "tests/engine/storage/TempDataDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One run of `beltworks sim` whose log (at debug level) is collected.
class GameProcess {
public:
    GameProcess(const fs::path& dataDir, const fs::path& script) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> env{"BELTWORKS_LOG=debug"};
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("BELTWORKS_LOG=")) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = BELTWORKS_EXECUTABLE, dir = dataDir.string(), scriptPath = script.string();
        std::vector<char*> argv{exe.data(), const_cast<char*>("sim"), const_cast<char*>("--data-dir"), dir.data(),
                                const_cast<char*>("--script"), scriptPath.data(), nullptr};
        const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (rc != 0) {
            ::close(pipeFds[0]);
            throw std::runtime_error("cannot start " + exe);
        }
        reader_ = std::thread([this, fd = pipeFds[0]] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
                log_.append(buffer, std::size_t(n));
                if (!saving_ && log_.find("BinarySaver: writing") != std::string::npos) saving_ = true;
            }
            ::close(fd);
        });
    }
    // The game has begun its first save.
    bool saving() const { return saving_; }
    // Kills the game and waits until it is gone; its whole log.
    const std::string& kill() {
        ::kill(pid_, SIGKILL);
        return wait();
    }
    // Waits for the game to end by itself; its whole log.
    const std::string& wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reader_.join();
        return log_;
    }

private:
    pid_t pid_ = -1;
    std::thread reader_;
    std::string log_;
    std::atomic<bool> saving_{false};
};

// What the game said it was about to write, in order. A save ends before
// the next one starts, so any save but the last of its run either failed
// (the game said so) or is complete on disk; the last may be either.
struct Announced {
    std::size_t fingerprint;
    bool failed = false;
    bool lastOfRun = true;
};

void collect(const std::string& log, std::vector<Announced>& out) {
    std::istringstream lines(log);
    bool firstOfRun = true;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("BinarySaver: writing ") != std::string::npos) {
            if (!firstOfRun) out.back().lastOfRun = false;
            out.push_back({std::stoull(line.substr(line.find("fingerprint ") + 12))});
            firstOfRun = false;
        } else if (!firstOfRun &&
                   (line.find("cannot be saved") != std::string::npos || line.find("save failed again") != std::string::npos)) {
            out.back().failed = true;
        }
    }
}

// The saves the file may hold now: newest first, every one that may have
// completed, down to the newest that surely did.
std::vector<std::size_t> possibleSaves(const std::vector<Announced>& announced) {
    std::vector<std::size_t> out;
    for (auto it = announced.rbegin(); it != announced.rend(); ++it) {
        if (it->failed) continue;
        out.push_back(it->fingerprint);
        if (!it->lastOfRun) break;
    }
    return out;
}

class KilledSaves : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data.path);
        // Into the play scene, then a save at every pause and every resume.
        std::ofstream out(script);
        out << "wait 2\n";
        for (int i = 0; i < 5000; ++i) out << "pause\nresume\n";
    }
    void TearDown() override { fs::remove(script); }

    static int kills(int usual) {
        const char* wanted = std::getenv("BELTWORKS_KILLS");
        return wanted ? std::atoi(wanted) : usual;
    }

    // One start and one kill; what is wrong afterwards, or nothing.
    std::string killOnce(std::chrono::milliseconds after) {
        GameProcess game(data.path, script);
        std::this_thread::sleep_for(after);
        const std::string& log = game.kill();
        if (log.find("unreadable") != std::string::npos || log.find("LostSave") != std::string::npos)
            return "the start found a damaged or lost save:\n" + log.substr(0, 2000);
        collect(log, announced);
        const std::string problem = check();
        return problem.empty() ? problem : problem + "\nthe run's log ends:\n" + log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    }

    // The save the next start loads is one that may be the newest complete
    // one (so at most the save in flight is lost); nothing damaged, nothing piling up.
    std::string check() const {
        std::size_t entries = 0;
        for (const auto& e : fs::directory_iterator(data.path)) {
            ++entries;
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                return "a damaged file was set aside: " + e.path().filename().string();
        }
        if (entries > 12) return std::to_string(entries) + " files in the data directory: leftovers pile up";
        const std::vector<std::size_t> candidates = possibleSaves(announced);
        const fs::path file = data.path / "AAAA";
        for (const fs::path& p : {file, BinarySaver::backupOf(file), BinarySaver::tempOf(file)}) {
            std::ifstream in(p, std::ios::binary);
            if (!in) continue;
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            std::string error;
            if (!ArchiveCodec::decode(bytes, error)) {
                if (p == BinarySaver::tempOf(file)) continue; // an unfinished write is allowed to be partial
                return p.filename().string() + " does not decode: " + error;
            }
            const std::size_t fp = BinarySaver::fingerprint(bytes);
            if (std::find(candidates.begin(), candidates.end(), fp) != candidates.end()) return "";
            std::string where = "never announced";
            for (std::size_t k = 0; k < announced.size(); ++k)
                if (announced[k].fingerprint == fp)
                    where = "announcement " + std::to_string(k + 1) + " of " + std::to_string(announced.size()) +
                            (announced[k].failed ? " (said to have failed)" : "");
            return p.filename().string() + " holds a save older than the last complete one: " + where;
        }
        // Nothing readable is right only while no save has surely completed.
        const bool anyComplete = std::any_of(announced.begin(), announced.end(), [](const Announced& a) { return !a.failed && !a.lastOfRun; });
        return anyComplete ? "no complete save, though one was written" : "";
    }

    // How long this machine takes from a start to the first save (a sanitizer
    // build or a busy machine is many times slower), found by one more kill.
    std::chrono::milliseconds timeToFirstSave() {
        using namespace std::chrono;
        const auto start = steady_clock::now();
        GameProcess game(data.path, script);
        while (!game.saving() && steady_clock::now() - start < seconds(60)) std::this_thread::sleep_for(milliseconds(5));
        const auto took = duration_cast<milliseconds>(steady_clock::now() - start);
        collect(game.kill(), announced);
        EXPECT_EQ(check(), "");
        return took;
    }

    void killRepeatedly(int count, std::mt19937& rng) {
        // Some kills land in the start-up, most while the game saves.
        if (firstSave.count() == 0) firstSave = timeToFirstSave();
        std::uniform_int_distribution<long> delayMs(0, 2 * firstSave.count() + 100);
        int failures = 0;
        const std::size_t before = announced.size();
        int k = 0;
        for (; k < count && failures < 3; ++k) {
            const std::string problem = killOnce(std::chrono::milliseconds(delayMs(rng)));
            if (!problem.empty()) ++failures;
            EXPECT_EQ(problem, "") << "after kill " << k + 1;
        }
        std::cout << "[ kills    ] " << k << " kills, " << k - failures << " restarts found the right save, "
                  << announced.size() - before << " saves written\n";
    }

    testsupport::TempDataDir data;
    fs::path script = testsupport::uniqueTempPath("kill-script");
    std::vector<Announced> announced;
    std::chrono::milliseconds firstSave{0};
};

TEST_F(KilledSaves, EveryRestartFindsACompleteSaveThatWasWritten) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    killRepeatedly(kills(50), rng);
    EXPECT_TRUE(std::any_of(announced.begin(), announced.end(), [](const Announced& a) { return !a.lastOfRun; }))
        << "no save surely completed: the kills came too early to prove anything";
}

// A small file system of its own, for a disk that fills up or turns read-only.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at);
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes every free byte.
    void fill() const {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    void makeReadOnly() const { ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); }

private:
    fs::path at_;
    bool mounted_ = false;
};

TEST_F(KilledSaves, AFullOrReadOnlyDiskKeepsTheLastCompleteSave) {
    SmallDisk disk(data.path);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root with CAP_SYS_ADMIN";
    std::mt19937 rng(std::random_device{}());
    { // a game with saves on the small disk
        const fs::path shortScript = testsupport::uniqueTempPath("save-script");
        std::ofstream(shortScript) << "wait 2\npause\nresume\nquit\n";
        GameProcess game(data.path, shortScript);
        collect(game.wait(), announced);
        fs::remove(shortScript);
    }
    ASSERT_EQ(check(), "");
    ASSERT_GE(announced.size(), 2u);

    disk.fill();
    killRepeatedly(kills(50) / 5, rng);
    disk.makeReadOnly();
    killRepeatedly(kills(50) / 5, rng);
}

} // namespace

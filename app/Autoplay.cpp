/*
 * Plays the game headless with a simulated player and turns the result into a report. runAutoplay
 * checks the report directory, then either plays once in this process, through playInFreshDir and
 * play, or hands over to playTeam. playTeam starts this same executable once per profile and seed,
 * and each child takes the single-run path because it is given one named profile and one seed.
 * Parent and children share only the report directory: a child writes its report.json below runs/,
 * and the parent reads them after its waiting loop and merges them.
 */
#include "app/Autoplay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/AutoplayRun.h"
#include "app/GameBoot.h"
#include "driver/PlayerProfile.h"
#include "driver/Driver.h"
#include "engine/log/Log.h"
#include "report/Duration.h"
#include "report/ReportWriter.h"
#include "report/TeamReport.h"

// Handed to posix_spawn so that the children get this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kDefaultHours = 2;
constexpr unsigned kDefaultSeed = 1; // a run without --seed is the same run every time

// Without --data-dir the player is new in a directory of its own, removed
// afterwards: a run never plays on from the last one, nor over a real save.
class FreshDataDir {
public:
    FreshDataDir() {
        std::error_code ec;
        const fs::path temp = fs::temp_directory_path(ec);
        if (ec) return;
        std::string name = (temp / "beltworks-autoplay-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, which is why the name is a mutable
        // string. If it fails, path_ stays empty, and the caller must test for that.
        if (mkdtemp(name.data())) path_ = name;
    }
    ~FreshDataDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, so it does not throw out of
        // the destructor.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // needs it.
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;
    const fs::path& path() const { return path_; } // empty when none could be made

private:
    fs::path path_;
};

std::string runTitle(const CommandLine& c, const std::string& profile, double hours) {
    return std::string(c.fast ? "fast " : "") + profile + " autoplay of at most " + clockText(hours * 3600) + " of play" +
           (c.days ? ", " + std::to_string(int(*c.days)) + " days" : "") + ", seed " + std::to_string(*c.seed);
}

// Plays one profile on one seed, then writes the report if asked.
int play(const CommandLine& command) {
    // A long run would drown the progress line in the game's own info lines.
    if (engine::Log::minLevel() < engine::Log::Level::Warning) engine::Log::setMinLevel(engine::Log::Level::Warning);
    driver::Driver driver(runtimeOptions(command, true), bootFor(command));
    const AutoplayRun run{.profile = command.player.value_or("attentive"),
                          .hours = command.hours.value_or(kDefaultHours),
                          .days = command.days.value_or(0),
                          .fast = command.fast,
                          .seed = *command.seed,
                          .untilLastLine = true,
                          .showProgress = true};
    // The clock starts once the driver exists, so constructing it is not part of the reported
    // time.
    const auto started = std::chrono::steady_clock::now();
    const ProgressLog log = playAutoplay(driver, run);
    // Without --report the log is dropped and the run counts as a success.
    if (!command.report) return 0;
    const ReportWriter::Run report{runTitle(command, run.profile, run.hours), run.profile,
                                   std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
    std::string error;
    if (!ReportWriter::write(log, report, *command.report, error)) {
        engine::Log::error("cannot write the autoplay report: " + error);
        return 1;
    }
    std::cerr << "report: " << (*command.report / "report.html").string() << "\n";
    return 0;
}

int playInFreshDir(const CommandLine& command) {
    if (!command.dataDir.empty()) return play(command);
    // Declared before the call to play, so the directory outlives the driver inside play and is
    // removed only after that driver is gone.
    const FreshDataDir fresh;
    if (fresh.path().empty()) {
        engine::Log::error("autoplay: cannot make a fresh data directory for a new player; give one with --data-dir");
        return 1;
    }
    CommandLine run = command;
    run.dataDir = fresh.path();
    return play(run);
}

// ---------------------------------------------------------------- across players and seeds

struct Child {
    std::string profile;
    unsigned seed;
    fs::path report;
    // Stays negative if the process could not be started.
    pid_t pid = -1;
};

// Builds the command line that CommandLine::parse reads in the child; the first element is the
// program name. No --data-dir is passed, so each child makes a fresh directory of its own and
// parallel runs do not share a save.
std::vector<std::string> childArgs(const CommandLine& c, const Child& child) {
    std::vector<std::string> args = {"beltworks", "sim", "--autoplay", "--player", child.profile, "--seed",
                                     std::to_string(child.seed), "--report", child.report.string()};
    if (c.fast) args.push_back("--fast");
    if (c.hours) args.insert(args.end(), {"--hours", std::to_string(*c.hours)});
    if (c.days) args.insert(args.end(), {"--days", std::to_string(*c.days)});
    if (c.ads) args.insert(args.end(), {"--ads", *c.ads});
    return args;
}

pid_t spawn(const std::vector<std::string>& args, const fs::path& logFile) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must therefore stay alive and unchanged
    // until posix_spawn returns.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Each run's progress line and log go to a file of its own.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // /proc/self/exe is the running binary itself, so neither the PATH nor the name in args[0]
    // matters. posix_spawn returns an error number, with 0 for success.
    const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Every profile on every seed, as processes of their own, then one report.
int playTeam(const CommandLine& command) {
    std::vector<std::string> profiles;
    // A missing --player means all profiles here, so --seeds 3 alone runs each profile on seeds 1,
    // 2 and 3.
    if (command.player.value_or("all") == "all")
        for (const auto& p : driver::PlayerProfile::all()) profiles.push_back(p.name);
    else profiles.push_back(*command.player);
    const int seeds = command.seeds.value_or(1);
    std::vector<Child> children;
    // Two profiles on three seeds make six children. The profile and seed in the directory name,
    // as in runs/attentive-seed2, keep their reports apart.
    for (const std::string& profile : profiles)
        for (int s = 1; s <= seeds; ++s)
            children.push_back({profile, unsigned(s), *command.report / "runs" / (profile + "-seed" + std::to_string(s))});
    // hardware_concurrency may return 0 when the count is unknown; without the floor of 1 no child
    // would ever start.
    const unsigned most = std::max(1u, std::thread::hardware_concurrency());
    std::size_t next = 0, running = 0, done = 0;
    int failures = 0;
    // Throughout, next equals done plus running. With six children and room for four, four start
    // at once, and each one that ends frees a place for the next.
    while (done < children.size()) {
        while (running < most && next < children.size()) {
            Child& child = children[next++];
            std::error_code ec;
            // The directory must exist before the spawn, because the child's stderr is opened on
            // progress.log inside it and O_CREAT makes only the file.
            fs::create_directories(child.report, ec);
            child.pid = spawn(childArgs(command, child), child.report / "progress.log");
            // A child that never started counts as done at once, or the outer loop would keep
            // waiting for it.
            if (child.pid < 0) ++failures, ++done;
            else ++running;
        }
        int status = 0;
        // Takes whichever child ends first, so a slow run does not hold up the free places. If the
        // last starts all failed there is no child left to wait for, and the negative result ends
        // the loop.
        const pid_t ended = wait(&status);
        if (ended < 0) break;
        --running, ++done;
        // A child killed by a signal has no exit status, so that case is tested before the status
        // is read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        std::cerr << "\rautoplay: " << done << " of " << children.size() << " runs done   " << std::flush;
    }
    std::cerr << "\n";
    TeamReport::Runs runs;
    for (const Child& child : children) {
        // A file that is absent or broken makes the parse throw, which is caught below and leaves
        // that run out. The same child may already be counted as failed above; failures is only
        // compared with zero, so that changes nothing.
        std::ifstream in(child.report / "report.json");
        try {
            runs[child.profile].push_back(ProgressLog::fromJson(nlohmann::json::parse(in)));
        } catch (const std::exception& e) {
            engine::Log::error("autoplay: no report from " + child.profile + " seed " + std::to_string(child.seed) + ": " + e.what());
            ++failures;
        }
    }
    const std::string title = std::string(command.fast ? "fast " : "") + "autoplay of " + std::to_string(profiles.size()) +
                              " kinds of player on " + std::to_string(seeds) + " seeds each";
    std::string error;
    if (!TeamReport::write(runs, title, *command.report, error)) {
        engine::Log::error("cannot write the autoplay report: " + error);
        return 1;
    }
    std::cerr << "report: " << (*command.report / "report.html").string() << "\n";
    // The report is written from the runs that could be read, even if others failed; the exit code
    // is what tells of those.
    return failures == 0 ? 0 : 1;
}

} // namespace

int runAutoplay(const CommandLine& command) {
    std::string error;
    // Hours of play are not spent on a report that cannot be written.
    if (command.report && !ReportWriter::prepare(*command.report, error)) {
        engine::Log::error("cannot write the autoplay report: " + error);
        return 1;
    }
    // An empty optional does not equal "all", so a command with neither option goes on to the
    // single run. --seeds leads to playTeam even with one named profile.
    if (command.player == "all" || command.seeds) {
        if (!command.report) {
            engine::Log::error("autoplay: --player all and --seeds write a report; give --report DIR");
            return 1;
        }
        return playTeam(command);
    }
    CommandLine run = command;
    // play and runTitle dereference the seed, so it has to be filled in before either is reached.
    run.seed = command.seed.value_or(kDefaultSeed);
    return playInFreshDir(run);
}

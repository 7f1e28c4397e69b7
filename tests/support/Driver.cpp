/*
 * Runs a game headlessly, driven by method calls or by lines of text. A line is split into words,
 * the first word picks a handler from the command table, and the built-in handlers check their
 * arguments before calling the matching Driver method. The runtime lives from boot() to
 * shutdown(); after a quit there is none, and restart is the one command still accepted. The clock
 * offset belongs to the driver, so moved time survives a restart.
 */
#include "tests/support/Driver.h"

#include <cmath>
#include <istream>
#include <sstream>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/time/WallClock.h"

namespace support {

namespace {

Driver::Args split(std::string_view line) {
    Driver::Args words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text must be one finite number: "1.5" passes, while "5s", "nan" and "x" all reach the
// throw at the end, which is why the catch is empty.
double number(const std::string& text, const char* what) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    throw std::runtime_error(std::string("expected a number for ") + what + ", got '" + text + "'");
}

void expectArgs(const Driver::Args& args, std::size_t count, const char* usage) {
    // The command word counts as an argument too, so "wait 2" has two entries for a count of 1.
    if (args.size() != count + 1) throw std::runtime_error(std::string("usage: ") + usage);
}

} // namespace

Driver::Driver(engine::RuntimeOptions options, Boot boot) : options_(std::move(options)), boot_(std::move(boot)) {
    installCommands();
    // The constructor's parameter hides the method of the same name, hence the this.
    this->boot();
}

Driver::~Driver() { shutdown(); }

void Driver::boot() {
    runtime_ = std::make_unique<engine::Runtime>(options_);
    // A new runtime has a new clock, so the offset is applied again, and before the boot function
    // so that startup already sees the moved time.
    runtime_->clock().advanceSeconds(clockOffset_);
    if (boot_) boot_(*runtime_);
}

void Driver::shutdown() {
    // Makes a second call harmless, as when the destructor runs after a quit.
    if (!runtime_) return;
    // The notice needs a living runtime, so it goes out before the reset.
    runtime_->notifyQuit();
    runtime_.reset();
}

void Driver::frames(int count) {
    if (runtime_->paused()) {
        engine::Log::info("driver: the game is paused; " + std::to_string(count) + " frames not run");
        return;
    }
    runtime_->frames(count);
    // Quitting destroys the runtime, so this has to be its last use here.
    if (runtime_->quitRequested()) quitGame();
}

void Driver::seconds(double seconds) {
    // Rounds to the nearest whole frame: at 1/60 s a frame, 0.12 s is 7.2 and runs 7.
    frames(static_cast<int>(std::lround(seconds / engine::Runtime::kHeadlessFrame)));
}

void Driver::moveClock(double seconds) {
    clockOffset_ += seconds;
    runtime_->clock().advanceSeconds(seconds);
}

void Driver::pause() { runtime_->setPaused(true); }
void Driver::resume() { runtime_->setPaused(false); }

void Driver::restart() {
    shutdown();
    quit_ = false;
    boot();
}

void Driver::quitGame() {
    if (quit_) return;
    shutdown();
    quit_ = true;
}

void Driver::addCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

void Driver::run(std::string_view line) {
    const Args args = split(line);
    if (args.empty() || args[0].starts_with('#')) return;
    if (quit_ && args[0] != "restart") throw std::runtime_error("the game has quit; only restart is possible");
    const auto it = commands_.find(args[0]);
    if (it == commands_.end()) throw std::runtime_error("unknown command '" + args[0] + "'");
    it->second(args);
}

void Driver::runScript(std::istream& in) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        try {
            run(line);
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
        }
        // A quit ends the script, so a restart on a later line is not reached.
        if (quit_) return;
    }
}

void Driver::installCommands() {
    addCommand("wait", [this](const Args& a) {
        expectArgs(a, 1, "wait SECONDS");
        seconds(number(a[1], "wait"));
    });
    addCommand("frames", [this](const Args& a) {
        expectArgs(a, 1, "frames N");
        frames(static_cast<int>(number(a[1], "frames")));
    });
    addCommand("clock", [this](const Args& a) {
        expectArgs(a, 1, "clock +SECONDS | clock -SECONDS");
        moveClock(number(a[1], "clock"));
    });
    addCommand("pause", [this](const Args& a) {
        expectArgs(a, 0, "pause");
        pause();
    });
    addCommand("resume", [this](const Args& a) {
        expectArgs(a, 0, "resume");
        resume();
    });
    addCommand("restart", [this](const Args& a) {
        expectArgs(a, 0, "restart");
        restart();
    });
    addCommand("quit", [this](const Args& a) {
        expectArgs(a, 0, "quit");
        quitGame();
    });
}

} // namespace support

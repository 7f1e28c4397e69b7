/*
 * Steps an engine runtime frame by frame and turns text commands into clock moves, pointer input,
 * pauses and restarts. A script line is split into words, looked up in the command table and
 * handed to a lambda, which calls the same public methods that C++ callers use. A restart replaces
 * the runtime, while the options, boot function, clock offset, frame length and commands stay in
 * the driver. After a quit there is no runtime, so a restart has to come before any call that
 * needs one.
 */
#include "driver/Driver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <sstream>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/math/StrictNumber.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/time/WallClock.h"

namespace driver {

namespace {

// Words are cut at whitespace and there is no quoting, so "tap Canvas/Big Button" gives three
// words and fails the argument count.
Driver::Args split(std::string_view line) {
    Driver::Args words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

double number(const std::string& text, const char* what) {
    if (auto v = engine::strictNumber(text)) return *v;
    throw std::runtime_error(std::string("expected a number for ") + what + ", got '" + text + "'");
}

// The count leaves out the command's own name in args[0]: drag asks for 5 and needs 6 words.
void expectArgs(const Driver::Args& args, std::size_t count, const char* usage) {
    if (args.size() != count + 1) throw std::runtime_error(std::string("usage: ") + usage);
}

} // namespace

Driver::Driver(engine::RuntimeOptions options, Boot boot) : options_(std::move(options)), boot_(std::move(boot)) {
    installCommands();
    // The parameter hides the method of the same name, so this-> is needed to reach it.
    this->boot();
}

Driver::~Driver() { shutdown(); }

void Driver::boot() {
    runtime_ = std::make_unique<engine::Runtime>(options_);
    // Runs before the boot function, so the game already sees the shifted time while it installs
    // itself.
    runtime_->clock().advanceSeconds(clockOffset_);
    if (boot_) boot_(*runtime_);
}

void Driver::shutdown() {
    if (!runtime_) return;
    // The components must still exist to hear the quit, so this comes before the reset.
    runtime_->notifyQuit();
    runtime_.reset();
}

void Driver::frames(int count) {
    if (runtime_->paused()) {
        engine::Log::info("driver: the game is paused; " + std::to_string(count) + " frames not run");
        return;
    }
    // The request is checked before each step: if frame 3 of 10 asks to quit, its hook still runs
    // and the other 7 are dropped.
    for (int i = 0; i < count && !runtime_->quitRequested(); ++i) {
        runtime_->frame(frameSeconds_);
        if (frameHook_) frameHook_();
    }
    // Destroys the runtime, so nothing below the loop may use it after this.
    if (runtime_->quitRequested()) quitGame();
}

void Driver::seconds(double seconds) {
    // Rounds to the nearest frame: at 1/60 s, 0.02 s is 1.2 and runs one frame, 0.005 s is 0.3 and
    // runs none.
    frames(static_cast<int>(std::lround(seconds / frameSeconds_)));
}

void Driver::moveClock(double seconds) {
    // The sum is kept because a runtime's clock goes with it; boot() applies the total to the next
    // one. Moving by 60 and then restarting after 3600 gives 3660.
    clockOffset_ += seconds;
    runtime_->clock().advanceSeconds(seconds);
}

void Driver::pause() { runtime_->setPaused(true); }
void Driver::resume() { runtime_->setPaused(false); }

void Driver::restart() { restartAfter(0); }

void Driver::restartAfter(double awaySeconds) {
    // Does nothing after a quit, which is why a restart works from there too.
    shutdown();
    quit_ = false;
    clockOffset_ += awaySeconds;
    boot();
}

void Driver::quitGame() {
    if (quit_) return;
    shutdown();
    quit_ = true;
}

engine::Vec2 Driver::widgetCentre(std::string_view path) {
    engine::Node* node = runtime_->scenes().find(path);
    if (!node) throw std::runtime_error("no node at '" + std::string(path) + "'");
    if (!node->activeInHierarchy()) throw std::runtime_error("'" + std::string(path) + "' is not active");
    const engine::Vec2 centre = engine::EventSystem::screenCenterOf(*node);
    // A covered widget still gets tapped where a player would; say so, it explains odd results.
    engine::Node* hit = runtime_->eventSystem().raycast(centre);
    bool onTarget = false;
    // Climbs from the hit node to its ancestors, so a label inside the button counts as the
    // button. A hit on the button's parent does not, and neither does no hit at all.
    for (engine::Node* n = hit; n && !onTarget; n = n->parent()) onTarget = n == node;
    if (!onTarget)
        engine::Log::warn("driver: '" + std::string(path) + "' is covered by '" + (hit ? hit->path() : "nothing") + "'");
    return centre;
}

std::vector<Widget> Driver::widgets() { return dumpWidgets(*runtime_, Reach::NearScreen); }

void Driver::press(std::string_view path) { pressAt(widgetCentre(path)); }

void Driver::release(std::string_view path) { releaseAt(widgetCentre(path)); }

void Driver::tap(std::string_view path) { tapAt(widgetCentre(path)); }

void Driver::pressAt(engine::Vec2 screen) {
    runtime_->input().pointerDown(screen);
    // The frame keeps pointer events apart, so a tap's down and up fall in different frames.
    frames(1);
}

void Driver::releaseAt(engine::Vec2 screen) {
    runtime_->input().pointerUp(screen);
    frames(1);
}

void Driver::tapAt(engine::Vec2 screen) {
    pressAt(screen);
    releaseAt(screen);
}

void Driver::drag(engine::Vec2 fromWorld, engine::Vec2 toWorld, double seconds) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) throw std::runtime_error("drag needs a main camera");
    // Both ends are converted once, before the press; a camera that moves during the drag does not
    // bend the path.
    dragOnScreen(camera->worldToScreenPoint(fromWorld), camera->worldToScreenPoint(toWorld), seconds);
}

void Driver::dragOnScreen(engine::Vec2 from, engine::Vec2 to, double seconds) {
    // At least one step, so a drag of zero seconds still reaches its end and the division below
    // has no zero. Half a second at 1/60 s gives 30 moves, 32 frames with the press and the
    // release.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds_)));
    auto& input = runtime_->input();
    input.pointerDown(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        input.pointerMove(engine::Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        frames(1);
    }
    input.pointerUp(to);
    frames(1);
}

// A name already in the table is replaced, so a game can override a built-in command.
void Driver::addCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

void Driver::run(std::string_view line) {
    const Args args = split(line);
    if (args.empty() || args[0].starts_with('#')) return;
    // Checked before the lookup because the built-in commands work on a runtime that is gone after
    // a quit.
    if (quit_ && args[0] != "restart") throw std::runtime_error("the game has quit; only restart is possible");
    const auto it = commands_.find(args[0]);
    if (it == commands_.end()) throw std::runtime_error("unknown command '" + args[0] + "'");
    it->second(args);
}

void Driver::runScript(std::istream& in) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in an error matches the script's own
        // lines.
        ++number;
        try {
            run(line);
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
        }
        // A restart written below the line that quit is therefore not reached.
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
        // The fraction is cut off, not rounded: 2.9 runs two frames.
        frames(static_cast<int>(number(a[1], "frames")));
    });
    addCommand("tap", [this](const Args& a) {
        expectArgs(a, 1, "tap PATH");
        tap(a[1]);
    });
    addCommand("press", [this](const Args& a) {
        expectArgs(a, 1, "press PATH");
        press(a[1]);
    });
    addCommand("release", [this](const Args& a) {
        expectArgs(a, 1, "release PATH");
        release(a[1]);
    });
    addCommand("drag", [this](const Args& a) {
        expectArgs(a, 5, "drag X1 Y1 X2 Y2 SECONDS");
        const auto at = [&](int i) { return static_cast<float>(number(a[i], "drag")); };
        drag({at(1), at(2)}, {at(3), at(4)}, number(a[5], "drag"));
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
        // The argument is optional, so the size is checked here: 1 for a plain restart, 2 with the
        // seconds away.
        if (a.size() > 2) throw std::runtime_error("usage: restart [AWAY_SECONDS]");
        restartAfter(a.size() == 2 ? number(a[1], "restart") : 0);
    });
    addCommand("quit", [this](const Args& a) {
        expectArgs(a, 0, "quit");
        quitGame();
    });
}

} // namespace driver

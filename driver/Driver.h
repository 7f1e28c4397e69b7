#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/UiDump.h"
#include "engine/Runtime.h"
#include "engine/RuntimeOptions.h"
#include "engine/math/Vec2.h"

namespace driver {

// Runs a game headless the way a player and a phone would: frames, taps and
// drags, the wall clock, going to the background and coming back, restarts
// on the same data directory. Script lines are the same commands as text.
class Driver {
public:
    using Boot = std::function<void(engine::Runtime&)>; // installs the game into a fresh runtime
    using Args = std::vector<std::string>;
    using Command = std::function<void(const Args&)>;    // throws std::runtime_error on bad use

    Driver(engine::RuntimeOptions options, Boot boot);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    // What the screen shows now, widget by widget: all a player gets to see.
    std::vector<Widget> widgets();
    bool quit() const { return quit_; }

    void frames(int count);   // no-ops while paused: a backgrounded app does not run
    // How much game time one frame covers (default: the headless 1/60 s).
    // Longer frames trade the floor's physics for speed in statistical runs.
    void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
    double frameSeconds() const { return frameSeconds_; }
    // Runs after every frame the driver steps (the window paces them in real time).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    void seconds(double seconds);
    void moveClock(double seconds);
    void pause();
    void resume();
    void restart();
    // Closes the game, lets `awaySeconds` pass on the device clock, opens it again.
    void restartAfter(double awaySeconds);
    void quitGame();

    // A player's finger. Paths run from a scene root ("Canvas/Panel/Button");
    // the press lands wherever that widget's centre is on screen.
    void tap(std::string_view path);
    void press(std::string_view path);
    void release(std::string_view path);
    // A drag between two floor (world) points through the main camera.
    void drag(engine::Vec2 fromWorld, engine::Vec2 toWorld, double seconds);
    // The same finger at screen pixels (from the lower-left corner), for a
    // player that only knows where things are drawn.
    void tapAt(engine::Vec2 screen);
    void pressAt(engine::Vec2 screen);
    void releaseAt(engine::Vec2 screen);
    void dragOnScreen(engine::Vec2 from, engine::Vec2 to, double seconds);

    // Commands: wait, frames, tap, press, release, drag, clock, pause, resume,
    // quit, restart, plus whatever the game adds.
    void addCommand(std::string name, Command command);
    // Runs one line; throws std::runtime_error naming the problem.
    void run(std::string_view line);
    // Runs every line; the error names the line number. Stops at quit.
    void runScript(std::istream& in);

private:
    void boot();
    void shutdown();
    void installCommands();
    engine::Vec2 widgetCentre(std::string_view path);

    engine::RuntimeOptions options_;
    Boot boot_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::map<std::string, Command, std::less<>> commands_;
    std::function<void()> frameHook_;
    double clockOffset_ = 0; // carried over restarts, like a device clock
    double frameSeconds_ = engine::Runtime::kHeadlessFrame;
    bool quit_ = false;
};

} // namespace driver

#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/Node.h"
#include "engine/time/WallClock.h"
#include "tests/support/Driver.h"

using namespace engine;

namespace {

// Counts frames and remembers host events, so the driver's effects show.
class Recorder : public Component {
public:
    static inline int updates = 0;
    static inline std::vector<std::string> events;

    void onApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { events.push_back("quit"); }

protected:
    void update() override { ++updates; }
};

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        Recorder::updates = 0;
        Recorder::events.clear();
    }
    support::Driver driver{RuntimeOptions{}, [](Runtime&) { Node::create("recorder")->addComponent<Recorder>(); }};

    void script(const std::string& text) {
        std::istringstream in(text);
        driver.runScript(in);
    }
};

TEST_F(DriverTest, WaitsInWholeFramesAndSkipsThemWhilePaused) {
    script("wait 1\nframes 5\npause\nwait 10\nresume\nframes 1\n");
    EXPECT_EQ(Recorder::updates, 66);
    EXPECT_EQ(Recorder::events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DriverTest, ClockMovesTheWallClockAndSurvivesRestart) {
    const auto before = driver.runtime().clock().nowSeconds();
    script("clock +3600\nrestart\n");
    EXPECT_NEAR(driver.runtime().clock().nowSeconds() - before, 3600, 2);
    EXPECT_EQ(Recorder::events, (std::vector<std::string>{"quit"})) << "a restart quits the old game first";
    EXPECT_NE(driver.runtime().scenes().find("recorder"), nullptr) << "and boots a fresh one";
}

TEST_F(DriverTest, BadLinesNameTheLineAndTheProblem) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"wait soon\n", "line 1: expected a number for wait, got 'soon'"},
        {"# comment\n\nframes\n", "line 3: usage: frames N"},
        {"quit\nwait 1\n", ""}, // quit ends the script; the rest is not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        try {
            script(c.script);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.message);
        if (driver.quit()) driver.restart();
    }
}

} // namespace

/*
 * Feeds text scripts to the driver and checks what they do to frames, host events, the wall clock,
 * the pointer and the UI dump. The boot function puts one Recorder node in the scene and runs
 * again on restart. Recorder keeps its counts in static members, so they outlive the node when a
 * restart throws it away. Script errors arrive as exceptions, whose text the tests compare word
 * for word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/scene/Node.h"
#include "engine/time/WallClock.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "driver/Driver.h"
#include "driver/UiDump.h"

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
    // Runs after the driver member has booted, so it clears what earlier tests left behind and
    // also anything recorded during the boot.
    DriverTest() {
        Recorder::updates = 0;
        Recorder::events.clear();
    }
    driver::Driver driver{RuntimeOptions{}, [](Runtime&) { Node::create("recorder")->addComponent<Recorder>(); }};

    void script(const std::string& text) {
        std::istringstream in(text);
        driver.runScript(in);
    }
};

TEST_F(DriverTest, WaitsInWholeFramesAndSkipsThemWhilePaused) {
    script("wait 1\nframes 5\npause\nwait 10\nresume\nframes 1\n");
    // 60 frames for the one second, 5 more, none for the ten paused seconds and 1 after the resume
    // make 66.
    EXPECT_EQ(Recorder::updates, 66);
    EXPECT_EQ(Recorder::events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DriverTest, ClockMovesTheWallClockAndSurvivesRestart) {
    const auto before = driver.runtime().clock().nowSeconds();
    script("clock +3600\nrestart\n");
    // The runtime is a new one after the restart, so the hour's shift must be kept outside it. Two
    // seconds of slack allow for real time passing.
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
        // Stays empty when the script throws nothing, which is what the last case expects.
        std::string error;
        try {
            script(c.script);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.message);
        // A script that quit leaves no game running for another case, so a new one is booted.
        if (driver.quit()) driver.restart();
    }
}

// Follows the pointer over the floor, as the camera drag does.
class FingerTrail : public Component {
public:
    // One entry for each frame in which button 0 was down, in screen coordinates.
    std::vector<Vec2> screen;

protected:
    void update() override {
        if (Runtime::get().input().getMouseButton(0)) screen.push_back(Runtime::get().input().mousePosition());
    }
};

TEST_F(DriverTest, TapsWidgetsByPathAndShowsThemInTheUiDump) {
    uitest::Clicks clicks;
    Node* ui = uitest::canvas("Canvas");
    uitest::button(ui, "Play", {0, 0}, {300, 120}, &clicks);
    Node::create("Label", ui->find("Play"))->addComponent<Text>()->setText("Go");
    // A tap is a press and a release in one, so the tap and the separate pair make two clicks and
    // two downs.
    script("tap Canvas/Play\npress Canvas/Play\nrelease Canvas/Play\n");
    EXPECT_EQ(clicks.click, 2);
    EXPECT_EQ(clicks.down, 2);

    const auto rows = driver::dumpUi(driver.runtime());
    // value() with a default is used because not every row need have the key; a row without it
    // simply does not match.
    const auto play = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.value("path", "") == "Canvas/Play"; });
    ASSERT_NE(play, rows.end());
    EXPECT_EQ((*play)["type"], "Button");
    EXPECT_EQ((*play)["interactable"], true);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](auto& r) { return r.value("text", "") == "Go"; }));

    std::string error;
    try {
        script("tap Canvas/Missing\n");
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "line 1: no node at 'Canvas/Missing'");
}

TEST_F(DriverTest, DragsBetweenWorldPointsThroughTheMainCamera) {
    Camera* cam = uitest::camera({0, 0}, 5);
    auto* trail = Node::create("floor")->addComponent<FingerTrail>();
    script("drag 0 2 0 -2 0.5\n");
    // Half a second of dragging at 60 frames a second gives about 30 positions, one per frame.
    ASSERT_GE(trail->screen.size(), 30u);
    // The recorded screen positions are turned back into world points, so they can be compared
    // with the numbers in the script.
    const Vec2 first = cam->screenToWorldPoint(trail->screen.front());
    const Vec2 last = cam->screenToWorldPoint(trail->screen.back());
    EXPECT_NEAR(first.y, 2, 0.01);
    EXPECT_NEAR(last.y, -2, 0.01);
    EXPECT_FALSE(driver.runtime().input().getMouseButton(0)) << "the finger is lifted at the end";
}

} // namespace

/*
 * Feeds hand-built SDL events through SDL's own queue and checks what the runtime and backend make
 * of them: pointer events, pause and resume callbacks, and quit requests. A test pushes its events
 * first, then runs runtime->frame() or backend->pollEvents(), which drains the queue. SDL
 * positions count from the top-left of the window, while the expected ones count from the
 * bottom-left of the logical screen, so the checks flip y.
 */
#include <SDL.h>

#include "WindowFixture.h"
#include "engine/input/Input.h"

namespace engine::testing {
namespace {

using EventTest = WindowFixture;
using Kind = Input::PointerEvent::Kind;

SDL_Event mouseButton(Uint32 type, Uint32 window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window;
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID; 0 keeps this one an
    // ordinary mouse press.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event windowEvent(Uint32 window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = what;
    return e;
}

// One window pixel is two logical pixels, so the tolerance allows an error of one window pixel.
void expectAt(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 2.0f);
    EXPECT_NEAR(actual.y, expected.y, 2.0f);
}

TEST_F(EventTest, MouseEventsArriveInScreenPixelsFromTheBottom) {
    runtime->frame(0); // lets the window's own start-up events pass
    Uint32 id = backend->window().id();
    // Window pixels are two logical pixels: (135, 240) from the top-left is (270, 480) logical.
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, id, 135, 240);
    SDL_PushEvent(&down);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = 270;
    move.motion.y = 720;
    SDL_PushEvent(&move);
    runtime->frame(1.0 / 60);

    Input& input = runtime->input();
    // Both events were pushed before one frame, so they must come out of it together and in order.
    // The assertion also guards the indexing below.
    ASSERT_EQ(input.frameEvents().size(), 2u);
    EXPECT_EQ(input.frameEvents()[0].kind, Kind::Down);
    // y is flipped: 480 from the top is 1920 - 480 = 1440 from the bottom.
    expectAt(input.frameEvents()[0].position, {270, kHeight - 480});
    EXPECT_EQ(input.frameEvents()[1].kind, Kind::Move);
    expectAt(input.frameEvents()[1].position, {540, kHeight - 1440});
    EXPECT_TRUE(input.getMouseButtonDown(0));

    SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, id, 270, 720);
    SDL_PushEvent(&up);
    runtime->frame(1.0 / 60);
    EXPECT_TRUE(input.getMouseButtonUp(0));
    expectAt(input.mousePosition(), {540, kHeight - 1440});
}

TEST_F(EventTest, FirstFingerIsThePointer) {
    runtime->frame(0);
    // SDL gives finger positions as fractions of the window, with y growing downwards, so y = 0.25
    // is expected at 0.75 of the height.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = backend->window().id();
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger is ignored
    // The finger lifts away from where it landed with no motion event between, so Up has to carry
    // its own position.
    finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    runtime->frame(1.0 / 60);
    const auto& events = runtime->input().frameEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    expectAt(events[0].position, {kWidth * 0.25f, kHeight * 0.75f});
    EXPECT_EQ(events[1].kind, Kind::Up);
    expectAt(events[1].position, {kWidth * 0.5f, kHeight * 0.25f});
}

TEST_F(EventTest, MinimisingPausesAndRestoringResumes) {
    runtime->frame(0);
    std::vector<std::string> calls;
    backend->setLifecycleHandlers([&] { calls.push_back("pause"); }, [&] { calls.push_back("resume"); },
                                  [&](bool focused) { calls.push_back(focused ? "focus" : "blur"); });
    Uint32 id = backend->window().id();
    // Minimised and hidden both arrive, yet one "pause" is expected; likewise restored and shown
    // give one "resume".
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SDL_Event e = windowEvent(id, what);
        SDL_PushEvent(&e);
    }
    backend->pollEvents(*runtime);
    EXPECT_TRUE(backend->paused());
    for (Uint8 what : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e = windowEvent(id, what);
        SDL_PushEvent(&e);
    }
    backend->pollEvents(*runtime);
    EXPECT_FALSE(backend->paused());
    // Order matters too: blur comes before pause, and resume before focus.
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(EventTest, QuitAndEscapeRequestQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    runtime->frame(1.0 / 60);
    EXPECT_TRUE(runtime->quitRequested());

    // The first half leaves quitRequested() true, so Escape is tried on a fresh runtime and
    // window; otherwise the last check would pass without it.
    TearDown();
    SetUp();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = backend->window().id();
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    runtime->frame(1.0 / 60);
    EXPECT_TRUE(runtime->quitRequested());
}

} // namespace
} // namespace engine::testing

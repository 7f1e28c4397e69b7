#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Holds SDL's video subsystem (so the X connection) open for the whole run.
// Xvfb resets itself when its last client leaves; without this, the window a
// test opens right after another one closed can find the server resetting.
class SdlVideoEnvironment : public ::testing::Environment {
public:
    void SetUp() override { open_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    void TearDown() override {
        if (open_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool open_ = false;
};

[[maybe_unused]] ::testing::Environment* const video = ::testing::AddGlobalTestEnvironment(new SdlVideoEnvironment);

} // namespace
} // namespace engine::testing

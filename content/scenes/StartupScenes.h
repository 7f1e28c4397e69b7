#pragma once

namespace engine {
class Runtime;
}

// The game's scenes from a cold start to the play screen:
//   "Launch"          the data loader and the archive manager (both stay for
//                     the whole run; the archive is read here), the atlas cache
//   "game"            the loading screen, at least 100 frames
//   "GameMainScreen"  the frame driver and the game state, built from the
//                     archive record and the tables
namespace StartupScenes {

constexpr const char* kLaunch = "Launch";
constexpr const char* kLoading = "game";
constexpr const char* kPlay = "GameMainScreen";

void registerAll(engine::Runtime& runtime);
// Registers the scenes and enters the first one.
void boot(engine::Runtime& runtime);

} // namespace StartupScenes

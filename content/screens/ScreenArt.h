#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

// White icons of the game screens, drawn by code so they tint to any colour.
namespace ScreenArt {

std::shared_ptr<engine::Sprite> arrowUp(const std::string& name, int size);
// The rewarded-video mark: a play triangle.
std::shared_ptr<engine::Sprite> play(const std::string& name, int size);
std::shared_ptr<engine::Sprite> gear(const std::string& name, int size);
// A soft diagonal band of light, for the shine sweeping over a live button.
std::shared_ptr<engine::Sprite> shine(const std::string& name, int w, int h);

} // namespace ScreenArt

#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

// The tutorial's pointing hand, drawn by code: a white glove with a dark
// outline and a blue cuff, index finger up. The sprite's pivot is the fingertip.
namespace HandArt {

std::shared_ptr<engine::Sprite> hand(const std::string& name, int size);
// A soft ring, for the ripple under a tapping fingertip.
std::shared_ptr<engine::Sprite> ring(const std::string& name, int size);

} // namespace HandArt

#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {}
TweenManager::~TweenManager() = default;
void TweenManager::advance(float, float) {}
} // namespace engine

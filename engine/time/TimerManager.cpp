#include "engine/time/TimerManager.h"

namespace engine {

TimerManager::TimerManager(Runtime& runtime) : runtime_(runtime) {}
TimerManager::~TimerManager() = default;
void TimerManager::advance(float, float) {}
} // namespace engine

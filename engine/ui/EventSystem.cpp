#include "engine/ui/EventSystem.h"

namespace engine {

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}
EventSystem::~EventSystem() = default;
void EventSystem::process() {}
} // namespace engine

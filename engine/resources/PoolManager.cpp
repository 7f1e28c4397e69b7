#include "engine/resources/PoolManager.h"

namespace engine {

PoolManager::PoolManager(Runtime& runtime) : runtime_(runtime) {}
PoolManager::~PoolManager() = default;

} // namespace engine

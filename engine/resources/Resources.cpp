#include "engine/resources/Resources.h"

namespace engine {

Resources::Resources(Runtime& runtime) : runtime_(runtime) {}
Resources::~Resources() = default;

} // namespace engine

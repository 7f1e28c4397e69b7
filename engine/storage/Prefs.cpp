#include "engine/storage/Prefs.h"

namespace engine {

Prefs::Prefs(Runtime& runtime) : runtime_(runtime) {}
Prefs::~Prefs() = default;

} // namespace engine

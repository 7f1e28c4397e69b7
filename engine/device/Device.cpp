#include "engine/device/Device.h"

namespace engine {

Device::Device(Runtime& runtime) : runtime_(runtime) {}
Device::~Device() = default;

} // namespace engine

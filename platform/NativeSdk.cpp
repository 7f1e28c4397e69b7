#include "platform/NativeSdk.h"

namespace {
// Native SDKs live for the whole process, beyond any one scene or runtime.
std::shared_ptr<NativeSdk>& installed() {
    static std::shared_ptr<NativeSdk> sdk;
    return sdk;
}
} // namespace

NativeSdk* NativeSdk::aa() { return installed().get(); }

void NativeSdk::install(std::shared_ptr<NativeSdk> sdk) { installed() = std::move(sdk); }

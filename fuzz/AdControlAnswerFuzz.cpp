// The ad-control server's answer: decoded and judged as a tick would.
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "platform/AdControl.h"

namespace {

AdControlSettings settings() {
    AdControlSettings s;
    s.signSuffix = "_0123456789abcdef0123456789abcdef";
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AdControlState state;
    AdControl control(settings(), AdControlIdentity{"device-1", "com.example.beltworks", "Beltworks", true}, state);
    try {
        control.judge(std::string(fuzz::text(data, size)));
    } catch (const std::exception&) {
        // a malformed config: the tick logs it and keeps the fields
    }
    fuzz::require(!state.isShowBT || state.isBT == 1); // test mode only on a confirmed 1
    return 0;
}

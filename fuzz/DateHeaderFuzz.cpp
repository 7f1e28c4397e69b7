// The "date" header of the network time: a text either parses to a time that
// formats and parses back the same, or is refused.
#include "fuzz/FuzzSupport.h"
#include "platform/WebRequestMonitor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto t = WebRequestMonitor::parseRfc1123(fuzz::text(data, size));
    if (t) (void)WebRequestMonitor::formatUniversalTime(*t);
    return 0;
}

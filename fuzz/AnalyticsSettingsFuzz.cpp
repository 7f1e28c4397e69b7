// config/analytics.json: any text is read or refused, and a host that is
// accepted can only name a host and port in the collector's URL.
#include "fuzz/FuzzSupport.h"
#include "platform/AnalyticsSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto settings = AnalyticsSettings::parse(fuzz::text(data, size));
    if (!settings) return 0;
    (void)settings->collectorUsable();
    if (!AnalyticsSettings::isHost(settings->host)) return 0;
    fuzz::require(settings->host.find_first_of("/?#@[]\\ %") == std::string::npos);
    fuzz::require(settings->url("events").starts_with("https://" + settings->host + "/v2/"));
    return 0;
}

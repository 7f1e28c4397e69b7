#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "platform/AnalyticsSettings.h"
#include "platform/HttpClient.h"

// One POST to the analytics collector: the JSON body gzip-compressed, and the
// compressed bytes signed with the secret key (HMAC-SHA256, Base64) in the
// "Authorization" header, which is how the collector knows the game sent it.
class CollectorRequest {
public:
    // A request to `route` ("init", "events") of the settings' host and game key.
    static HttpRequest make(const AnalyticsSettings& settings, std::string_view route, std::string_view json,
                            std::chrono::milliseconds timeout);

    static std::string gzip(std::string_view bytes);
    static std::string sign(std::string_view bytes, std::string_view secretKey);
};

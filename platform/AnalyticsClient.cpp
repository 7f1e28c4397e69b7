/*
 * Holds the process's one shared analytics client; install() replaces it and drops this reference
 * to the previous one.
 */
#include "platform/AnalyticsClient.h"

namespace {
std::shared_ptr<AnalyticsClient>& installed() {
    static std::shared_ptr<AnalyticsClient> client;
    return client;
}
} // namespace

AnalyticsClient* AnalyticsClient::current() { return installed().get(); }

void AnalyticsClient::install(std::shared_ptr<AnalyticsClient> client) { installed() = std::move(client); }

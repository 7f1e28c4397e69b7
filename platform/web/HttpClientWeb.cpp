#include "platform/HttpClient.h"

#include "engine/log/Log.h"

// A page's main thread cannot wait on the network: requests go through
// HttpTransfer (the browser's fetch). The worker-thread clients that call
// this on the desktop (ad control, the analytics collector) are not started
// in the browser build, so reaching here is a mistake that must not hang.
HttpResponse HttpClient::send(const HttpRequest& request, const std::atomic<bool>*) {
    engine::Log::error("HttpClient: no blocking request in the browser build (" + request.url + ")");
    HttpResponse response;
    response.error = "no blocking requests in the browser build";
    return response;
}

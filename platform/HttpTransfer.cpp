#include "platform/HttpTransfer.h"

#include <thread>

// The blocking client on a worker thread of its own, which holds the state
// until the request ends.
std::shared_ptr<HttpTransfer> HttpTransfer::start(HttpRequest request) {
    auto transfer = std::make_shared<HttpTransfer>();
    std::thread([transfer, request = std::move(request)] {
        transfer->finish(HttpClient::send(request, &transfer->cancelFlag()));
    }).detach();
    return transfer;
}

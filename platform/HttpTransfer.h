#pragma once
#include <atomic>
#include <memory>

#include "platform/HttpClient.h"

// One HTTP request running beside the frames: on a worker thread on the
// desktop, through the browser's fetch in the browser build. Whoever started
// it polls done() from the main thread; the transfer keeps its own state
// alive, so dropping the handle early is safe.
class HttpTransfer {
public:
    static std::shared_ptr<HttpTransfer> start(HttpRequest request);

    bool done() const { return done_.load(); }
    // Valid once done().
    const HttpResponse& response() const { return response_; }
    // Asks the transfer to stop; it then ends as Cancelled, or as it was.
    void cancel() { cancel_ = true; }

    // The target's side sets these.
    void finish(HttpResponse response) {
        response_ = std::move(response);
        done_ = true;
    }
    const std::atomic<bool>& cancelFlag() const { return cancel_; }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    HttpResponse response_;
};

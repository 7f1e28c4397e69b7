#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "platform/AdControlSettings.h"
#include "platform/HttpTransfer.h"

// A small web-request service on the frame-loop object. The transfer runs
// beside the frames (HttpTransfer); the routine that waits for it, and every
// callback, run on the main thread without holding up a frame.
class WebRequestMonitor : public engine::Component {
public:
    using Callback = std::function<void()>;

    // One GET in flight. It outlives its owner if need be: dropping it asks
    // the transfer to stop, and the worker ends on its own.
    class Request {
    public:
        Request(std::string url, std::chrono::milliseconds timeout, PinnedTls tls);
        ~Request();
        bool isDone() const { return transfer_->done(); }
        // Valid once isDone().
        const HttpResponse& response() const { return transfer_->response(); }

    private:
        std::shared_ptr<HttpTransfer> transfer_;
    };

    // The time source (and, in tests, an extra CA) come from the build settings unless given.
    explicit WebRequestMonitor(std::optional<AdControlSettings> settings = std::nullopt);

    void baseRequset(const std::string& http, Callback startWebRequset, Callback finishWebRequset, Callback Error);
    engine::Routine WebRequset(std::string http, Callback netCb, Callback netCbError);
    // The server's universal time as "yyyy/M/d/h/m/s" (12-hour hour, no leading zeros).
    void GetGMTUniversalTime(Callback startWebRequset, std::function<void(const std::string&)> finishWebRequset,
                             Callback Error);

    // An RFC 1123 date ("Sun, 06 Nov 1994 08:49:37 GMT"); nothing for any other text.
    static std::optional<std::chrono::sys_seconds> parseRfc1123(std::string_view text);
    static std::string formatUniversalTime(std::chrono::sys_seconds t);

    // No time-out unless set.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    const std::string& timeSource() const { return settings_.timeSource; }

    std::shared_ptr<Request> _webRequest;
    std::chrono::sys_seconds dt{};

private:
    AdControlSettings settings_;
    std::chrono::milliseconds timeout_{0};
};

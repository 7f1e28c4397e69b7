#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/ads/AdTestSupport.h"

namespace analyticstest {

// Keys of the right shape for the tests; they must never show up in a log.
inline const std::string kGameKey = "5e1f0a9c3b7d4e2f8a6c1b0d9e7f3a25";
inline const std::string kSecretKey = "c0ffee00d15ea5e0b1ade0f7e4a3b2c1d0e9f8a7";

// An analytics collector on 127.0.0.1 for the tests, speaking HTTPS with a
// certificate from a CA made at run time. It reads each request's raw bytes
// (so it can check the signature over the compressed body), checks the
// route, headers and signature, decompresses the body and validates every
// field of every event. Whatever fails a check is kept in problems().
class TestCollector {
public:
    struct Answer {
        int status = 200;
        std::string body = "{}";
    };
    // Decides the answer to a request that passed the checks; `route` is "init" or "events".
    using Respond = std::function<Answer(const std::string& route, const nlohmann::json& body)>;

    // The server's clock runs this far ahead of ours, so the client must correct its times.
    static constexpr std::int64_t kServerAhead = 3600;

    // Listens on `port` (0: any free one).
    TestCollector(const adtest::TestPki::Leaf& leaf, std::string gameKey, std::string secretKey, int port = 0);
    ~TestCollector();
    TestCollector(const TestCollector&) = delete;
    TestCollector& operator=(const TestCollector&) = delete;

    // The default answer opens the session and takes every batch.
    void start(Respond respond = {});
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

    // While held, a request waits unanswered.
    void hold(bool on) { held_ = on; }

    // The events of every batch answered 200, in arrival order.
    std::vector<nlohmann::json> events() const;
    std::vector<std::string> designIds() const;
    std::vector<std::string> problems() const;
    // Requests that reached the HTTP layer, per route, and when.
    int requests(const std::string& route) const;
    std::vector<std::chrono::steady_clock::time_point> requestTimes(const std::string& route) const;
    int batches() const;
    std::size_t largestBatch() const;
    // Connections accepted, whether or not the client went on after seeing our certificate.
    int connections() const { return connections_; }

    static Answer openSession(bool enabled = true);
    static std::string gunzip(const std::string& bytes);

private:
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string header(const std::string& name) const;
    };

    void serve();
    void handle(int fd);
    Answer answer(const Request& request);
    void problem(std::string text);

    std::string gameKey_;
    std::string secretKey_;
    Respond respond_;
    void* ctx_ = nullptr; // SSL_CTX
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::atomic<int> connections_{0};

    mutable std::mutex mutex_;
    std::vector<nlohmann::json> events_;
    std::vector<std::string> problems_;
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> requests_;
    std::vector<std::size_t> batchSizes_;

    std::thread thread_;
};

} // namespace analyticstest

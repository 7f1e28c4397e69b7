#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PinnedTls.h"

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url; // https only
    std::string body;
    std::string contentType;
    std::vector<std::string> headers; // further "Name: value" lines
    std::chrono::milliseconds timeout{0}; // whole transfer; 0: none
    // An answer's body (or its headers) beyond this many bytes ends the transfer
    // as a network error: nothing this game asks answers with more than a few kilobytes.
    static constexpr std::size_t kDefaultMaxBodyBytes = 256u << 10;
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    PinnedTls tls;
};

struct HttpResponse {
    enum class Outcome {
        Done,         // the server answered, whatever the status
        NetworkError, // no answer: connection, certificate or time-out
        Cancelled,    // the caller gave up while it ran
    };
    Outcome outcome = Outcome::NetworkError;
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers; // names in lower case; a repeated header keeps its last value
    std::string error;                           // why there was no answer
    bool tooLarge = false;                       // the answer ran past the request's cap

    bool ok() const { return outcome == Outcome::Done && status >= 200 && status < 300; }
    // "" when absent.
    std::string header(std::string_view name) const;
};

// A blocking HTTPS request over libcurl, for worker threads. Certificate chain
// and host-name checks are always on; only HTTPS is spoken and redirects are
// not followed, so nothing ever leaves unverified.
class HttpClient {
public:
    // `cancel`, when given, is polled during the transfer; setting it ends the request.
    static HttpResponse send(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
};

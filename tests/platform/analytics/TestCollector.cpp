/*
 * A small HTTPS server that plays the analytics collector and records what a client sends. The
 * constructor binds and listens; start() then runs one thread that accepts a connection, reads one
 * request, checks it, asks the test's callback for an answer and closes. Requests, accepted events
 * and complaints are kept under one mutex, and the accessors return copies or counts, so a test
 * may look while the server runs. Broken protocol rules are collected as problems rather than
 * thrown, because they are found on the server's thread.
 */
#include "tests/platform/analytics/TestCollector.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <regex>
#include <stdexcept>

#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace analyticstest {

namespace {

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string lower(std::string s) {
    // The parameter is unsigned because tolower() is undefined for negative values, which a plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string base64HmacSha256(const std::string& key, const std::string& bytes) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
         bytes.size(), mac, &length);
    // Base64 turns each started group of 3 bytes into 4 characters: the 32 bytes of SHA-256 give 4
    // * (34 / 3) = 44. EVP_EncodeBlock also writes a closing zero, which lands on the string's own
    // terminator.
    std::string out(4 * ((length + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), mac, static_cast<int>(length));
    return out;
}

bool isString(const nlohmann::json& e, const char* key) {
    return e.contains(key) && e[key].is_string() && !e[key].get<std::string>().empty();
}

bool isInteger(const nlohmann::json& e, const char* key) { return e.contains(key) && e[key].is_number_integer(); }

// What is wrong with one event, or "".
std::string checkEvent(const nlohmann::json& e) {
    // Static, so the patterns are compiled once and not for each event.
    static const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    static const std::regex osVersion("^linux [0-9]{1,5}(\\.[0-9]{1,5}){0,2}$");
    // One to five parts separated by colons, each of 1 to 64 characters; "Test_Event:0" has two.
    static const std::regex eventId("^[A-Za-z0-9 \\-_.()!?]{1,64}(:[A-Za-z0-9 \\-_.()!?]{1,64}){0,4}$");
    if (!e.is_object()) return "not an object";
    // The type is tested before the value, here and below, because get() throws on a value of the
    // wrong type.
    if (!isInteger(e, "v") || e["v"] != 2) return "v";
    for (const char* key : {"user_id", "sdk_version", "os_version", "manufacturer", "device", "platform", "session_id",
                            "build", "category"})
        if (!isString(e, key)) return key;
    if (e["sdk_version"] != "rest api v2") return "sdk_version";
    if (e["platform"] != "linux") return "platform";
    if (!std::regex_match(e["os_version"].get<std::string>(), osVersion)) return "os_version";
    if (!std::regex_match(e["session_id"].get<std::string>(), uuid)) return "session_id";
    if (!isInteger(e, "session_num") || e["session_num"].get<int>() < 1) return "session_num";
    // The expected time is this machine's clock plus kServerAhead, the same shift that
    // openSession() announces. A client has to apply the offset it learned from init to come
    // within the 120 seconds allowed.
    if (!isInteger(e, "client_ts") || std::abs(e["client_ts"].get<std::int64_t>() - nowSeconds() - TestCollector::kServerAhead) > 120)
        return "client_ts not on the server's clock";
    if (e.contains("custom_01") && !isString(e, "custom_01")) return "custom_01";
    const std::string category = e["category"];
    if (category == "design")
        return isString(e, "event_id") && std::regex_match(e["event_id"].get<std::string>(), eventId) ? "" : "event_id";
    if (category == "session_end") return isInteger(e, "length") && e["length"].get<int>() >= 0 ? "" : "length";
    return category == "user" ? "" : "category";
}

} // namespace

std::string TestCollector::Request::header(const std::string& name) const {
    // Header names are compared without regard to case. The first match wins, and a missing header
    // reads as an empty string.
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(name)) return v;
    return {};
}

// Port 0 lets the system choose a free one. The socket listens as soon as this returns, so clients
// can connect before start(), but they wait until the thread accepts them.
TestCollector::TestCollector(const adtest::TestPki::Leaf& leaf, std::string gameKey, std::string secretKey, int port)
    : gameKey_(std::move(gameKey)), secretKey_(std::move(secretKey)) {
    // A client that drops the connection on seeing our certificate must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_file(ctx, leaf.cert.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, leaf.key.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("test collector: certificate");
    ctx_ = ctx;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Lets a collector take over a port on which connections of an earlier one are still winding
    // down, as when a test brings it back at the same address.
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("test collector: bind");
    // Asks for the address actually bound, since with port 0 the number is known only now.
    socklen_t size = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &size);
    port_ = ntohs(addr.sin_port);
}

TestCollector::~TestCollector() {
    // Both flags must change before the join: a thread waiting on a held request looks at held_,
    // not at stop_, and would otherwise never finish. The socket and the TLS context are released
    // after the join because the thread uses them.
    stop_ = true;
    held_ = false;
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void TestCollector::start(Respond respond) {
    // Stored before the thread starts, so the thread can read it without a lock. Without a
    // callback, init opens an enabled session and events get the default answer.
    respond_ = respond ? std::move(respond) : [](const std::string& route, const nlohmann::json&) {
        return route == "init" ? openSession() : Answer{};
    };
    thread_ = std::thread([this] { serve(); });
}

TestCollector::Answer TestCollector::openSession(bool enabled) {
    return {200, nlohmann::json{{"enabled", enabled}, {"server_ts", nowSeconds() + kServerAhead}, {"flags", nlohmann::json::array()}}.dump()};
}

void TestCollector::serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Waits at most 20 ms at a time, so that a stop is noticed even when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Connections are served one after another, so a silent client would block the rest. The
        // timeout makes a read give up after 5 seconds.
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        handle(fd);
        ::close(fd);
    }
}

void TestCollector::handle(int fd) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(ssl, fd);
    // Counted before the handshake, so a client that refuses the certificate is still seen to have
    // connected.
    ++connections_;
    if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        return;
    }
    std::string data;
    char buffer[16384];
    Request request;
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    // Reads until the blank line is found, then until the announced body is there too. With the
    // header ending at 200 and a length of 50, that is 200 + 4 + 50 = 254 bytes, the 4 being the
    // blank line's "\r\n\r\n".
    while (headerEnd == std::string::npos || data.size() < headerEnd + 4 + length) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::size_t lineEnd = data.find("\r\n");
            const std::string first = data.substr(0, lineEnd);
            request.method = first.substr(0, first.find(' '));
            // The path lies between the first and the last space. In "POST /v2/k/init HTTP/1.1"
            // these are at 4 and 15, which leaves 10 characters from position 5.
            request.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
            // lineEnd stands on the line break before the next header. The last header's own break
            // is at headerEnd, which ends the loop.
            while (lineEnd < headerEnd) {
                const std::size_t next = data.find("\r\n", lineEnd + 2);
                const std::string line = data.substr(lineEnd + 2, next - lineEnd - 2);
                const std::size_t colon = line.find(':');
                if (colon != std::string::npos)
                    request.headers.emplace_back(line.substr(0, colon), line.substr(line.find_first_not_of(' ', colon + 1)));
                lineEnd = next;
            }
            // The leading zero makes a missing header read as length 0, where stoul would throw on
            // an empty string. Other values are unchanged, as "052" is still 52 in base 10.
            length = std::stoul("0" + request.header("Content-Length"));
        }
    }
    if (headerEnd != std::string::npos) {
        // A held request waits here, fully read but not yet recorded, so requests() does not count
        // it until it is released.
        request.body = data.substr(headerEnd + 4);
        while (held_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const Answer a = answer(request);
        const std::string reply = "HTTP/1.1 " + std::to_string(a.status) + " Answer\r\nContent-Type: application/json\r\n" +
                                  "Content-Length: " + std::to_string(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
        SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
    }
    SSL_shutdown(ssl);
    SSL_free(ssl);
}

TestCollector::Answer TestCollector::answer(const Request& request) {
    const std::string prefix = "/v2/" + gameKey_ + "/";
    // rfind() from position 0 tests whether the path starts with the prefix. Any other path,
    // including one with a different game key, gives an empty route and ends in a 404.
    const std::string route = request.path.rfind(prefix, 0) == 0 ? request.path.substr(prefix.size()) : "";
    {
        std::lock_guard lock(mutex_);
        // Recorded before the checks, so refused requests count and their times can be used to
        // measure retries.
        requests_.emplace_back(route, std::chrono::steady_clock::now());
    }
    if (request.method != "POST" || (route != "init" && route != "events")) {
        problem("unexpected request " + request.method + " " + request.path);
        return {404, "{}"};
    }
    if (request.header("Content-Type") != "application/json") problem("content type " + request.header("Content-Type"));
    if (request.header("Content-Encoding") != "gzip") problem("content encoding " + request.header("Content-Encoding"));
    // Computed over the body as received, before unpacking. Wrong content headers are merely
    // noted, but a wrong signature ends the request with a 401 and the callback is not asked.
    if (request.header("Authorization") != base64HmacSha256(secretKey_, request.body)) {
        problem("a bad signature on " + route);
        return {401, "{}"};
    }
    // With exceptions off, bad JSON gives a discarded value that is neither object nor array, so
    // the checks below report it.
    const auto body = nlohmann::json::parse(gunzip(request.body), nullptr, false);
    if (route == "init") {
        // is_object() has to come first, since value() throws on anything else.
        if (!body.is_object() || body.value("platform", "") != "linux" || body.value("sdk_version", "") != "rest api v2" ||
            body.value("os_version", "").rfind("linux ", 0) != 0)
            problem("init body " + body.dump());
        return respond_(route, body);
    }
    if (!body.is_array() || body.empty()) {
        problem("events body is not a non-empty array");
        return {400, "{}"};
    }
    for (const auto& e : body)
        if (const std::string wrong = checkEvent(e); !wrong.empty()) problem("event field " + wrong + ": " + e.dump());
    // Called without the mutex, so a callback may use the accessors, which lock it themselves.
    const Answer a = respond_(route, body);
    // Only a batch answered with 200 counts as received. One refused with 503 and then sent again
    // is therefore stored once, and a client that repeats an accepted batch shows up as
    // duplicates.
    if (a.status == 200) {
        std::lock_guard lock(mutex_);
        events_.insert(events_.end(), body.begin(), body.end());
        batchSizes_.push_back(body.size());
    }
    return a;
}

void TestCollector::problem(std::string text) {
    std::lock_guard lock(mutex_);
    problems_.push_back(std::move(text));
}

std::string TestCollector::gunzip(const std::string& bytes) {
    z_stream z{};
    // 15 selects the largest window and the added 16 makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
    std::string out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    // Each round appends what was unpacked and reuses the buffer, so output may exceed 16384
    // bytes. Input that is cut short or damaged ends the loop with another code than Z_STREAM_END,
    // and the result is then empty rather than partial.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

std::vector<nlohmann::json> TestCollector::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> TestCollector::designIds() const {
    std::vector<std::string> ids;
    // Works on the copy that events() returns, so the lock is not held while the ids are gathered.
    // They keep the order of arrival.
    for (const auto& e : events())
        if (e.value("category", "") == "design") ids.push_back(e.value("event_id", ""));
    return ids;
}

std::vector<std::string> TestCollector::problems() const {
    std::lock_guard lock(mutex_);
    return problems_;
}

int TestCollector::requests(const std::string& route) const { return static_cast<int>(requestTimes(route).size()); }

std::vector<std::chrono::steady_clock::time_point> TestCollector::requestTimes(const std::string& route) const {
    std::lock_guard lock(mutex_);
    std::vector<std::chrono::steady_clock::time_point> times;
    for (const auto& [r, t] : requests_)
        if (r == route) times.push_back(t);
    return times;
}

int TestCollector::batches() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(batchSizes_.size());
}

std::size_t TestCollector::largestBatch() const {
    std::lock_guard lock(mutex_);
    // With no batch yet, max_element() would return the end iterator, which must not be
    // dereferenced.
    return batchSizes_.empty() ? 0 : *std::max_element(batchSizes_.begin(), batchSizes_.end());
}

} // namespace analyticstest

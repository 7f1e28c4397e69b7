/*
 * Implements HttpTransfer on top of the browser's fetch. start files the transfer under a fresh
 * number and passes that number to the JavaScript side, which later calls back into
 * beltworks_fetch_answered or beltworks_fetch_failed with it. Either one takes the transfer out of
 * the in-flight table and finishes it with a response. Strings and bodies cross the border as
 * pointers into the module's heap, valid only during the call that passes them.
 */
#include "platform/HttpTransfer.h"

#include <emscripten.h>

#include <cctype>
#include <unordered_map>


// The browser's fetch: it verifies certificates itself (pinning is a desktop
// extra) and calls back on the main thread between frames.
namespace {

// The table shares ownership of each transfer until its answer comes, so a caller may drop its own
// pointer while the browser is still working. JavaScript holds only the number.
std::unordered_map<int, std::shared_ptr<HttpTransfer>>& inFlight() {
    static std::unordered_map<int, std::shared_ptr<HttpTransfer>> transfers;
    return transfers;
}

// Taking also erases, so a transfer is finished at most once. If the promise chain throws after
// the answer was delivered, the catch branch reports the same id, finds nothing and is ignored.
std::shared_ptr<HttpTransfer> takeTransfer(int id) {
    auto& transfers = inFlight();
    const auto it = transfers.find(id);
    if (it == transfers.end()) return nullptr;
    auto transfer = it->second;
    transfers.erase(it);
    return transfer;
}

// "name: value" lines, as fetch's Headers list them (names already in lower case).
std::map<std::string, std::string> parseHeaders(std::string_view text) {
    std::map<std::string, std::string> headers;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Only the first ": " splits the line, so a value may contain the same characters. Lines
        // without it are skipped, and a repeated name keeps its last value.
        if (const auto colon = line.find(": "); colon != std::string_view::npos)
            headers[std::string(line.substr(0, colon))] = std::string(line.substr(colon + 2));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return headers;
}

// The arguments are decoded or copied before this function returns, so the C++ strings need to
// live only as long as the call. A redirect or a timeout rejects the fetch and ends in the catch
// branch; a timeout of 0 sets no timer.
EM_JS(void, beltworks_fetch, (int id, const char* method, const char* url, const char* body, int bodyLength,
                              const char* headers, int timeoutMs), {
    const init = {method : UTF8ToString(method), headers : {}, cache : "no-store", redirect : "error"};
    for (const line of UTF8ToString(headers).split("\n")) {
        const colon = line.indexOf(": ");
        if (colon > 0) init.headers[line.slice(0, colon)] = line.slice(colon + 2);
    }
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    const controller = new AbortController();
    init.signal = controller.signal;
    if (timeoutMs > 0) setTimeout(function() { controller.abort(); }, timeoutMs);
    const toHeap = function(text) {
        // The extra byte holds the terminating zero. Whoever calls toHeap has to free the result.
        const size = lengthBytesUTF8(text) + 1;
        const at = _malloc(size);
        stringToUTF8(text, at, size);
        return at;
    };
    fetch(UTF8ToString(url), init)
        .then(function(response) {
            return response.arrayBuffer().then(function(buffer) {
                let headerText = "";
                response.headers.forEach(function(value, name) { headerText += name + ": " + value + "\n"; });
                const bytes = new Uint8Array(buffer);
                // One spare byte keeps the allocation from being of size zero when the body is
                // empty. Both buffers are freed right after the call, which is why
                // beltworks_fetch_answered copies what it keeps.
                const at = _malloc(bytes.length + 1);
                HEAPU8.set(bytes, at);
                const headersAt = toHeap(headerText);
                _beltworks_fetch_answered(id, response.status, at, bytes.length, headersAt);
                _free(at);
                _free(headersAt);
            });
        })
        .catch(function(error) {
            const why = toHeap(String(error && error.message ? error.message : error));
            _beltworks_fetch_failed(id, why);
            _free(why);
        });
});

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void beltworks_fetch_answered(int id, int status, const char* body, int length, const char* headers) {
    auto transfer = takeTransfer(id);
    if (!transfer) return;
    HttpResponse response;
    // An answer that arrives after cancellation is reported as Cancelled, without its status, body
    // or headers.
    if (transfer->cancelFlag()) {
        response.outcome = HttpResponse::Outcome::Cancelled;
    } else {
        response.outcome = HttpResponse::Outcome::Done;
        response.status = status;
        response.body.assign(body, static_cast<std::size_t>(length));
        response.headers = parseHeaders(headers);
    }
    transfer->finish(std::move(response));
}

EMSCRIPTEN_KEEPALIVE void beltworks_fetch_failed(int id, const char* why) {
    auto transfer = takeTransfer(id);
    if (!transfer) return;
    HttpResponse response;
    response.outcome = transfer->cancelFlag() ? HttpResponse::Outcome::Cancelled : HttpResponse::Outcome::NetworkError;
    response.error = why;
    transfer->finish(std::move(response));
}

} // extern "C"

std::shared_ptr<HttpTransfer> HttpTransfer::start(HttpRequest request) {
    static int nextId = 0;
    auto transfer = std::make_shared<HttpTransfer>();
    const int id = ++nextId;
    // Registered before the fetch begins, so the callbacks can find the transfer by its id.
    inFlight()[id] = transfer;
    std::string headers;
    if (!request.contentType.empty()) headers += "Content-Type: " + request.contentType + "\n";
    for (const auto& line : request.headers) headers += line + "\n";
    const char* method = request.method == HttpRequest::Method::Post ? "POST" : "GET";
    beltworks_fetch(id, method, request.url.c_str(), request.body.data(), static_cast<int>(request.body.size()),
                    headers.c_str(), static_cast<int>(request.timeout.count()));
    return transfer;
}

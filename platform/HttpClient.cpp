/*
 * Sends one HTTPS request at a time and blocks the calling thread until it is answered, fails or
 * is cancelled. The curl functions come from a library opened at run time and are reached through
 * one table shared by all calls. Each send sets up its own transfer, whose callbacks fill the
 * response through Received and stop it when a cap is passed or the caller cancels. A transfer
 * that fails keeps its outcome and error text but no body or headers.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

#include "engine/device/SharedLibrary.h"

namespace {

// libcurl, with the TLS, LDAP and SSH libraries it brings, is opened on the first request rather than
// at every start: most runs never make one.
class Curl {
public:
    // The members are set before this body runs, in the order they are declared, so library_ has
    // to stay above the function pointers that are looked up in it. The checks stop at the first
    // null, so globalInit is called only when every function was found.
    Curl() {
        ready_ = globalInit && easyInit && easyCleanup && setopt && perform && getinfo && describe && slistAppend &&
                 slistFreeAll && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
    bool ready() const { return ready_; }
    std::string error() const { return library_.error().empty() ? "libcurl did not start" : library_.error(); }

private:
    engine::SharedLibrary library_{"libcurl.so.4"};
    bool ready_ = false;

public:
// Each function under the name the code below calls it by; null when the library lacks it.
#define BELTWORKS_CURL(member, name) decltype(&name) member = library_.function<decltype(name)>(#name)
    // decltype takes just the type from curl's header, so the program needs no link to the
    // library; the name itself is looked up as text.
    BELTWORKS_CURL(globalInit, curl_global_init);
    BELTWORKS_CURL(easyInit, curl_easy_init);
    BELTWORKS_CURL(easyCleanup, curl_easy_cleanup);
    BELTWORKS_CURL(setopt, curl_easy_setopt);
    BELTWORKS_CURL(perform, curl_easy_perform);
    BELTWORKS_CURL(getinfo, curl_easy_getinfo);
    BELTWORKS_CURL(describe, curl_easy_strerror);
    BELTWORKS_CURL(slistAppend, curl_slist_append);
    BELTWORKS_CURL(slistFreeAll, curl_slist_free_all);
#undef BELTWORKS_CURL
};

const Curl& curl() {
    // A failed start is remembered too: later requests get the same error without another try.
    static const Curl api; // opened once, by whichever thread asks first
    return api;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // Some other character is known to exist here, so the second search cannot fail. For "  a b "
    // it cuts from 2 to 4 and gives "a b".
    return std::string(s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1));
}

// What the callbacks fill, with the caps that stop them: the headers share the body's cap.
struct Received {
    HttpResponse& response;
    std::size_t cap;
    std::size_t headerBytes = 0;

    // False once `more` bytes would pass the cap; curl then aborts the transfer.
    bool fits(std::size_t already, std::size_t more) {
        // Compares by subtraction because already + more could overflow, and the first test keeps
        // cap - more from going below zero. With a cap of 10 and 8 bytes held, 3 more fail, as 8 >
        // 7.
        if (more <= cap && already <= cap - more) return true;
        response.tooLarge = true;
        return false;
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& received = *static_cast<Received*>(user);
    // Returning fewer bytes than were offered makes curl end the transfer with a write error; the
    // tooLarge flag set in fits lets send report the real reason.
    if (!received.fits(received.response.body.size(), size * count)) return 0;
    received.response.body.append(data, size * count);
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto& received = *static_cast<Received*>(user);
    if (!received.fits(received.headerBytes, size * count)) return 0;
    // The count is not reset when a new status line clears the headers, so the cap covers the
    // headers of all responses in the transfer together.
    received.headerBytes += size * count;
    const std::string_view line(data, size * count);
    // Names are stored in lower case, so lookups must use lower case as well. A name that comes
    // twice keeps its last value, and the blank line at the end has no colon and is passed over.
    auto& headers = received.response.headers;
    // A status line starts each response (a 100 Continue one included): headers start over.
    if (line.starts_with("HTTP/")) headers.clear();
    else if (const auto colon = line.find(':'); colon != std::string_view::npos)
        headers[lower(std::string(line.substr(0, colon)))] = trim(line.substr(colon + 1));
    return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A null flag means the request cannot be cancelled. Anything but 0 makes curl stop with
    // CURLE_ABORTED_BY_CALLBACK, which send reports as Cancelled.
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

CURLcode onSslContext(CURL*, void* sslCtx, void* user) {
    // An error here ends the attempt before the TLS handshake, so no request goes out without the
    // pins installed.
    return static_cast<const PinnedTls*>(user)->installOn(static_cast<SSL_CTX*>(sslCtx)) ? CURLE_OK
                                                                                          : CURLE_SSL_CERTPROBLEM;
}

} // namespace

HttpResponse HttpClient::send(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    const Curl& api = curl();
    if (!api.ready()) {
        response.error = "HTTPS is unavailable: " + api.error();
        return response;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(api.easyInit(), api.easyCleanup);
    if (!transfer) {
        response.error = "cannot create a transfer";
        return response;
    }
    CURL* h = transfer.get();
    // setopt is a C variadic function and cannot convert its arguments: numbers must be passed as
    // long or curl_off_t, as the option demands, hence the L suffixes and casts.
    api.setopt(h, CURLOPT_URL, request.url.c_str());
    api.setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is not followed but handed to the caller as an ordinary 3xx answer.
    api.setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    api.setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    api.setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // A resumed session would skip the certificate callbacks.
    api.setopt(h, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    api.setopt(h, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
    api.setopt(h, CURLOPT_SSL_CTX_DATA, &request.tls);
    api.setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Limits the whole transfer, connecting included; curl takes 0 as no limit.
    api.setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    Received received{response, request.maxBodyBytes};
    // An announced length past the cap is refused before any of it arrives.
    api.setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    api.setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    api.setopt(h, CURLOPT_WRITEDATA, &received);
    api.setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    api.setopt(h, CURLOPT_HEADERDATA, &received);
    // curl calls the progress function only when this is off, and cancelling depends on that call.
    api.setopt(h, CURLOPT_NOPROGRESS, 0L);
    api.setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    api.setopt(h, CURLOPT_XFERINFODATA, cancel);

    // Appending returns the head of the list, so the pointer is released and taken back each time.
    // The list must live until perform returns, since curl does not copy it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, api.slistFreeAll);
    if (request.method == HttpRequest::Method::Post) {
        api.setopt(h, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the request's body must stay unchanged
        // during the transfer. The explicit size lets it contain zero bytes.
        api.setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        api.setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // Small bodies go at once, without waiting for a 100 Continue.
        headers.reset(api.slistAppend(headers.release(), "Expect:"));
    }
    if (!request.contentType.empty())
        headers.reset(api.slistAppend(headers.release(), ("Content-Type: " + request.contentType).c_str()));
    for (const std::string& line : request.headers) headers.reset(api.slistAppend(headers.release(), line.c_str()));
    if (headers) api.setopt(h, CURLOPT_HTTPHEADER, headers.get());

    // Starts out empty, so a first character other than zero shows that curl wrote a message of
    // its own.
    char errorText[CURL_ERROR_SIZE] = {};
    api.setopt(h, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode rc = api.perform(h);
    // Done means only that an answer arrived in full: a 404 or 500 ends here too, and callers must
    // look at status.
    if (rc == CURLE_OK) {
        response.outcome = HttpResponse::Outcome::Done;
        api.getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
        return response;
    }
    response.outcome =
        rc == CURLE_ABORTED_BY_CALLBACK ? HttpResponse::Outcome::Cancelled : HttpResponse::Outcome::NetworkError;
    // Two ways lead here: fits stopped the data as it came in, or curl refused the announced
    // length.
    response.tooLarge = response.tooLarge || rc == CURLE_FILESIZE_EXCEEDED;
    response.error = response.tooLarge ? "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes"
                     : errorText[0]    ? errorText
                                       : api.describe(rc);
    // Whatever had arrived is dropped, so a cut-off answer cannot be taken for a whole one.
    response.body.clear();
    response.headers.clear();
    return response;
}

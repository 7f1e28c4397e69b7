#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1));
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    static_cast<HttpResponse*>(user)->body.append(data, size * count);
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    const std::string_view line(data, size * count);
    auto& headers = static_cast<HttpResponse*>(user)->headers;
    // A status line starts each response (a 100 Continue one included): headers start over.
    if (line.starts_with("HTTP/")) headers.clear();
    else if (const auto colon = line.find(':'); colon != std::string_view::npos)
        headers[lower(std::string(line.substr(0, colon)))] = trim(line.substr(colon + 1));
    return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

CURLcode onSslContext(CURL*, void* sslCtx, void* user) {
    return static_cast<const PinnedTls*>(user)->installOn(static_cast<SSL_CTX*>(sslCtx)) ? CURLE_OK
                                                                                          : CURLE_SSL_CERTPROBLEM;
}

} // namespace

std::string HttpResponse::header(std::string_view name) const {
    auto it = headers.find(lower(std::string(name)));
    return it == headers.end() ? std::string() : it->second;
}

HttpResponse HttpClient::send(const HttpRequest& request, const std::atomic<bool>* cancel) {
    globalInit();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot create a transfer";
        return response;
    }
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // A resumed session would skip the certificate callbacks.
    curl_easy_setopt(h, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &request.tls);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, cancel);

    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // Small bodies go at once, without waiting for a 100 Continue.
        headers.reset(curl_slist_append(headers.release(), "Expect:"));
    }
    if (!request.contentType.empty())
        headers.reset(curl_slist_append(headers.release(), ("Content-Type: " + request.contentType).c_str()));
    for (const std::string& line : request.headers) headers.reset(curl_slist_append(headers.release(), line.c_str()));
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_OK) {
        response.outcome = HttpResponse::Outcome::Done;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
        return response;
    }
    response.outcome =
        rc == CURLE_ABORTED_BY_CALLBACK ? HttpResponse::Outcome::Cancelled : HttpResponse::Outcome::NetworkError;
    response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    response.body.clear();
    response.headers.clear();
    return response;
}

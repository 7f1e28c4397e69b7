#include <algorithm>
#include <cctype>

#include "platform/HttpClient.h"

// Both targets' transfers store header names in lower case.
std::string HttpResponse::header(std::string_view name) const {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = headers.find(key);
    return it == headers.end() ? std::string() : it->second;
}

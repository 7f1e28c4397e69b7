#include <gtest/gtest.h>

#include "platform/HttpClient.h"

namespace {

// libcurl is opened on the first request: a refused connection must come back
// as curl's own network error, not as a client that could not start.
TEST(HttpClientTest, ARefusedConnectionIsANetworkError) {
    HttpRequest request;
    request.url = "https://127.0.0.1:1/";
    request.timeout = std::chrono::seconds(5);
    const HttpResponse response = HttpClient::send(request);
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.error.find("HTTPS is unavailable"), std::string::npos) << response.error;
    EXPECT_FALSE(response.error.empty());
}

} // namespace

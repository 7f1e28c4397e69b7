/*
 * Checks the signature against a known result, then a complete request: its address, its headers
 * and a body that unpacks to the original JSON.
 */
#include <gtest/gtest.h>

#include "platform/CollectorRequest.h"
#include "tests/platform/analytics/TestCollector.h"

namespace {

TEST(CollectorRequestTest, SignsWithHmacSha256InBase64) {
    // A published HMAC-SHA256 test vector (RFC 4231, case 2).
    EXPECT_EQ(CollectorRequest::sign("what do ya want for nothing?", "Jefe"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

TEST(CollectorRequestTest, ARequestCarriesTheGzipBodyAndItsSignature) {
    AnalyticsSettings s;
    s.host = "collector.test:8443";
    s.gameKey = analyticstest::kGameKey;
    s.secretKey = analyticstest::kSecretKey;
    const std::string json = R"([{"category":"design","event_id":"Guide_Drag"}])";
    const HttpRequest r = CollectorRequest::make(s, "events", json, std::chrono::seconds(5));
    EXPECT_EQ(r.url, "https://collector.test:8443/v2/" + analyticstest::kGameKey + "/events");
    EXPECT_EQ(r.method, HttpRequest::Method::Post);
    EXPECT_EQ(r.contentType, "application/json");
    EXPECT_EQ(analyticstest::TestCollector::gunzip(r.body), json);
    // The signature covers the compressed bytes as sent, not the JSON. Signing before compression
    // would give another value, and the test collector, which verifies the raw body, would answer
    // 401.
    EXPECT_EQ(r.headers, (std::vector<std::string>{"Content-Encoding: gzip",
                                                   "Authorization: " + CollectorRequest::sign(r.body, s.secretKey)}));
}

} // namespace

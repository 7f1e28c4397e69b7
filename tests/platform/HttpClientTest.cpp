#include <gtest/gtest.h>

#include "platform/HttpClient.h"
#include "tests/platform/ads/AdTestSupport.h"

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

// An answer past the request's cap ends the transfer, announced or streamed
// without a length, so a hostile server cannot fill the game's memory.
TEST(HttpClientTest, AnAnswerPastTheCapIsCutOff) {
    adtest::TempDir dir;
    adtest::TestPki pki{dir.path(), "body"};
    adtest::TlsServer server{pki.issue("body", "0a", "IP:127.0.0.1")};
    std::atomic<std::size_t> streamed{0};
    server.http().Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    // Streams 64 KiB chunks without a length until the client goes away (or 1 GiB).
    server.http().Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            const std::string chunk(64 << 10, 'y');
            if (streamed >= (std::size_t(1) << 30) || !sink.write(chunk.data(), chunk.size())) return false;
            streamed += chunk.size();
            return true;
        });
    });
    server.start();

    struct Case {
        const char* path;
        std::size_t cap;
        bool ok;
    };
    const std::size_t cap = HttpRequest::kDefaultMaxBodyBytes;
    for (const Case c : {Case{"/sized?n=1000", cap, true}, Case{"/sized?n=262144", cap, true},
                         Case{"/sized?n=262145", cap, false}, Case{"/sized?n=4194304", cap, false},
                         Case{"/sized?n=100", 99, false}, Case{"/endless", cap, false}}) {
        SCOPED_TRACE(c.path);
        HttpRequest request;
        request.url = "https://" + server.host() + c.path;
        request.timeout = std::chrono::seconds(20);
        request.tls.extraCaFile = pki.caFile().string();
        request.maxBodyBytes = c.cap;
        const HttpResponse response = HttpClient::send(request);
        EXPECT_EQ(response.ok(), c.ok) << response.error;
        EXPECT_EQ(response.tooLarge, !c.ok);
        if (!c.ok) {
            EXPECT_EQ(response.outcome, HttpResponse::Outcome::NetworkError);
            EXPECT_NE(response.error.find("larger than " + std::to_string(c.cap) + " bytes"), std::string::npos)
                << response.error;
            EXPECT_TRUE(response.body.empty());
        }
    }
    EXPECT_LT(streamed.load(), std::size_t(64) << 20) << "the endless answer was cut off early";
}

} // namespace

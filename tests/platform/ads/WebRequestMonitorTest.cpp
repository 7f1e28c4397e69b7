/*
 * Checks how the time request reads a server's Date header and which callbacks it runs. The first
 * test covers parsing and formatting alone, without a runtime. The others send requests to a
 * loopback HTTPS server whose answer is shaped by the fixture's date, status and holdAnswers.
 * Results are delivered on frames, so those tests keep stepping the runtime while they wait.
 */
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "platform/WebRequestMonitor.h"

using namespace std::chrono_literals;

namespace {

TEST(WebRequestMonitorDate, Rfc1123DatesAndTheirText) {
    struct Case {
        const char* header;
        const char* text; // nullptr: does not parse
    };
    // Parsing is strict: the weekday must fit the date, the zone must be GMT and nothing may
    // follow it. The text has no zero padding and a 12-hour clock, so 20:05:09 becomes 8/5/9.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", "1994/11/6/8/49/37"},
        {"Tue, 15 Nov 1994 20:05:09 GMT", "1994/11/15/8/5/9"}, // 12-hour hour, no AM/PM
        {"Mon, 01 Jan 2024 00:00:00 GMT", "2024/1/1/12/0/0"},  // midnight reads 12
        {"Mon, 01 Jan 2024 12:30:05 GMT", "2024/1/1/12/30/5"},
        {"Thu, 29 Feb 2024 23:59:59 GMT", "2024/2/29/11/59/59"},
        {"Sat, 6 Jan 2024 07:08:09 GMT", "2024/1/6/7/8/9"}, // one-digit day
        {"Mon, 06 Nov 1994 08:49:37 GMT", nullptr},         // the date was a Sunday
        {"Sunday, 06-Nov-94 08:49:37 GMT", nullptr},        // RFC 850
        {"Sun Nov  6 08:49:37 1994", nullptr},              // asctime
        {"Sun, 06 Nov 1994 08:49:37 UTC", nullptr},
        {"Sun, 06 Nov 1994 08:49:37 GMT junk", nullptr},
        {"Fri, 30 Feb 2024 08:49:37 GMT", nullptr},
        {"Sun, 06 Nov 1994 24:00:00 GMT", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto t = WebRequestMonitor::parseRfc1123(c.header);
        // Stops at a mismatch, so the comparison below only ever sees a value where text is set.
        ASSERT_EQ(t.has_value(), c.text != nullptr);
        if (t) {
            EXPECT_EQ(WebRequestMonitor::formatUniversalTime(*t), c.text);
        }
    }
}

// A runtime with the monitor on its own node and a loopback HTTPS time source.
class WebRequestMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = engine::Log::setSink([this](engine::Log::Level, std::string_view l) {
            // Log lines can arrive from threads other than the test's, so writing here and
            // searching in logged() share one mutex.
            std::lock_guard lock(mutex);
            log.emplace_back(l);
        });
        engine::RuntimeOptions options;
        options.dataDir = dir.path();
        rt = std::make_unique<engine::Runtime>(options);
        server.http().Get("/", [this](const httplib::Request&, httplib::Response& res) {
            // Runs on a server thread and holds the answer while the flag is set. The 5 second cap
            // keeps a failed test from blocking the server for good.
            adtest::waitFor([this] { return !holdAnswers.load(); }, 5s);
            // An empty date leaves the header out altogether, which is a different case from a
            // header that cannot be parsed.
            if (!date.empty()) res.set_header("Date", date);
            res.status = status;
            res.set_content("ok", "text/plain");
        });
        server.start();
        AdControlSettings settings;
        settings.timeSource = "https://" + server.host() + "/";
        // The test CA is unknown to the system, so the monitor is told to accept it through this
        // file.
        settings.extraCaFile = pki.caFile().string();
        monitor = engine::Node::create("GameMain")->addComponent<WebRequestMonitor>(settings);
    }
    void TearDown() override {
        // Releases a held answer first, so no handler is still waiting while the runtime shuts
        // down.
        holdAnswers = false;
        rt.reset();
        engine::Log::setSink(previousSink);
    }
    // Runs frames until `done` or a few seconds of real time.
    bool framesUntil(const std::function<bool()>& done) {
        // One frame per poll gives the monitor a chance to deliver its result, and does so on the
        // test's own thread.
        return adtest::waitFor([&] {
            rt->frames(1);
            return done();
        });
    }
    bool logged(std::string_view text) {
        std::lock_guard lock(mutex);
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    adtest::TempDir dir;
    // Order matters from here: the CA writes into the directory above, and the server below loads
    // files signed by this CA.
    adtest::TestPki pki{dir.path(), "time"};
    adtest::TlsServer server{pki.issue("time", "0123", "IP:127.0.0.1")};
    std::string date = "Tue, 15 Nov 1994 20:05:09 GMT";
    int status = 200;
    std::atomic<bool> holdAnswers{false};
    std::unique_ptr<engine::Runtime> rt;
    WebRequestMonitor* monitor = nullptr;
    std::mutex mutex;
    std::vector<std::string> log;
    engine::Log::Sink previousSink;
};

TEST_F(WebRequestMonitorTest, UniversalTimeFromTheDateHeaderWithoutHoldingUpFrames) {
    // Set before the request goes out, so the answer cannot arrive ahead of the check that nothing
    // has been called back.
    holdAnswers = true;
    int started = 0, failed = 0;
    std::optional<std::string> text;
    std::thread::id callbackThread;
    monitor->GetGMTUniversalTime([&] { ++started; },
                                 [&](const std::string& t) {
                                     text = t;
                                     callbackThread = std::this_thread::get_id();
                                 },
                                 [&] { ++failed; });
    // The start callback runs inside the call itself, before a frame has passed.
    EXPECT_EQ(started, 1);
    // The server holds its answer: frames go on and nothing has been called back.
    rt->frames(30);
    EXPECT_FALSE(text);
    holdAnswers = false;
    ASSERT_TRUE(framesUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, "1994/11/15/8/5/9");
    // Proves that the result is handed over on the thread that runs the frames, so callbacks may
    // touch game objects without locking.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(monitor->dt, *WebRequestMonitor::parseRfc1123(date));
    EXPECT_EQ(failed, 0);
}

TEST_F(WebRequestMonitorTest, AnswersWithoutAUsableDateCallNothing) {
    // Covers a header that is not a date and a missing header. Both requests complete, yet neither
    // the result nor the error callback runs.
    for (const std::string& header : std::vector<std::string>{std::string("yesterday"), std::string()}) {
        date = header;
        bool finished = false, failed = false;
        monitor->GetGMTUniversalTime(nullptr, [&](const std::string&) { finished = true; }, [&] { failed = true; });
        // With no callback to wait for, the request object itself is watched. The two frames
        // afterwards give an unexpected callback time to appear.
        ASSERT_TRUE(framesUntil([&] { return monitor->_webRequest && monitor->_webRequest->isDone(); }));
        rt->frames(2);
        EXPECT_FALSE(finished);
        EXPECT_FALSE(failed) << header << ": " << monitor->_webRequest->response().error;
    }
}

TEST_F(WebRequestMonitorTest, AnHttpErrorStatusStillCountsAsDone) {
    status = 404;
    bool done = false, failed = false;
    monitor->baseRequset("https://" + server.host() + "/", nullptr, [&] { done = true; }, [&] { failed = true; });
    // Waiting for either callback lets a wrong outcome fail at the check below instead of running
    // into the time limit.
    ASSERT_TRUE(framesUntil([&] { return done || failed; }));
    EXPECT_TRUE(done);
    EXPECT_EQ(monitor->_webRequest->response().status, 404);
}

TEST_F(WebRequestMonitorTest, NetworkErrorsAndNoReachabilityRunTheErrorCallback) {
    // An unverifiable server (its CA is not trusted) and a closed port.
    adtest::TestPki stranger(dir.path(), "stranger");
    adtest::TlsServer untrusted(stranger.issue("x", "0456", "IP:127.0.0.1"));
    untrusted.start();
    // The third address speaks plain HTTP to the TLS port, which must end in the error callback
    // like the other two.
    for (const std::string& url : std::vector<std::string>{"https://" + untrusted.host() + "/", std::string("https://127.0.0.1:1/"),
                                  "http://" + server.host() + "/"}) {
        SCOPED_TRACE(url);
        bool done = false, failed = false;
        monitor->baseRequset(url, nullptr, [&] { done = true; }, [&] { failed = true; });
        ASSERT_TRUE(framesUntil([&] { return done || failed; }));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(logged("----------- 请求出错网络超时 系统错误 ---------------"));
    }

    rt->device().setReachability(engine::NetworkReachability::NotReachable);
    int started = 0, failed = 0;
    // Without a network the start and error callbacks both run within the call, with no frame
    // needed. The missing result callback is allowed.
    monitor->GetGMTUniversalTime([&] { ++started; }, nullptr, [&] { ++failed; });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(logged("该设备无网络连接"));
    // No request coroutine may be left behind after the early exit.
    EXPECT_FALSE(monitor->isRoutineRunning("WebRequset"));
}

} // namespace

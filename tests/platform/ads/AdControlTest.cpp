/*
 * Runs the ad-control fetch against a local TLS server and checks what it sends, which answers it
 * accepts and when it gives up. An answer is decoded, matched against the identity and its sign,
 * and then written to AdControlState, which the tests read once the fetch has finished. serve()
 * has to come before startFetch(), which takes the host from the running server. Requests are
 * recorded on server threads and log lines can come from the fetch, so one mutex guards both
 * records. The protocol and settings tests need no server and call the functions directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <set>

#include "AdTestSupport.h"
#include "engine/log/Log.h"
#include "platform/AdControl.h"

using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// An underscore and 32 lower-case hex digits, the form that fetchUsable() asks for in the last
// test.
constexpr const char* kSuffix = "_0123456789abcdef0123456789abcdef";
// Used both as the pinned serial and as the default serial of the server's certificate, so the two
// match unless a test passes another one.
constexpr const char* kSerial = "5A17C0DE00112233445566778899AABB";

// One ad-control server on 127.0.0.1 with a certificate from a CA made for
// the test, and the fetch pointed at it with short intervals.
class AdControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = engine::Log::setSink([this](engine::Log::Level, std::string_view line) {
            std::lock_guard lock(mutex);
            log.emplace_back(line);
        });
    }
    // The fetch goes first, so that it no longer uses the server when that is destroyed. The sink
    // captures this fixture and must be replaced before the fixture is gone.
    void TearDown() override {
        control.reset();
        server.reset();
        engine::Log::setSink(previousSink);
    }

    // Serves `answer` for every request with a certificate for 127.0.0.1 with `serial`.
    void serve(std::function<std::string(const json& request)> answer, const std::string& altNames = "IP:127.0.0.1",
               const std::string& serial = kSerial, adtest::TestPki* issuer = nullptr) {
        // The counter gives each certificate its own name, server1, server2 and so on, because a
        // test may call serve() several times in one directory. A null issuer means the fixture's
        // own CA.
        auto leaf = (issuer ? *issuer : pki).issue("server" + std::to_string(++leaves), serial, altNames);
        server = std::make_unique<adtest::TlsServer>(leaf);
        server->http().Post("/ctrlInterface", [this, answer](const httplib::Request& req, httplib::Response& res) {
            json decoded;
            {
                // Held only while recording. answer() may sleep or wait for the test, and
                // requestCount() must be able to take the lock meanwhile.
                std::lock_guard lock(mutex);
                requests.push_back(req.body);
                contentTypes.push_back(req.get_header_value("Content-Type"));
            }
            // A request that cannot be decoded leaves a JSON null for answer(), but its raw body
            // has already been recorded.
            if (auto body = AdControl::decodeAnswer(req.body)) decoded = *body;
            res.set_content(answer(decoded), "text/plain");
        });
        server->start();
    }

    // In timing, the second value is the period between ticks and the third the time limit for one
    // request. The test CA is passed as an extra CA file, since the system does not know it.
    // Without a server the host stays empty.
    void startFetch(bool hasBTDir = true, AdControlTiming timing = {0ms, 5ms, 2000ms}) {
        AdControlSettings s;
        s.host = server ? server->host() : "";
        s.signSuffix = kSuffix;
        s.pinnedSerial = kSerial;
        s.extraCaFile = pki.caFile().string();
        identity.hasBTDir = hasBTDir;
        control = std::make_unique<AdControl>(s, identity, state, timing);
        control->start();
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on with its own
    // checks.
    void waitFinished() { ASSERT_TRUE(adtest::waitFor([this] { return control->finished(); })); }
    std::size_t requestCount() {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    // Takes the mutex itself, so it must not be called with the lock held: std::mutex cannot be
    // locked twice by one thread.
    bool logged(std::string_view text) {
        std::lock_guard lock(mutex);
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // The server's answer: two letters, then the Base64 of the JSON.
    static std::string encode(const json& j) { return "Qz" + AdControl::base64Encode(j.dump()); }
    static std::string confirm(const std::string& deviceId, const std::string& package, int isBT,
                               std::string sign = {}) {
        // Fixed, so that a case can work out the matching sign in advance from the same number.
        const std::int64_t ts = 1700000000123;
        // Without a given sign the answer gets a valid one, made over device, package, time and
        // isBT joined by underscores. A test passes its own sign to break just that part.
        if (sign.empty())
            sign = AdControl::signature(deviceId + "_" + package + "_" + std::to_string(ts) + "_" + std::to_string(isBT),
                                        kSuffix);
        return encode({{"result", 1},
                       {"config", {{"deviceId", deviceId}, {"packageName", package}, {"timestamp", ts}, {"isBT", isBT}, {"sign", sign}}}});
    }

    // Declared before pki, which keeps its files in this directory and is therefore destroyed
    // before it.
    adtest::TempDir dir;
    adtest::TestPki pki{dir.path(), "ads"};
    int leaves = 0;
    std::unique_ptr<adtest::TlsServer> server;
    AdControlIdentity identity{"dev-42", "com.beltworks.game", "Beltworks", true};
    AdControlState state;
    std::unique_ptr<AdControl> control;

    // Members are destroyed in reverse order, so the mutex and the records would go before control
    // and server, whose threads use them. This is why TearDown() resets those two explicitly.
    std::mutex mutex;
    std::vector<std::string> requests, contentTypes, log;
    engine::Log::Sink previousSink;
};

TEST(AdControlProtocol, SignatureIsUpperCaseMd5OfTextAndSuffix) {
    // md5("abc") is well known; the suffix is appended before hashing.
    EXPECT_EQ(AdControl::signature("abc", ""), "900150983CD24FB0D6963F7D28E17F72");
    // Text and suffix are joined with nothing between them, so "a" with "bc" hashes the same bytes
    // as "abc".
    EXPECT_EQ(AdControl::signature("a", "bc"), AdControl::signature("abc", ""));
    EXPECT_EQ(AdControl::signature("\xc3\xa9", "").size(), 32u);
}

// The time goes in as a number and comes out as a string. The sign covers device, package, app
// name and time in that order, while the JSON puts the time before the app name. Comparing dump()
// fixes the key order as well.
TEST(AdControlProtocol, RequestKeysInOrderWithStringTimestamp) {
    const AdControlIdentity id{"dev", "com.x", "App", false};
    const auto j = AdControl::buildRequest(id, 1700000000123, kSuffix);
    EXPECT_EQ(j.dump(), std::string(R"({"deviceId":"dev","packageName":"com.x","timestamp":"1700000000123","appName":"App","sign":")") +
                            AdControl::signature("dev_com.x_App_1700000000123", kSuffix) + "\"}");
}

// The alphabet is 26 lower-case and 25 upper-case letters, without Z, which makes 51. The fixed
// seed repeats the same 2000 draws in each run, enough for all 51 to turn up as the first letter.
TEST(AdControlProtocol, BodyIsTwoLettersFromTheFirst51ThenBase64) {
    std::mt19937 rng(7);
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY";
    std::set<char> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string body = AdControl::encodeBody(R"({"k":"v"})", rng);
        ASSERT_NE(letters.find(body[0]), std::string::npos);
        ASSERT_NE(letters.find(body[1]), std::string::npos);
        seen.insert(body[0]);
        ASSERT_EQ(body.substr(2), AdControl::base64Encode(R"({"k":"v"})"));
    }
    EXPECT_EQ(seen.size(), 51u);
    // Six bytes encode without padding and two bytes need one padding sign, so both endings are
    // decoded.
    EXPECT_EQ(AdControl::base64Decode(AdControl::base64Encode("hello!")), std::optional<std::string>("hello!"));
    EXPECT_EQ(AdControl::base64Decode(AdControl::base64Encode("hi")), std::optional<std::string>("hi"));
}

// The answers fail at different stages: nothing after the two letters, a lone Base64 character,
// characters outside the alphabet, and valid Base64 whose content is not JSON or not UTF-8. The
// last check shows that the two leading letters themselves do not matter.
TEST(AdControlProtocol, UndecodableAnswersYieldNothing) {
    for (const std::string& answer : std::vector<std::string>{"", "ab", "abc", "ab!!!!", "ab" + AdControl::base64Encode("not json"),
                                     "ab" + AdControl::base64Encode("\xff\xfe{}")})
        EXPECT_FALSE(AdControl::decodeAnswer(answer)) << answer;
    EXPECT_EQ(*AdControl::decodeAnswer("zz" + AdControl::base64Encode(R"({"result":1})")), json({{"result", 1}}));
}

TEST_F(AdControlTest, ConfirmedAnswerTurnsTestModeOnWithTheMarkerDirectory) {
    serve([](const json& req) { return confirm(req["deviceId"], req["packageName"], 1); });
    startFetch(true);
    waitFinished();
    EXPECT_EQ(state.isBT, 1);
    EXPECT_TRUE(state.isShowBT);
    EXPECT_EQ(state.reqBTFailTimes, 0);

    // One accepted answer ends the fetch, even though the next tick would be due after 5 ms.
    ASSERT_EQ(requestCount(), 1u);
    EXPECT_EQ(contentTypes[0], "application/x-www-form-urlencoded");
    const json sent = *AdControl::decodeAnswer(requests[0]);
    EXPECT_EQ(sent["deviceId"], "dev-42");
    EXPECT_EQ(sent["appName"], "Beltworks");
    // The time comes from the recorded request, since the test cannot know it beforehand. Reading
    // it into a string also proves the type, because a JSON number would throw here.
    const std::string ts = sent["timestamp"];
    EXPECT_EQ(sent["sign"], AdControl::signature("dev-42_com.beltworks.game_Beltworks_" + ts, kSuffix));
    // Skips the underscore, so the digits would be found even if they were logged without it.
    EXPECT_FALSE(logged(kSuffix + 1));
    EXPECT_FALSE(logged(kSerial));
}

// isBT records the server's answer alone, while isShowBT also needs the marker directory, so the
// same answer now gives 1 and false.
TEST_F(AdControlTest, ConfirmedAnswerWithoutTheMarkerDirectoryLeavesTestModeOff) {
    serve([](const json& req) { return confirm(req["deviceId"], req["packageName"], 1); });
    startFetch(false);
    waitFinished();
    EXPECT_EQ(state.isBT, 1);
    EXPECT_FALSE(state.isShowBT);
}

// A readable answer that does not match sets isBT to 0, just like a server that says off. An
// answer that cannot be read, or whose result is not 1, leaves it at -1. None of them counts as a
// failure or is retried, because only empty answers are. The case that differs in letter case
// alone is accepted.
TEST_F(AdControlTest, AnswersThatDoNotMatchAreRefused) {
    struct Case {
        const char* what;
        std::function<std::string(const json&)> answer;
        int isBT;
        bool showBT;
    };
    const std::vector<Case> cases{
        {"another device", [](const json& r) { return confirm("dev-7", r["packageName"], 1); }, 0, false},
        {"another package", [](const json& r) { return confirm(r["deviceId"], "com.other", 1); }, 0, false},
        {"wrong sign", [](const json& r) { return confirm(r["deviceId"], r["packageName"], 1, std::string(32, 'A')); }, 0, false},
        {"sign of another key",
         [](const json& r) {
             // The signed text is exactly the right one and only the suffix differs, so the
             // refusal can come from nothing but the key.
             return confirm(r["deviceId"], r["packageName"], 1,
                            AdControl::signature("dev-42_com.beltworks.game_1700000000123_1", "_ffffffffffffffffffffffffffffffff"));
         },
         0, false},
        {"case differs only",
         [](const json&) {
             // Signed over the upper-case names that the answer carries, then turned to lower
             // case, so device, package and sign all differ from the expected spelling only in
             // case.
             const auto sign = AdControl::signature("DEV-42_COM.BELTWORKS.GAME_1700000000123_1", kSuffix);
             std::string lower;
             for (char c : sign) lower += static_cast<char>(std::tolower(c));
             return confirm("DEV-42", "COM.BELTWORKS.GAME", 1, lower);
         },
         1, true},
        {"server says off", [](const json& r) { return confirm(r["deviceId"], r["packageName"], 0); }, 0, false},
        {"result not 1", [](const json&) { return encode({{"result", 0}}); }, -1, false},
        {"not JSON", [](const json&) { return std::string("Qz") + AdControl::base64Encode("{oops"); }, -1, false},
        {"not Base64", [](const json&) { return std::string("Qz%%%%"); }, -1, false},
        {"too short", [](const json&) { return std::string("Qz"); }, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // state outlives each AdControl, so a case would otherwise start with the result of the
        // one before. Starting from -1 also tells a field left alone from one set to 0.
        state.isBT = -1;
        state.reqBTFailTimes = 0;
        state.isShowBT = false;
        serve(c.answer);
        startFetch(true);
        waitFinished();
        EXPECT_EQ(state.isBT, c.isBT);
        EXPECT_EQ(state.isShowBT, c.showBT);
        EXPECT_EQ(state.reqBTFailTimes, 0);
        control.reset();
        server.reset();
    }
}

// An empty answer is tried again at a later tick and adds one to the failures. The fifth ends the
// fetch, and the request count shows that no sixth follows.
TEST_F(AdControlTest, FiveEmptyAnswersEndTheFetch) {
    serve([](const json&) { return std::string(); });
    startFetch();
    waitFinished();
    EXPECT_EQ(state.reqBTFailTimes, 5);
    EXPECT_EQ(state.isBT, -1);
    EXPECT_FALSE(state.isShowBT);
    EXPECT_EQ(requestCount(), 5u);
}

// The answer is readable and has result 1, but there is nothing to compare. That is final at the
// first request, unlike an empty answer.
TEST_F(AdControlTest, AMissingConfigEndsTheFetchAndKeepsTheFields) {
    serve([](const json&) { return encode({{"result", 1}}); });
    startFetch();
    waitFinished();
    EXPECT_EQ(state.isBT, -1);
    EXPECT_EQ(requestCount(), 1u);
    EXPECT_TRUE(logged("cannot read the answer"));
}

// Each certificate fails a different check: its issuer, its host name or its serial, which is off
// by the last digit. The connection is given up before the request is sent, so the server records
// nothing, yet each attempt counts as a failure until five are reached.
TEST_F(AdControlTest, RefusedCertificatesCountAsEmptyAnswers) {
    adtest::TestPki stranger(dir.path(), "stranger");
    struct Case {
        const char* what;
        std::string altNames;
        std::string serial;
        adtest::TestPki* issuer;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"unknown CA", "IP:127.0.0.1", kSerial, &stranger, "certificate"},
        {"wrong host name", "DNS:ads.example.invalid", kSerial, nullptr, "127.0.0.1"},
        {"wrong serial", "IP:127.0.0.1", "5A17C0DE00112233445566778899AABC", nullptr, "pinned serial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.reqBTFailTimes = 0;
        {
            // The log is cleared for each case, so that the expected reason cannot be found in
            // lines left by the case before.
            std::lock_guard lock(mutex);
            requests.clear();
            log.clear();
        }
        serve([](const json& req) { return confirm(req["deviceId"], req["packageName"], 1); }, c.altNames, c.serial, c.issuer);
        startFetch();
        waitFinished();
        EXPECT_EQ(state.reqBTFailTimes, 5);
        EXPECT_EQ(state.isBT, -1);
        EXPECT_EQ(requestCount(), 0u) << "the request reached a server that was not verified";
        EXPECT_TRUE(logged(c.reason));
        EXPECT_FALSE(logged(kSerial));
        control.reset();
        server.reset();
    }
}

TEST_F(AdControlTest, TheSerialComparesWithoutRegardToCase) {
    serve([](const json& req) { return confirm(req["deviceId"], req["packageName"], 1); }, "IP:127.0.0.1",
          "5a17c0de00112233445566778899aabb");
    startFetch();
    waitFinished();
    EXPECT_EQ(state.isBT, 1);
}

// The server needs 400 ms and the limit is 50 ms, so each attempt is cut off before its answer,
// and five of them end the fetch.
TEST_F(AdControlTest, ASlowServerTimesOutAndCountsAsEmpty) {
    serve([](const json& req) {
        std::this_thread::sleep_for(400ms);
        return confirm(req["deviceId"], req["packageName"], 1);
    });
    startFetch(true, {0ms, 5ms, 50ms});
    waitFinished();
    EXPECT_EQ(state.reqBTFailTimes, 5);
    EXPECT_EQ(state.isBT, -1);
    EXPECT_TRUE(logged("timed out"));
}

// With a period of 5 ms and an answer after 80 ms, about sixteen ticks fall due during each
// request. They must neither start another request nor count as failures, so five failures still
// mean exactly five requests, one at a time.
TEST_F(AdControlTest, TicksDueWhileARequestIsInFlightAreSkipped) {
    std::atomic<int> inFlight{0}, mostInFlight{0};
    serve([&](const json&) {
        const int now = ++inFlight;
        mostInFlight = std::max(mostInFlight.load(), now);
        std::this_thread::sleep_for(80ms); // sixteen periods
        --inFlight;
        return std::string();
    });
    startFetch(true, {0ms, 5ms, 2000ms});
    waitFinished();
    EXPECT_EQ(state.reqBTFailTimes, 5);
    EXPECT_EQ(requestCount(), 5u);
    EXPECT_EQ(mostInFlight, 1);
}

// serve() is not called, so the host is empty. The failure count goes straight to its limit of 5
// and the fetch is already finished when start() returns, so no waiting is needed.
TEST_F(AdControlTest, NoHostMeansNoRequestAndTheFetchEndsAtOnce) {
    startFetch();
    EXPECT_TRUE(control->finished());
    EXPECT_EQ(state.reqBTFailTimes, 5);
    EXPECT_EQ(state.isBT, -1);
}

// The handler holds its answer for up to 5 s and the request may take 10 s, so only stop() can end
// it within the 3 s allowed.
TEST_F(AdControlTest, StoppingEndsARequestInFlight) {
    std::atomic<bool> release{false};
    serve([&](const json&) {
        adtest::waitFor([&] { return release.load(); }, 5s);
        return std::string();
    });
    startFetch(true, {0ms, 5ms, 10000ms});
    // Waits until the server has the request, since otherwise stop() might come before anything is
    // in flight.
    ASSERT_TRUE(adtest::waitFor([this] { return requestCount() == 1; }));
    const auto before = std::chrono::steady_clock::now();
    control->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3s);
    // A request ended by stop() is not a failed one, so the count stays at 0.
    EXPECT_EQ(state.reqBTFailTimes, 0);
    // Lets the handler return now instead of holding on for the rest of its 5 s.
    release = true;
}

TEST(AdControlSettingsTest, ReadsTheFileAndRefusesMalformedSecretsWithoutShowingThem) {
    std::vector<std::string> log;
    auto previous = engine::Log::setSink([&](engine::Log::Level, std::string_view l) { log.emplace_back(l); });
    adtest::TempDir dir;
    const auto file = dir.path() / "ad-control.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before loadFile() opens it.
    std::ofstream(file) << R"({"host":"ads.example.invalid:8443","signSuffix":"_0123456789abcdef0123456789abcdef",
                               "pinnedSerial":"5A17C0DE00112233445566778899AABB","timeSource":"https://time.example.invalid/"})";
    const auto s = AdControlSettings::loadFile(file);
    EXPECT_EQ(s.controlUrl(), "https://ads.example.invalid:8443/ctrlInterface");
    EXPECT_EQ(s.timeSource, "https://time.example.invalid/");
    EXPECT_TRUE(s.fetchUsable());

    // Each round spoils one of the two values and keeps the other good, so the refusal belongs to
    // that one. The first suffix even has the right length of 33 and lacks only the underscore.
    for (const auto& [suffix, serial] : std::vector<std::pair<std::string, std::string>>{
             {"0123456789abcdef0123456789abcdef0", kSerial},  // no underscore
             {"_0123456789ABCDEF0123456789abcdef", kSerial},  // upper case
             {kSuffix, "5A17C0DE"}}) {                         // short serial
        auto bad = s;
        bad.signSuffix = suffix;
        bad.pinnedSerial = serial;
        EXPECT_FALSE(bad.fetchUsable());
        for (const auto& l : log) {
            EXPECT_EQ(l.find(suffix), std::string::npos);
            EXPECT_EQ(l.find(serial), std::string::npos);
        }
    }
    EXPECT_FALSE(AdControlSettings::parse("[1,2]"));
    // A missing file is no error: it gives settings with an empty host, with which a fetch sends
    // no request.
    EXPECT_TRUE(AdControlSettings::loadFile(dir.path() / "missing.json").host.empty());
    // The sink refers to the local log and must be replaced before that goes out of scope.
    engine::Log::setSink(previous);
}

} // namespace

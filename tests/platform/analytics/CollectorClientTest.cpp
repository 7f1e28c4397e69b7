/*
 * Runs the game's analytics client against a local TLS collector and checks what arrives, how
 * often and in what order. The fixture starts the collector, launches the client on a data
 * directory that outlives a launch, and steers the answers through atomic fields which the
 * collector's thread reads. Events get consecutive numbers, so comparing the received ids with the
 * expected list reveals loss, duplicates and reordering at once. Since delivery happens on a
 * worker, the tests wait for a condition or a log line, then pause briefly where a late extra
 * request would be the failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "engine/log/Log.h"
#include "platform/CollectorAnalyticsClient.h"
#include "tests/platform/analytics/TestCollector.h"

using namespace std::chrono_literals;
using analyticstest::TestCollector;
using analyticstest::kGameKey;
using analyticstest::kSecretKey;

namespace {

constexpr const char* kDeviceId = "00112233445566778899aabbccddeeff";

// A collector on 127.0.0.1 whose answers the test steers, and the game's
// client pointed at it with short intervals.
class CollectorClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink can be called from the client's worker as well as from the test, so the
        // captured lines are guarded by a mutex.
        previousSink_ = engine::Log::setSink([this](engine::Log::Level, std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
    }
    // The client goes first, while its collector and the log sink are still there. The previous
    // sink is restored before the lines are read, so this sink no longer adds to them and no lock
    // is taken.
    void TearDown() override {
        client.reset();
        if (collector) EXPECT_EQ(collector->problems(), std::vector<std::string>{});
        collector.reset();
        engine::Log::setSink(previousSink_);
        for (const auto& line : log_) {
            EXPECT_EQ(line.find(kGameKey), std::string::npos) << line;
            EXPECT_EQ(line.find(kSecretKey), std::string::npos) << line;
        }
    }

    // Answers as the fields below say, read afresh for each request.
    void serve(const adtest::TestPki::Leaf& leaf, int port = 0) {
        collector = std::make_unique<TestCollector>(leaf, kGameKey, kSecretKey, port);
        collector->start([this](const std::string& route, const nlohmann::json&) {
            if (route == "init")
                return initStatus == 200 ? TestCollector::openSession(enabled) : TestCollector::Answer{initStatus, "{}"};
            // Only events requests use up failures; init is governed by initStatus. The collector
            // handles one connection at a time, so no other request can slip in between the test
            // and the decrement.
            if (failures > 0) {
                --failures;
                return TestCollector::Answer{failureStatus, "{}"};
            }
            return TestCollector::Answer{};
        });
    }
    // The counter gives each certificate a new name, so a test can start several collectors with
    // one TestPki.
    void serve() { serve(pki.issue("collector" + std::to_string(++leaves), "0A", "IP:127.0.0.1")); }

    // A fresh launch on the same data directory.
    void launch() {
        // A client that is still running quits before its successor opens the same data directory.
        // Without a collector the new client is aimed at the port field, where a test can later
        // bring one up.
        if (client) client->applicationQuit();
        AnalyticsSettings where;
        where.host = collector ? collector->host() : "127.0.0.1:" + std::to_string(port);
        where.extraCaFile = pki.caFile().string();
        client = std::make_unique<CollectorAnalyticsClient>(dir.path() / "data", where, kDeviceId,
                                                            JsonlAnalyticsClient::Now{}, timing);
        // Set before initialize() so that the first user event already carries the dimension.
        client->setCustomDimension01("newPlayer");
        client->initialize(kGameKey, kSecretKey);
        ASSERT_NE(client->worker(), nullptr);
    }
    void send(int count, const std::string& name = "Test_Event") {
        // The number goes on counting across calls and launches, so ids stay unique within a test.
        // sentNames() rebuilds the same list, but only for the default name.
        for (int i = 0; i < count; ++i) client->addDesignEvent(name + ":" + std::to_string(sent++));
    }
    std::vector<std::string> sentNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < sent; ++i) names.push_back("Test_Event:" + std::to_string(i));
        return names;
    }
    bool delivered(std::size_t count) {
        // At least this many, so extra deliveries do not fail here; the comparison of ids that
        // follows catches them.
        return adtest::waitFor([&] { return collector->designIds().size() >= count; });
    }
    // Opens the client's queue file a second time and counts what is stored, including events that
    // wait for a retry.
    std::size_t queued() { return AnalyticsQueue(client->queueFile()).size(); }
    std::size_t logCount(std::string_view text) {
        std::lock_guard lock(logMutex_);
        return static_cast<std::size_t>(
            std::count_if(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // Waits for one more line with `text` than there was when the test last looked.
    bool waitLogged(std::string_view text) {
        // The count from the last look is the baseline, so a line logged between two calls still
        // counts as new. A text not asked about before starts at 0.
        const std::size_t before = seen_[std::string(text)];
        const bool more = adtest::waitFor([&] { return logCount(text) > before; });
        seen_[std::string(text)] = logCount(text);
        return more;
    }
    // Time for the worker to do something it should not.
    static void settle() { std::this_thread::sleep_for(300ms); }

    // Must be declared before pki, which is built from its path; members are initialised in order
    // of declaration.
    adtest::TempDir dir;
    adtest::TestPki pki{dir.path(), "collector"};
    int leaves = 0;
    int port = 0;
    // A request the test collector holds must outlast whatever the test does
    // meanwhile on a busy machine: a timed-out request is sent twice.
    CollectorTiming timing{100ms, 50ms, 400ms, 60000ms, 3000ms, 100};
    std::unique_ptr<TestCollector> collector;
    std::unique_ptr<CollectorAnalyticsClient> client;
    int sent = 0;

    // Written by the test while the collector's thread reads them, hence atomic. A change takes
    // effect from the next request.
    std::atomic<int> initStatus{200};
    std::atomic<bool> enabled{true};
    std::atomic<int> failures{0};
    std::atomic<int> failureStatus{503};

private:
    std::mutex logMutex_;
    std::vector<std::string> log_;
    std::map<std::string, std::size_t> seen_;
    engine::Log::Sink previousSink_;
};

TEST_F(CollectorClientTest, EventsGoOutInSignedBatchesInOrder) {
    serve();
    // Held before the launch, so that even the first request finds no answer until the game has
    // made its calls.
    collector->hold(true);
    launch();
    // The collector sits on the first request: the game's calls must not wait for it.
    send(250);
    // Pausing adds the session_end event that is expected last.
    client->applicationPaused(true);
    client->applicationPaused(false);
    collector->hold(false);
    ASSERT_TRUE(delivered(250));
    EXPECT_EQ(collector->designIds(), sentNames());
    EXPECT_LE(collector->largestBatch(), 100u);
    // More than 200 events in batches of at most 100 need at least three requests.
    EXPECT_GE(collector->batches(), 3);

    const auto events = collector->events();
    EXPECT_EQ(events.front()["category"], "user");
    EXPECT_EQ(events.front()["user_id"], kDeviceId);
    EXPECT_EQ(events.front()["custom_01"], "newPlayer");
    EXPECT_EQ(events.front()["session_num"], 1);
    // One user event, 250 design events and one session_end. The last may arrive in a later batch
    // than the final design event, so it is waited for.
    ASSERT_TRUE(adtest::waitFor([&] { return collector->events().size() == 252; }));
    EXPECT_EQ(collector->events().back()["category"], "session_end");
    EXPECT_EQ(client->worker()->serverOffsetSeconds(), TestCollector::kServerAhead);
    EXPECT_TRUE(adtest::waitFor([&] { return queued() == 0; }));
    EXPECT_EQ(collector->requests("init"), 1);
}

TEST_F(CollectorClientTest, OfflineEventsWaitAndGoOutOnceTheCollectorIsBack) {
    // A port nothing listens on: the collector is down.
    port = TestCollector(pki.issue("gone", "0B", "IP:127.0.0.1"), kGameKey, kSecretKey).port();
    launch();
    send(5);
    ASSERT_TRUE(waitLogged("the collector is out of reach"));
    EXPECT_EQ(queued(), 6u) << "the user event and five design events";
    serve(pki.issue("back", "0C", "IP:127.0.0.1"), port);
    send(3);
    ASSERT_TRUE(delivered(8));
    // Leaves time for a second copy of a batch to arrive, which the comparison below would show.
    settle();
    EXPECT_EQ(collector->designIds(), sentNames());
}

TEST_F(CollectorClientTest, EventsOfALaunchThatEndedUnsentGoOutOnceNextLaunch) {
    // The temporary collector takes a free port and gives it up at the end of the statement. The
    // number stays known, so a real collector can be started there later.
    port = TestCollector(pki.issue("gone", "0B", "IP:127.0.0.1"), kGameKey, kSecretKey).port();
    launch();
    send(4);
    client->applicationQuit();
    client.reset();

    serve(pki.issue("back", "0C", "IP:127.0.0.1"), port);
    launch();
    send(2);
    ASSERT_TRUE(delivered(6));
    client->applicationQuit();
    EXPECT_EQ(collector->designIds(), sentNames());
    std::vector<int> sessions;
    // Both launches must deliver their user event, the first one's from the queue it left behind.
    for (const auto& e : collector->events())
        if (e["category"] == "user") sessions.push_back(e["session_num"]);
    EXPECT_EQ(sessions, (std::vector<int>{1, 2}));
    EXPECT_EQ(queued(), 0u);
}

TEST_F(CollectorClientTest, RefusedKeysStopSendingUntilTheNextLaunch) {
    struct Case {
        const char* name;
        int initStatus;
        int eventsStatus;
    };
    for (const Case& c : {Case{"init 401", 401, 0}, Case{"events 403", 200, 403}}) {
        SCOPED_TRACE(c.name);
        initStatus = c.initStatus;
        // For the events case 1000 failures are more than the test can use up, so the refusal
        // lasts. In the init case the count is 0 and failureStatus is not used.
        failures = c.eventsStatus ? 1000 : 0;
        failureStatus = c.eventsStatus;
        serve();
        launch();
        send(3);
        // The captured log is kept between the two cases. waitLogged() remembers the first case's
        // line, so the second case has to log its own.
        ASSERT_TRUE(waitLogged("nothing more is sent until the next launch"));
        const int init = collector->requests("init");
        const int events = collector->requests("events");
        send(2);
        // New events and a pause are both occasions to send; neither may lead to another request.
        client->applicationPaused(true);
        settle();
        EXPECT_EQ(collector->requests("init"), init);
        EXPECT_EQ(collector->requests("events"), events);
        EXPECT_TRUE(collector->designIds().empty());

        initStatus = 200;
        failures = 0;
        // The same collector now accepts. The new client must deliver the three events from before
        // the refusal and the two from after it.
        launch();
        ASSERT_TRUE(delivered(static_cast<std::size_t>(sent)));
        EXPECT_EQ(collector->designIds(), sentNames());
        client.reset();
        collector.reset();
        // Empties the queue and restarts the numbering, so the second case begins like a first
        // launch.
        std::filesystem::remove_all(dir.path() / "data");
        sent = 0;
    }
}

TEST_F(CollectorClientTest, ServerErrorsBackOffDoublingThenTheBatchGoesOnce) {
    // The first three events requests get a 503 and the fourth is accepted.
    failures = 3;
    serve();
    launch();
    send(5);
    ASSERT_TRUE(delivered(5));
    settle();
    EXPECT_EQ(collector->designIds(), sentNames());
    const auto times = collector->requestTimes("events");
    ASSERT_GE(times.size(), 4u);
    // The three gaps must be at least 1, 2 and 4 times firstBackoff. Only lower bounds are
    // checked, as a busy machine may stretch a gap.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_GE(times[i] - times[i - 1], timing.firstBackoff * (1 << (i - 1))) << "retry " << i;
}

TEST_F(CollectorClientTest, ADisabledGameSendsNothingThisSession) {
    enabled = false;
    serve();
    launch();
    send(3);
    ASSERT_TRUE(waitLogged("disabled"));
    client->applicationPaused(true);
    settle();
    EXPECT_EQ(collector->requests("events"), 0);
    EXPECT_EQ(queued(), 5u) << "user, three design events, session end: kept for a later session";
}

TEST_F(CollectorClientTest, ABatchTheCollectorRejectsIsDroppedWithALogLine) {
    failures = 1;
    failureStatus = 400;
    serve();
    // Holding the first request lets the user event and three design events gather in the queue,
    // which makes the rejected batch exactly four.
    collector->hold(true);
    launch();
    send(3);
    collector->hold(false);
    ASSERT_TRUE(waitLogged("the collector rejected 4 events (HTTP 400); dropped"));
    send(2);
    client->applicationPaused(true);
    ASSERT_TRUE(delivered(2));
    settle();
    // Numbers 0 to 2 went with the rejected batch. The later two arriving shows that a 400 costs
    // one batch and does not stop sending.
    EXPECT_EQ(collector->designIds(), (std::vector<std::string>{"Test_Event:3", "Test_Event:4"}));
    EXPECT_EQ(queued(), 0u);
}

TEST_F(CollectorClientTest, ACollectorWhoseCertificateCannotBeVerifiedReceivesNothing) {
    adtest::TestPki stranger(dir.path(), "stranger");
    struct Case {
        const char* name;
        adtest::TestPki* issuer;
        const char* altNames;
    };
    // The first certificate names the right address but comes from a CA the client was not given.
    // The second comes from the trusted CA but names another host.
    for (const Case& c : {Case{"unknown CA", &stranger, "IP:127.0.0.1"}, Case{"other host", &pki, "DNS:collector.example"}}) {
        SCOPED_TRACE(c.name);
        serve(c.issuer->issue(std::string("bad") + std::to_string(++leaves), "0D", c.altNames));
        launch();
        send(3);
        // Connections are counted before the TLS handshake, so refused ones show up here although
        // no request follows.
        ASSERT_TRUE(adtest::waitFor([&] { return collector->connections() >= 2; })) << "a first try and a retry";
        EXPECT_EQ(collector->requests("init") + collector->requests("events"), 0);
        EXPECT_EQ(queued(), 4u);
        client.reset();
        collector.reset();
        std::filesystem::remove_all(dir.path() / "data");
    }
}

} // namespace

/*
 * Checks the ad supervisor from both sides with a recording SDK, recorded analytics and a captured
 * log. Outgoing calls are compared as text in sdk.calls; incoming messages are either handed
 * straight to receivedAdMsg or sent as JSON text through AndroidSDKMsgHandler. SetUp installs the
 * fakes and then builds a runtime, after which a test creates its supervisor with launch().
 * restart() replaces the runtime but keeps the data directory, so preferences carry over. The last
 * test fetches test mode over real HTTPS from a local server.
 */
#include <gtest/gtest.h>

#include "tests/platform/RecordingSdk.h"

#include <ctime>

#include "AdTestSupport.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "engine/time/WallClock.h"
#include "platform/AndroidSDKMsgHandler.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/AnalyticsClient.h"
#include "platform/NativeSdk.h"
#include "platform/SdkMessageQueue.h"

using nlohmann::json;

namespace {


// Reports itself initialized from the start, so events are not held back on its account. It keeps
// just the latest dimension but every event in order, and it outlives restart() because the
// fixture owns it.
class FakeAnalytics : public AnalyticsClient {
public:
    void initialize(const std::string&, const std::string&) override {}
    bool initialized() const override { return true; }
    void setCustomDimension01(const std::string& v) override { dimension = v; }
    void addDesignEvent(const std::string& e) override { events.push_back(e); }
    std::string dimension;
    std::vector<std::string> events;
};

// Gives the local calendar day in the form used by the birthDay and CurrentDay preferences, such
// as "20240101". Local time matters here, as UTC could name a different day.
std::string localDay(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
    return buf;
}

// A headless runtime on a fresh data directory, the fake SDK behind the
// accessor and the analytics calls recorded.
class SDKSupervisorTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeSdk::install(fake);
        AnalyticsClient::install(analytics);
        previousSink = engine::Log::setSink([this](engine::Log::Level level, std::string_view line) {
            // Each entry begins with the level name, so a test can search for level and text
            // together, as in "debug ShowAdScene Reset".
            log.push_back(std::string(engine::Log::levelName(level)) + " " + std::string(line));
        });
        // ShowAdScene is expected to log at debug level, which the Info level restored in TearDown
        // would filter out.
        engine::Log::setMinLevel(engine::Log::Level::Debug);
        restart();
    }
    void TearDown() override {
        rt.reset();
        engine::Log::setMinLevel(engine::Log::Level::Info);
        // The sink captures this fixture, so it must be replaced before the fixture dies, but
        // after the runtime is gone so that shutdown messages still have a place to go.
        engine::Log::setSink(previousSink);
        NativeSdk::install(nullptr);
        AnalyticsClient::install(nullptr);
    }

    // A new run of the game on the same data directory.
    void restart() {
        // The old runtime is destroyed explicitly, since plain assignment would construct the new
        // one while the old one still existed on the same directory.
        rt.reset();
        engine::RuntimeOptions options;
        options.dataDir = dir.path();
        rt = std::make_unique<engine::Runtime>(options);
    }
    // The supervisor as the loading screen creates it; the fetch has no server.
    SDKSupervisorDemo& launch() {
        // The node owns the component, so the returned reference must not be used after restart()
        // or the end of the runtime.
        return *engine::Node::create("SDKSupervisor")->addComponent<SDKSupervisorDemo>(AdControlSettings{});
    }
    std::function<void()> counter(int& n) {
        // Holds a reference to the caller's variable, which must therefore outlive any message
        // that could still run the callback.
        return [&n] { ++n; };
    }
    bool logged(std::string_view text) const {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    engine::Prefs& prefs() { return rt->prefs(); }

    adtest::TempDir dir;
    std::shared_ptr<RecordingSdk> fake = std::make_shared<RecordingSdk>();
    // This and the two analytics references below are bound during construction, so they must stay
    // declared after the shared pointers they look into.
    RecordingSdk& sdk = *fake;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::string& dimension = analytics->dimension;
    std::vector<std::string>& events = analytics->events;
    std::vector<std::string> log;
    engine::Log::Sink previousSink;
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(SDKSupervisorTest, SetUpDeploysTheHandlerAndSurvivesSceneSwitches) {
    auto& s = launch();
    EXPECT_EQ(SDKSupervisorDemo::_ins, &s);
    EXPECT_TRUE(SDKSupervisor::isInitSDK);
    EXPECT_EQ(SDKSupervisor::sdkLogic, fake.get());
    auto* handler = s.node().getComponent<AndroidSDKMsgHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->registeredCount(), 1u);
    // Being in the persistent scene is what lets the node outlive a scene switch.
    EXPECT_EQ(s.node().scene(), &rt->scenes().persistentScene());
    EXPECT_FALSE(s.HasVideoADS());
    EXPECT_FALSE(s.ADSPlaying());
    // No server configured: the fetch ends at once, test mode off.
    EXPECT_FALSE(s.IsShowBT());
    EXPECT_EQ(s.adControlState().reqBTFailTimes, 5);
}

TEST_F(SDKSupervisorTest, FirstLaunchDateAndPlayerDimension) {
    const std::string today = localDay(rt->clock().nowSeconds());
    launch();
    EXPECT_EQ(prefs().getString("birthDay"), today);
    EXPECT_EQ(dimension, "newPlayer");

    restart();
    // Overwrites the day stored by the first launch with one in the past. The second launch must
    // keep it and classify the player from it.
    rt->prefs().setString("birthDay", "20200101");
    launch();
    EXPECT_EQ(prefs().getString("birthDay"), "20200101");
    EXPECT_EQ(dimension, "oldPlayer");
}

TEST_F(SDKSupervisorTest, DayCounterRunsOnlyMoreThanADayAfterTheFirstLaunchMidnight) {
    // Seconds after the local midnight of 2024-01-01, and the days the hook hears.
    struct Case {
        double secondsAfter;
        std::optional<int> days;
    };
    // The boundary lies beyond one full day: 86400.2 seconds yields no call while 86401.2 yields
    // 1. The last case, 604805.2 seconds, is seven days and a little, so the hook hears 7.
    for (const Case c : {Case{3600.2, std::nullopt}, Case{86400.2, std::nullopt}, Case{86401.2, 1},
                         Case{7 * 86400 + 5.2, 7}}) {
        SCOPED_TRACE(c.secondsAfter);
        std::tm midnight{};
        // tm_year counts from 1900 and tm_mon from zero, so 124 and 0 mean January 2024.
        midnight.tm_year = 124;
        midnight.tm_mon = 0;
        midnight.tm_mday = 1;
        // A negative value lets mktime work out whether daylight saving applies.
        midnight.tm_isdst = -1;
        const double target = static_cast<double>(std::mktime(&midnight)) + c.secondsAfter;
        rt->clock().reset();
        // The clock moves by the difference between the target and now, which is negative for a
        // target in the past. The reset before it keeps the previous case's shift from adding up.
        rt->clock().advanceSeconds(target - static_cast<double>(rt->clock().nowMillis()) / 1000.0);
        prefs().setString("birthDay", "20240101");
        // A day left over from the previous case could make the counter look as if it had already
        // run.
        prefs().deleteKey("CurrentDay");

        auto* node = engine::Node::create("Sup");
        // The inactive node holds back the component's setup, leaving time to install the hook.
        // Activating the node below then runs the setup, and with it the day counter.
        node->setActive(false);
        auto* s = node->addComponent<SDKSupervisor>(AdControlSettings{});
        std::optional<int> heard;
        s->CaculateDayAction([&](int days) { heard = days; });
        node->setActive(true);
        EXPECT_EQ(heard, c.days);
        EXPECT_EQ(prefs().hasKey("CurrentDay"), c.days.has_value());
        if (c.days) {
            EXPECT_EQ(prefs().getString("CurrentDay"), localDay(rt->clock().nowSeconds()));
            // The same day again: the counter does not run twice.
            heard.reset();
            s->caculatePlayer7Day();
            EXPECT_FALSE(heard);
        }
        node->destroy();
        rt->frames(1);
    }
}

// Kinds 0 and 1 run their callback at once and never reach the SDK, while kind 2 is passed on and
// waits for a message.
TEST_F(SDKSupervisorTest, ShowADSByKind) {
    auto& s = launch();
    int done = 0;
    s.ShowADS(1, 1, counter(done));
    EXPECT_EQ(done, 1);
    s.ShowADS(0, 3, counter(done));
    EXPECT_EQ(done, 2);
    // A request without a callback is allowed too, and leaves the count at 2.
    s.ShowADS(1, 0);
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_FALSE(s.ADSPlaying());

    s.receivedAdMsg({{"msgType", 0}, {"adType", 2}, {"hasAd", 1}});
    ASSERT_TRUE(s.HasVideoADS());
    s.ShowADS(2, 1000, counter(done));
    EXPECT_EQ(sdk.calls, std::vector<std::string>{R"(cc {"adType":2,"adPlace":1000})"});
    EXPECT_TRUE(s.ADSPlaying());
    // Showing the video uses up its readiness, so another has to be announced before HasVideoADS()
    // is true again.
    EXPECT_FALSE(s.HasVideoADS());
    EXPECT_EQ(s.AdPlace(), 1000);
    EXPECT_EQ(done, 2);
}

// The node stays inactive, so setup never runs and the kind 2 request is dropped without setting
// the playing flag. The final count of 1 comes from the kind 1 request alone.
TEST_F(SDKSupervisorTest, RewardedVideoBeforeSetUpDoesNothing) {
    auto* node = engine::Node::create("Sup");
    node->setActive(false);
    auto* s = node->addComponent<SDKSupervisorDemo>(AdControlSettings{});
    int done = 0;
    s->ShowADS(2, 0, counter(done));
    EXPECT_FALSE(s->ADSPlaying());
    EXPECT_TRUE(sdk.calls.empty());
    s->ShowADS(1, 0, counter(done)); // other kinds still complete at once
    EXPECT_EQ(done, 1);
}

TEST_F(SDKSupervisorTest, AdMessages) {
    // Each row: a message sent after a rewarded-video request with a counting
    // callback, and the state afterwards.
    struct Row {
        std::string message;
        int callbacks;
        bool playing;
        bool video, screen, banner;
    };
    // By msgType: 0 sets availability for adType 2, 1 or 0, where even a hasAd of 5 counts as
    // available; 1 with reward 1 runs the callback and ends playing; 2 with adPlayStatus 0 ends
    // playing, and for adType 1 also runs the callback. The other rows (unknown types, a missing
    // or zero reward, a quoted msgType, cut-off JSON, another function key) must leave the request
    // playing and the callback unused.
    const std::vector<Row> rows{
        {R"({"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":1})", 0, true, true, false, false},
        {R"({"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":0})", 0, true, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":5})", 0, true, false, true, false},
        {R"({"function":"receivedAdMsg","msgType":0,"adType":0,"hasAd":1})", 0, true, false, false, true},
        {R"({"function":"receivedAdMsg","msgType":0,"adType":7,"hasAd":1})", 0, true, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})", 1, false, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":0})", 0, true, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":2,"adType":2,"adPlayStatus":0})", 0, false, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":2,"adType":1,"adPlayStatus":0})", 1, false, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":2,"adType":2,"adPlayStatus":1})", 0, true, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":9,"adType":2,"reward":1})", 0, true, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":1,"adType":2})", 0, true, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":"1","adType":2,"reward":1})", 0, true, false, false, false},
        {R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1)", 0, true, false, false, false},
        {R"({"function":"otherKey","msgType":1,"adType":2,"reward":1})", 0, true, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        // A fresh runtime and supervisor for each row keep the flags set by one message from
        // showing up in the next.
        restart();
        auto& s = launch();
        int done = 0;
        // No video has been announced at this point, yet the request is accepted and sets the
        // playing flag.
        s.ShowADS(2, 0, counter(done));
        // Sending text through the handler covers parsing and lookup by function key as well as
        // the supervisor's reaction.
        s.node().getComponent<AndroidSDKMsgHandler>()->ReceiveMessage(row.message);
        EXPECT_EQ(done, row.callbacks);
        EXPECT_EQ(s.ADSPlaying(), row.playing);
        EXPECT_EQ(s.HasVideoADS(), row.video);
        EXPECT_EQ(s.HasScreenADS(), row.screen);
        EXPECT_EQ(s.HasBanner(), row.banner);
    }
}

// The callback stays stored after it has run, so one request followed by two reward messages
// counts 2. Only a new request puts another callback in its place.
TEST_F(SDKSupervisorTest, ASecondRewardMessageRunsTheSameCallbackAgain) {
    auto& s = launch();
    int first = 0, second = 0;
    s.ShowADS(2, 0, counter(first));
    s.receivedAdMsg({{"msgType", 1}, {"adType", 2}, {"reward", 1}});
    s.receivedAdMsg({{"msgType", 1}, {"adType", 2}, {"reward", 1}});
    EXPECT_EQ(first, 2);
    // The next request replaces the callback.
    s.ShowADS(2, 0, counter(second));
    s.receivedAdMsg({{"msgType", 1}, {"adType", 2}, {"reward", 1}});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(SDKSupervisorTest, WithoutAnSdkAVideoRequestStaysPlayingAndCallsAreSkipped) {
    // The SDK has to be removed before launch(), because the supervisor picks up its pointer
    // during setup.
    NativeSdk::install(nullptr);
    auto& s = launch();
    EXPECT_EQ(SDKSupervisor::sdkLogic, nullptr);
    int done = 0;
    s.ShowADS(2, 0, counter(done));
    // Unlike a request made before setup, this one is accepted; with no SDK to send a closing
    // message, it stays playing.
    EXPECT_TRUE(s.ADSPlaying());
    EXPECT_EQ(done, 0);
    s.onApplicationPause(true);
    SDKSupervisor::NewDesignEvent("Reset1_Ads");
    // Analytics does not depend on the SDK, so the design event is still recorded.
    EXPECT_EQ(events, std::vector<std::string>{"Reset1_Ads"});
    EXPECT_EQ(s.GetDeviceId(), rt->device().deviceId());
}

TEST_F(SDKSupervisorTest, ReportsAndDeviceCallsReachTheSdk) {
    auto& s = launch();
    s.ShowAdScene("Reset");
    s.ShowConsent();
    s.onApplicationPause(true);
    s.onApplicationPause(false);
    s.onApplicationFocus(false);
    s.onApplicationFocus(true);
    // The list is compared as exact text, with the scene name unquoted in the payload. The four
    // pause and focus calls together add only two entries, ii and jj.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{R"(cf {"name":Reset})", "showConsent", "ii", "jj"}));
    EXPECT_TRUE(logged("debug ShowAdScene Reset"));
    EXPECT_EQ(s.GetDeviceId(), "sdk-device");
}

TEST_F(SDKSupervisorTest, DeviceIdFallsBackToThePlatformIdentifier) {
    // An empty identifier from the SDK counts as none, so the device's own one is used.
    sdk.deviceId.clear();
    auto& s = launch();
    EXPECT_EQ(s.GetDeviceId(), rt->device().deviceId());
    EXPECT_FALSE(s.GetDeviceId().empty());
}

TEST_F(SDKSupervisorTest, DesignEventsWaitForSetUpAndTestModeIsMarked) {
    // An event sent before setup is dropped, not queued: the final list does not contain it.
    SDKSupervisor::GADesignEvent_NoKey("Early_Click");
    EXPECT_TRUE(events.empty());
    launch();
    SDKSupervisor::GADesignEvent_NoKey("ButtonSpeed3_Click");
    EXPECT_FALSE(logged("error"));
    sdk.testMode = true;
    SDKSupervisor::GADesignEvent_NoKey("Reset2_Ads");
    EXPECT_EQ(events, (std::vector<std::string>{"ButtonSpeed3_Click", "Reset2_Ads"}));
    // In test mode the event is still sent, and additionally logged at error level with its name.
    // The earlier check proves that no error line existed before.
    EXPECT_TRUE(logged("error"));
    EXPECT_TRUE(logged("Reset2_Ads"));
}

TEST_F(SDKSupervisorTest, HandlerRefusesDuplicateAndEmptyRegistrationsAndLogsStrangers) {
    auto& s = launch();
    auto* handler = s.node().getComponent<AndroidSDKMsgHandler>();
    int other = 0;
    // The first registration under a key wins. The second one is logged and the null function is
    // not stored, so the count stays at 1 and the message below still reaches the supervisor.
    handler->DeployReceiveFunc("receivedAdMsg", [&](const json&) { ++other; });
    handler->DeployReceiveFunc("empty", nullptr);
    EXPECT_EQ(handler->registeredCount(), 1u);
    EXPECT_TRUE(logged("receivedAdMsg is registered already"));
    handler->ReceiveMessage(R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})");
    EXPECT_EQ(other, 0);

    handler->ReceiveMessage(R"({"function":"nobody","x":1})");
    EXPECT_TRUE(logged(R"({"function":"nobody","x":1})"));
    // The log gives the unmatched key and the number of registered ones, in addition to the raw
    // message.
    EXPECT_TRUE(logged(R"(key "nobody", 1 keys registered)"));
    handler->ReceiveMessage("not json at all");
    EXPECT_TRUE(logged("not json at all"));

    // DeployFunc registers the callback and makes the SDK call in one step. The SDK's reply
    // carries the same name as its function key, which is how it finds the callback.
    handler->DeployFunc("showConsent", [&](const json&) { ++other; }, "");
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"showConsent"});
    handler->ReceiveMessage(R"({"function":"showConsent"})");
    EXPECT_EQ(other, 1);
    handler->InvokeSDKFunc("zz", "");
    EXPECT_TRUE(logged("the SDK has no call zz"));
}

// The whole road: the supervisor's identity and marker directory reach the
// ad-control server, whose confirmation turns test mode on.
TEST_F(SDKSupervisorTest, TestModeComesFromTheAdControlServer) {
    // The marker directory must exist before the supervisor is created, since hasBTDir is expected
    // to be set right after addComponent returns.
    std::filesystem::create_directories(rt->device().externalStorageDir() / "zk_bt");
    adtest::TestPki pki(dir.path(), "sup");
    // The serial goes into both the certificate and the settings, and the suffix is used both by
    // the server to sign and by the client's settings. Changing either on one side only would
    // break the match.
    const std::string serial = "0A0B0C0D0E0F00112233445566778899";
    const std::string suffix = "_ffffffffffffffffffffffffffffff00";
    adtest::TlsServer server(pki.issue("ads", serial, "IP:127.0.0.1"));
    // Atomic because the request handler sets it on a server thread while the test reads it on its
    // own.
    std::atomic<bool> sawIdentity{false};
    server.http().Post("/ctrlInterface", [&](const httplib::Request& req, httplib::Response& res) {
        const json r = *AdControl::decodeAnswer(req.body);
        sawIdentity = r["deviceId"] == "sdk-device" && r["packageName"] == rt->device().appId() &&
                      r["appName"] == rt->device().productName();
        const std::string d = r["deviceId"], p = r["packageName"];
        // The signed text joins the identifiers, timestamp and isBT with underscores, as in
        // "sdk-device_" plus the package name plus "_5_1". The 5 and 1 must equal the values in
        // the config beside it.
        const json answer{{"result", 1},
                          {"config", {{"deviceId", d}, {"packageName", p}, {"timestamp", 5}, {"isBT", 1},
                                      {"sign", AdControl::signature(d + "_" + p + "_5_1", suffix)}}}};
        // The body is two leading characters followed by the Base64 of the JSON.
        res.set_content("ab" + AdControl::base64Encode(answer.dump()), "text/plain");
    });
    server.start();

    AdControlSettings settings{server.host(), suffix, serial, pki.caFile().string(), ""};
    auto* s = engine::Node::create("SDKSupervisor")
                  ->addComponent<SDKSupervisorDemo>(settings, AdControlTiming{std::chrono::milliseconds(0),
                                                                              std::chrono::milliseconds(5),
                                                                              std::chrono::milliseconds(2000)});
    EXPECT_TRUE(s->hasBTDir);
    // The fetch runs in real time while its progress is taken up on frames, so each poll advances
    // one frame.
    ASSERT_TRUE(adtest::waitFor([&] {
        rt->frames(1);
        return s->adControl()->finished();
    }));
    EXPECT_TRUE(sawIdentity);
    EXPECT_TRUE(s->IsShowBT());
}

} // namespace

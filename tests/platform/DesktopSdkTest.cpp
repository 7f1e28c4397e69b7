/*
 * Exercises the simulated ad SDK from its bare state machine up to the booted desktop platform.
 * Requests go in as JSON through cc(), time passes through onFrame(), and answers wait in a
 * message queue until something delivers them. The fixture tests use a private queue and deliver
 * by hand; the later ones use the shared main queue, where a pump in the frame loop delivers. The
 * installed SDK, the analytics client and the main queue are process-wide, so tests that touch
 * them clean up at their end.
 */
#include <gtest/gtest.h>

#include "tests/engine/storage/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "platform/AdMessage.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkCommands.h"
#include "platform/SdkMessagePump.h"
#include "platform/SdkMessageQueue.h"

// Messages read as the SDK's text in failure output.
inline void PrintTo(const AdMessage& m, std::ostream* os) { *os << m.toJson(); }

namespace {

// Returns a unique path with leftovers removed; the directory itself is not created here.
std::filesystem::path freshDir(const std::string& name) {
    const auto dir = testsupport::uniqueTempPath(name);
    std::filesystem::remove_all(dir);
    return dir;
}

// A desktop SDK on its own queue, and what it has sent so far.
class DesktopSdkTest : public ::testing::Test {
protected:
    // A second call destroys the earlier SDK and makes its reference invalid, while the queue and
    // anything undelivered in it stay.
    DesktopSdk& make(DesktopSdkSettings settings = {}) {
        sdk_ = std::make_unique<DesktopSdk>(std::move(settings), &queue_);
        return *sdk_;
    }
    // The messages posted since the last call, in order.
    std::vector<AdMessage> sent() {
        std::vector<AdMessage> out;
        // The receiver refers to the local vector, so it is good only during this call; each call
        // sets a new one before delivering. ASSERT_TRUE in the lambda leaves only the lambda, so a
        // bad message is reported and skipped.
        queue_.setReceiver("SDKSupervisor", "ReceiveMessage", [&](const std::string& text) {
            const auto m = AdMessage::parse(text);
            ASSERT_TRUE(m) << text;
            out.push_back(*m);
        });
        queue_.deliver();
        return out;
    }
    void seconds(double total, double step = 1.0 / 60) {
        // The small tolerance keeps rounding errors in the summed steps from adding a frame: 0.1 s
        // is 6 frames of 1/60 s, not 7.
        for (double t = 0; t < total - 1e-9; t += step) sdk_->onFrame(step);
    }

    SdkMessageQueue queue_;
    std::unique_ptr<DesktopSdk> sdk_;
};

using Messages = std::vector<AdMessage>;
// These are the expected messages for ad type 2, the one type the SDK plays. Comparing whole lists
// checks order and absence as well as content.
const AdMessage kReady = AdMessage::hasAd(2, true);
const AdMessage kGone = AdMessage::hasAd(2, false);
const AdMessage kReward = AdMessage::reward(2, true);
const AdMessage kDone = AdMessage::finished(2);

TEST_F(DesktopSdkTest, VideoBecomesReadyAfterTheDelayAndAgainAfterEachVideo) {
    DesktopSdk& sdk = make();
    // The checks at 1.95 s and 2.05 s bracket the default delay of 2 s without depending on the
    // exact frame.
    seconds(1.95);
    EXPECT_EQ(sent(), Messages{});
    seconds(0.1);
    EXPECT_EQ(sent(), Messages{kReady});

    sdk.cc(AdRequest{2, 4}.toJson()); // default play time 0: over at once
    EXPECT_EQ(sent(), (Messages{kReward, kDone}));
    EXPECT_FALSE(sdk.videoReady());
    // The wait starts afresh when a video ends, so the same two checks hold a second time.
    seconds(1.95);
    EXPECT_EQ(sent(), Messages{});
    seconds(0.1);
    EXPECT_EQ(sent(), Messages{kReady});
}

TEST_F(DesktopSdkTest, VideoPlaysForThePlayTimeThenRewards) {
    DesktopSdkSettings settings;
    settings.playSeconds = 3;
    settings.readyDelay = 0.0;
    DesktopSdk& sdk = make(settings);
    // No frame has run yet: with a delay of zero the ready message is posted during construction.
    EXPECT_EQ(sent(), Messages{kReady});
    sdk.cc(R"({"adType":2,"adPlace":9})");
    EXPECT_TRUE(sdk.playing());
    EXPECT_EQ(sdk.playingPlace(), 9);
    // 2.9 s and then 3.1 s bracket the play time of 3 s.
    seconds(2.9);
    EXPECT_EQ(sent(), Messages{});
    seconds(0.2);
    // With no delay the next video is ready as soon as this one ends.
    EXPECT_EQ(sent(), (Messages{kReward, kDone, kReady}));
    EXPECT_FALSE(sdk.playing());
}

TEST_F(DesktopSdkTest, ClosingEarlyEndsWithoutReward) {
    DesktopSdkSettings settings;
    settings.playSeconds = 3;
    DesktopSdk& sdk = make(settings);
    // Making the video ready by hand skips the 2 s delay, so the request below can play at once.
    sdk.makeReady();
    sdk.cc(AdRequest{2, 1}.toJson());
    seconds(1);
    sdk.closeVideo();
    // The finished message comes without a reward message before it, which is how a receiver tells
    // an early close from a full viewing.
    EXPECT_EQ(sent(), (Messages{kReady, kDone}));
    sdk.closeVideo(); // nothing playing any more
    EXPECT_EQ(sent(), Messages{});
    seconds(2.05); // the next one is counted from the close
    EXPECT_EQ(sent(), Messages{kReady});
}

TEST_F(DesktopSdkTest, RequestsThatCannotPlay) {
    DesktopSdk& sdk = make();
    sdk.cc(AdRequest{2, 1}.toJson()); // nothing ready yet: ends unrewarded
    EXPECT_EQ(sent(), Messages{kDone});
    sdk.makeReady();
    // Takes the ready message out of the queue so that the next comparison sees only what the bad
    // requests cause.
    sent();
    sdk.cc(AdRequest{1, 1}.toJson()); // only rewarded videos
    sdk.cc("{not json");
    // Valid JSON but without a place. Like the two before it, the request gets no answer and does
    // not use up the ready video.
    sdk.cc(R"({"adType":2})");
    EXPECT_EQ(sent(), Messages{});
    EXPECT_TRUE(sdk.videoReady());
}

TEST_F(DesktopSdkTest, SteeringReadiness) {
    DesktopSdk& sdk = make();
    sdk.makeUnavailable(); // nothing was ready: nothing to report
    // Ten seconds is well past the 2 s delay, so the silence shows that makeUnavailable() also
    // cancelled the countdown already running.
    seconds(10);
    EXPECT_EQ(sent(), Messages{});
    sdk.makeReady();
    // Readiness is reported on a change only, so the second call adds no message.
    sdk.makeReady();
    EXPECT_EQ(sent(), Messages{kReady});
    sdk.makeUnavailable();
    EXPECT_EQ(sent(), Messages{kGone});
    // Setting a delay while no video is ready starts a countdown again, even after
    // makeUnavailable(). The checks at 0.45 s and 0.55 s bracket it.
    sdk.setReadyDelay(0.5);
    seconds(0.45);
    EXPECT_EQ(sent(), Messages{});
    seconds(0.1);
    EXPECT_EQ(sent(), Messages{kReady});
    sdk.setReadyDelay(std::nullopt); // a ready video stays; no more after it
    sdk.cc(AdRequest{2, 1}.toJson());
    seconds(60);
    EXPECT_EQ(sent(), (Messages{kReward, kDone}));
}

TEST_F(DesktopSdkTest, OtherCallsAndTheDeviceId) {
    const auto dir = freshDir("desktop-sdk");
    DesktopSdkSettings settings;
    settings.dataDir = dir;
    DesktopSdk& sdk = make(settings);
    EXPECT_FALSE(sdk.kk());
    EXPECT_EQ(sdk.isEU(), "0");
    sdk.setIsEU("1");
    EXPECT_EQ(sdk.isEU(), "1");
    // The payloads here and in the next call are not valid JSON, as the bare words lack quotes;
    // the calls must accept them and post nothing.
    sdk.cf(R"({"name":Reset})");
    sdk.hh(R"({"type":level,"level":3})");
    sdk.ii();
    sdk.jj();
    sdk.showConsent();
    EXPECT_EQ(sent(), Messages{});

    const std::string id = sdk.de();
    EXPECT_EQ(id.size(), 32u);
    // A new SDK object on the same settings stands for another launch, so an equal id must have
    // come from the file.
    EXPECT_EQ(DesktopSdk(settings, &queue_).de(), id); // kept in the data directory
    // A damaged id file gets a new id, which is then kept in its turn, as the last comparison
    // shows.
    std::ofstream(dir / "sdk_device_id") << "garbage";
    const std::string replaced = DesktopSdk(settings, &queue_).de();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, id);
    EXPECT_EQ(DesktopSdk(settings, &queue_).de(), replaced);
    std::filesystem::remove_all(dir);
}

TEST(DesktopSdkCommands, ScriptCommandsSteerTheInstalledSdk) {
    using Args = std::vector<std::string>;
    EXPECT_THROW(DesktopSdkCommands::ads({"ads", "ready"}), std::runtime_error); // none installed
    SdkMessageQueue queue;
    auto sdk = std::make_shared<DesktopSdk>(DesktopSdkSettings{}, &queue);
    NativeSdk::install(sdk);
    DesktopSdkCommands::ads({"ads", "ready"});
    EXPECT_TRUE(sdk->videoReady());
    DesktopSdkCommands::ads({"ads", "none"});
    EXPECT_FALSE(sdk->videoReady());
    DesktopSdkCommands::ads({"ads", "delay", "1.5"});
    EXPECT_EQ(sdk->settings().readyDelay, 1.5);
    // One long frame ends exactly on the delay, so reaching 1.5 s is enough; it need not be
    // exceeded.
    sdk->onFrame(1.5);
    EXPECT_TRUE(sdk->videoReady());
    // In order: no action, an unknown action, a missing number, a negative one, a word in place of
    // a number, and a surplus argument.
    for (const Args& bad : {Args{"ads"}, Args{"ads", "maybe"}, Args{"ads", "delay"}, Args{"ads", "delay", "-1"},
                            Args{"ads", "delay", "soon"}, Args{"ads", "ready", "now"}})
        EXPECT_THROW(DesktopSdkCommands::ads(bad), std::runtime_error) << bad.size();
    NativeSdk::install(nullptr);
}

TEST(DesktopSdkCommands, CommandLineOption) {
    DesktopSdkSettings settings;
    DesktopSdkCommands::applyAdsOption(settings, "never");
    // An empty delay means that no video ever becomes ready, while 0.0 means at once; the two must
    // not be confused.
    EXPECT_FALSE(settings.readyDelay);
    DesktopSdkCommands::applyAdsOption(settings, "instant");
    EXPECT_EQ(settings.readyDelay, 0.0);
    EXPECT_THROW(DesktopSdkCommands::applyAdsOption(settings, "sometimes"), std::invalid_argument);
}

TEST(DesktopSdkPump, MessagesArriveFromTheFrameLoop) {
    // The main queue is shared by the whole process, so messages left by an earlier test would be
    // delivered here.
    SdkMessageQueue::main().clear();
    engine::Runtime runtime;
    DesktopSdkSettings settings;
    settings.readyDelay = 0.5;
    NativeSdk::install(std::make_shared<DesktopSdk>(settings));
    SdkMessagePump::create();
    std::vector<std::string> received;
    SdkMessageQueue::main().setReceiver("SDKSupervisor", "ReceiveMessage",
                                        [&](const std::string& text) { received.push_back(text); });
    // At 1/60 s a frame, 29 frames make 0.483 s and 31 make 0.517 s, on either side of the 0.5 s
    // delay.
    runtime.frames(29);
    EXPECT_TRUE(received.empty());
    runtime.frames(2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(AdMessage::parse(received[0]), kReady);

    NativeSdk::aa()->cc(AdRequest{2, 3}.toJson());
    EXPECT_EQ(received.size(), 1u); // not from inside the call
    runtime.frames(1);
    // The ready message plus the reward and the finish. The default play time is 0, so both
    // answers were waiting and arrive in a single frame.
    EXPECT_EQ(received.size(), 3u);
    // The receiver refers to the local vector and must be gone before that goes out of scope.
    SdkMessageQueue::main().removeReceiver("SDKSupervisor", "ReceiveMessage");
    NativeSdk::install(nullptr);
}

} // namespace

#include "engine/ui/Text.h"
#include "platform/DesktopVideoOverlay.h"
#include "driver/Driver.h"

namespace {

// The window's overlay, driven the way a player would: it shows while a video
// plays, counts down, and its close button ends the video without a reward.
TEST(DesktopSdkOverlay, ShowsWhilePlayingAndClosesWithoutReward) {
    SdkMessageQueue::main().clear();
    DesktopSdkSettings settings;
    settings.playSeconds = 3;
    settings.readyDelay = 0.0;
    auto sdk = std::make_shared<DesktopSdk>(settings);
    NativeSdk::install(sdk);
    driver::Driver driver({}, [](engine::Runtime&) {
        SdkMessagePump::create();
        DesktopVideoOverlay::create();
    });
    std::vector<AdMessage> received;
    SdkMessageQueue::main().setReceiver("SDKSupervisor", "ReceiveMessage",
                                        [&](const std::string& t) { received.push_back(*AdMessage::parse(t)); });
    auto* panel = driver.runtime().scenes().find("SimulatedVideo/Panel");
    ASSERT_TRUE(panel);
    driver.frames(1);
    // A video is ready but none is playing, and readiness alone must not show the panel.
    EXPECT_FALSE(panel->activeSelf());

    sdk->cc(AdRequest{2, 5}.toJson());
    driver.frames(1);
    EXPECT_TRUE(panel->activeSelf());
    auto* countdown = driver.runtime().scenes().find("SimulatedVideo/Panel/Countdown")->getComponent<engine::Text>();
    EXPECT_EQ(countdown->text(), "3");
    driver.seconds(1.5);
    // The text agrees with the time left rounded up: about 1.5 s remain and it reads 2.
    EXPECT_EQ(countdown->text(), "2");

    driver.tap("SimulatedVideo/Panel/CloseButton");
    EXPECT_FALSE(sdk->playing());
    driver.frames(1);
    EXPECT_FALSE(panel->activeSelf());
    // The list covers the run from boot: ready at the start, finished on the close, and ready
    // again at once because the delay is zero.
    EXPECT_EQ(received, (std::vector<AdMessage>{kReady, kDone, kReady}));

    // Watched to the end, the video pays.
    received.clear();
    sdk->cc(AdRequest{2, 6}.toJson());
    driver.seconds(3.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(received, (std::vector<AdMessage>{kReward, kDone, kReady}));

    SdkMessageQueue::main().removeReceiver("SDKSupervisor", "ReceiveMessage");
    NativeSdk::install(nullptr);
}

} // namespace

#include "platform/DesktopPlatform.h"
#include "platform/JsonlAnalyticsClient.h"

namespace {

TEST(DesktopSdkPlatform, BootInstallsTheDesktopServicesOnTheDataDirectory) {
    const auto dir = freshDir("desktop-platform");
    engine::RuntimeOptions options;
    options.dataDir = dir;
    {
        // The inner scope ends the runtime before the services are uninstalled and its data
        // directory is deleted.
        engine::Runtime runtime(options);
        DesktopPlatform::boot(runtime, {}, /*window=*/true);
        ASSERT_TRUE(DesktopSdk::installed());
        EXPECT_EQ(DesktopSdk::installed()->settings().playSeconds, DesktopPlatform::kWindowVideoSeconds);
        EXPECT_TRUE(runtime.scenes().find("SimulatedVideo"));
        EXPECT_TRUE(runtime.scenes().find("NativeSdkPump"));
        const std::string id = DesktopSdk::installed()->de();
        EXPECT_TRUE(std::filesystem::exists(dir / "sdk_device_id"));
        auto* analytics = dynamic_cast<JsonlAnalyticsClient*>(AnalyticsClient::current());
        ASSERT_TRUE(analytics);
        EXPECT_EQ(analytics->eventsFile(), dir / "analytics.jsonl");

        // The second boot runs on the same runtime and replaces the installed SDK. Play time drops
        // to 0 without a window, while the device id stays because it is read from the directory.
        DesktopPlatform::boot(runtime, {}, /*window=*/false); // a restart on the same directory
        EXPECT_EQ(DesktopSdk::installed()->settings().playSeconds, 0);
        EXPECT_EQ(DesktopSdk::installed()->de(), id);
    }
    NativeSdk::install(nullptr);
    AnalyticsClient::install(nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace

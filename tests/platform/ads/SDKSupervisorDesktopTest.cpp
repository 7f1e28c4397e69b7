/*
 * Runs the ad supervisor against the desktop SDK with game frames as the only clock. SetUp makes a
 * video ready after 0.5 seconds and lets it play for 1 second, and the tests step just short of or
 * just past those marks. Readiness, playing state and the reward count are then read from the
 * supervisor side.
 */
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "platform/AnalyticsClient.h"
#include "platform/DesktopPlatform.h"
#include "platform/NativeSdk.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/SdkMessageQueue.h"

namespace {

// The supervisor on the desktop SDK, as `play` and `sim` boot it: readiness
// and rewards travel as SDK messages delivered between frames.
class SDKSupervisorDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.dataDir = dir.path();
        rt = std::make_unique<engine::Runtime>(options);
        DesktopSdkSettings settings;
        settings.readyDelay = 0.5;
        settings.playSeconds = 1;
        DesktopPlatform::boot(*rt, settings, false);
        supervisor = engine::Node::create("SDKSupervisor")->addComponent<SDKSupervisorDemo>(AdControlSettings{});
    }
    // The runtime goes first, while the SDK and analytics are still installed. The global slots
    // and the message queue are then emptied so that nothing reaches the next test.
    void TearDown() override {
        rt.reset();
        NativeSdk::install(nullptr);
        AnalyticsClient::install(nullptr);
        SdkMessageQueue::main().clear();
    }
    // Converts to frames at 60 per second, dropping any fraction: 0.6 gives 36 frames, just past
    // the 30 needed for readiness.
    void seconds(double s) { rt->frames(static_cast<int>(s * 60)); }

    adtest::TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    SDKSupervisorDemo* supervisor = nullptr;
};

TEST_F(SDKSupervisorDesktopTest, VideosBecomeReadyAndGrantTheirReward) {
    EXPECT_FALSE(supervisor->HasVideoADS());
    seconds(0.6);
    ASSERT_TRUE(supervisor->HasVideoADS());

    int rewards = 0;
    supervisor->ShowADS(2, 7, [&] { ++rewards; });
    EXPECT_TRUE(supervisor->ADSPlaying());
    EXPECT_FALSE(supervisor->HasVideoADS());
    seconds(0.5);
    EXPECT_EQ(rewards, 0); // still playing
    // Together with the previous step this makes 1.1 seconds of playing, past the 1 second length.
    seconds(0.6);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(supervisor->ADSPlaying());
    seconds(1);
    EXPECT_TRUE(supervisor->HasVideoADS()); // the next one is ready
    EXPECT_EQ(rewards, 1);
}

TEST_F(SDKSupervisorDesktopTest, AVideoClosedEarlyGrantsNothing) {
    seconds(0.6);
    int rewards = 0;
    supervisor->ShowADS(2, 0, [&] { ++rewards; });
    rt->frames(1);
    DesktopSdk::installed()->closeVideo();
    // Waits longer than a full video would have lasted, so a reward that was merely late would
    // still be counted.
    seconds(1.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(supervisor->ADSPlaying());
}

} // namespace

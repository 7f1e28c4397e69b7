/*
 * Drives the JSONL analytics client against a temporary directory and a clock the test moves by
 * hand, then reads back the file it wrote. The tests make their clients through client(), send
 * events and compare the parsed lines. Whatever is logged meanwhile gathers in log_, so a test can
 * also check what was or was not printed.
 */
#include <gtest/gtest.h>

#include "tests/engine/storage/TempDataDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/JsonlAnalyticsClient.h"

namespace {

// Both keys have the shape initialize() asks for, 32 and 40 hex digits, so the complaints about
// key shape tested below do not apply to them.
const std::string kGameKey(32, 'a');
const std::string kSecretKey = "0123456789abcdef0123456789abcdef01234567";

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::uniqueTempPath("analytics");
        std::filesystem::remove_all(dir_);
        // The sink writes into this fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed.
        previousSink_ = engine::Log::setSink([this](engine::Log::Level, std::string_view line) { log_ += std::string(line) + "\n"; });
    }
    void TearDown() override {
        engine::Log::setSink(previousSink_);
        std::filesystem::remove_all(dir_);
    }
    JsonlAnalyticsClient client() {
        // The clock reads now_ at each call instead of copying it, so a test can advance time for
        // a client that already exists. The client must not outlive the fixture.
        return JsonlAnalyticsClient(dir_, [this] { return std::chrono::system_clock::time_point(now_); });
    }
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "analytics.jsonl");
        // parse throws on malformed text, so reading the file also checks that each line is a
        // complete JSON value.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::filesystem::path dir_;
    std::chrono::milliseconds now_{1714555800250}; // 2024-05-01T09:30:00.250Z
    std::string log_;
    engine::Log::Sink previousSink_;
};

TEST_F(AnalyticsClientTest, EventsBecomeJsonLinesWithTimeSessionAndDimension) {
    JsonlAnalyticsClient analytics = client();
    analytics.setCustomDimension01("newPlayer");
    analytics.initialize(kGameKey, kSecretKey);
    analytics.addDesignEvent("Guide_Drag");
    // 61 seconds carry 09:30:00.250 to 09:31:01.250, so both the minute and the second change
    // while the milliseconds stay.
    now_ += std::chrono::seconds(61);
    analytics.setCustomDimension01("oldPlayer");
    analytics.addDesignEvent("LineUnlock_Ads:2");

    const auto events = lines();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], nlohmann::json::parse(
        R"({"time":"2024-05-01T09:30:00.250Z","session":1,"dimension01":"newPlayer","event":"Guide_Drag"})"));
    EXPECT_EQ(events[1]["time"], "2024-05-01T09:31:01.250Z");
    EXPECT_EQ(events[1]["dimension01"], "oldPlayer");
    EXPECT_EQ(events[1]["event"], "LineUnlock_Ads:2");
}

TEST_F(AnalyticsClientTest, EachLaunchIsANewSessionAppendingToTheSameFile) {
    for (int launch = 1; launch <= 3; ++launch) {
        JsonlAnalyticsClient analytics = client();
        analytics.initialize(kGameKey, kSecretKey);
        EXPECT_EQ(analytics.session(), launch);
        analytics.addDesignEvent("Start");
    }
    const auto events = lines();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2]["session"], 3);

    // An unreadable counter starts again at 1; had the three launches above still counted, this
    // would be session 4.
    std::ofstream(dir_ / "analytics_session") << "twelve";
    JsonlAnalyticsClient damaged = client();
    damaged.initialize(kGameKey, kSecretKey);
    EXPECT_EQ(damaged.session(), 1);
}

TEST_F(AnalyticsClientTest, EventsBeforeInitialiseAreDroppedAndKeysNeverLogged) {
    JsonlAnalyticsClient analytics = client();
    analytics.addDesignEvent("TooEarly");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "analytics.jsonl"));
    analytics.initialize(kGameKey, kSecretKey);
    EXPECT_EQ(log_.find(kGameKey), std::string::npos);
    EXPECT_EQ(log_.find(kSecretKey), std::string::npos);
    // The dropped event is still named in the log, so the loss can be noticed.
    EXPECT_NE(log_.find("TooEarly"), std::string::npos);

    // A badly shaped key is reported by its shape only.
    JsonlAnalyticsClient other = client();
    other.initialize("short-secret-ish", "also-wrong");
    EXPECT_NE(log_.find("game key is not 32 hex digits"), std::string::npos);
    EXPECT_NE(log_.find("secret key is not 40 hex digits"), std::string::npos);
    EXPECT_EQ(log_.find("short-secret-ish"), std::string::npos);
    EXPECT_EQ(log_.find("also-wrong"), std::string::npos);
}

TEST_F(AnalyticsClientTest, OddBytesInANameDoNotBreakTheFile) {
    JsonlAnalyticsClient analytics = client();
    analytics.initialize(kGameKey, kSecretKey);
    // The byte 0xff is not valid UTF-8, and a raw quote or newline would break the line format.
    // Finding exactly two parsable lines shows that the name stayed within its own line; how it is
    // spelled there is left open.
    analytics.addDesignEvent("Bad\xff\"Name\n");
    analytics.addDesignEvent("Next");
    const auto events = lines();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "Next");
}

} // namespace

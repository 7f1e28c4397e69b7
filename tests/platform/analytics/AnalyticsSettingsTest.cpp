/*
 * Checks how AnalyticsSettings is read from JSON and when collectorUsable() accepts the result.
 * Parsing only yields the members; the shape of host and keys is judged later, by
 * collectorUsable(), which also logs why it refuses. The tests therefore watch the log as closely
 * as the return value.
 */
#include <gtest/gtest.h>

#include "platform/AnalyticsSettings.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/platform/analytics/TestCollector.h"

namespace {

TEST(AnalyticsSettingsTest, ReadsTheFourMembersAndRefusesWhatIsNotAnObject) {
    const auto s = AnalyticsSettings::parse(R"({"host":"collector.test","gameKey":"g","secretKey":"s","extraCaFile":"ca.pem"})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, "collector.test");
    EXPECT_EQ(s->gameKey, "g");
    EXPECT_EQ(s->secretKey, "s");
    EXPECT_EQ(s->extraCaFile, "ca.pem");
    testsupport::LogCapture log;
    EXPECT_FALSE(AnalyticsSettings::parse("[1,2]"));
    // Nesting this deep would overflow the stack when copied or written out.
    EXPECT_FALSE(AnalyticsSettings::parse("{\"host\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    // An unreadable file yields settings with an empty host rather than a failure the caller must
    // handle; the log carries the error.
    EXPECT_TRUE(AnalyticsSettings::loadFile("/nonexistent/analytics.json").host.empty());
    EXPECT_TRUE(log.contains(engine::Log::Level::Error, "cannot read the settings file"));
}

TEST(AnalyticsSettingsTest, TheCollectorNeedsAHostAndKeysOfTheRightShape) {
    const std::string good32 = analyticstest::kGameKey;
    const std::string good40 = analyticstest::kSecretKey;
    struct Case {
        const char* name;
        std::string host, gameKey, secretKey;
        bool usable;
        // Whether a line must be logged. An empty host is the one refused case that stays silent.
        bool error;
    };
    // Each refused case with a host breaks one thing, except "no keys", which lacks both. The
    // secret of 40 'z' has the right length, so only its characters can be wrong; 65536 is one
    // past the highest port; the huge host is 10 << 20 = 10,485,760 characters, which must not
    // reach the log whole.
    const Case cases[] = {
        {"no host", "", good32, good40, false, false},
        {"all set", "collector.test", good32, good40, true, false},
        {"short game key", "collector.test", good32.substr(1), good40, false, true},
        {"secret not hex", "collector.test", good32, std::string(40, 'z'), false, true},
        {"no keys", "collector.test", "", "", false, true},
        {"host with port", "localhost:18443", good32, good40, true, false},
        {"host with a path", "localhost:18443/../x?y#", good32, good40, false, true},
        {"host with user", "me@collector.test", good32, good40, false, true},
        {"port out of range", "collector.test:65536", good32, good40, false, true},
        {"port zero", "collector.test:0", good32, good40, false, true},
        {"empty port", "collector.test:", good32, good40, false, true},
        {"huge host", std::string(10 << 20, 'a'), good32, good40, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        AnalyticsSettings s;
        s.host = c.host;
        s.gameKey = c.gameKey;
        s.secretKey = c.secretKey;
        EXPECT_EQ(s.collectorUsable(), c.usable);
        EXPECT_EQ(!log.lines.empty(), c.error);
        for (const auto& line : log.lines) {
            EXPECT_LT(line.text.size(), 300u) << "the host is logged shortened";
            // An empty key is skipped because find("") matches at position 0 in any line and would
            // fail the check.
            if (!c.gameKey.empty()) EXPECT_EQ(line.text.find(c.gameKey), std::string::npos);
            if (!c.secretKey.empty()) EXPECT_EQ(line.text.find(c.secretKey), std::string::npos);
        }
    }
}

} // namespace

/*
 * Checks the JSON texts exchanged with the ad SDK and the queue that carries such texts to the
 * game. AdMessage and AdRequest turn a text into typed fields and back, and a text that does not
 * fit yields nothing plus one warning. In the queue, post() only stores a text under a receiver
 * name and a method name, and the callbacks run later, inside deliver(). Since bad input is
 * reported only through the log, the tests count captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/AdMessage.h"
#include "platform/SdkMessageQueue.h"
#include "tests/engine/storage/TempDataDir.h"

namespace {

// The last field of AdMessage holds whichever value belongs to the type: hasAd for 0, reward for 1
// and adPlayStatus for 2. It keeps the number as sent, so a reward of 5 stays 5 and is not reduced
// to 1. Type 7 has no such value and gets 0.
TEST(SdkMessage, ParsesEachMessageType) {
    struct Case {
        const char* text;
        AdMessage expected;
    };
    const std::vector<Case> cases = {
        {R"({"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":1})", AdMessage::hasAd(2, true)},
        {R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":0})", AdMessage::hasAd(1, false)},
        {R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})", AdMessage::reward(2, true)},
        {R"({"function":"receivedAdMsg","msgType":2,"adType":2,"adPlayStatus":0})", AdMessage::finished(2)},
        // A type without a value field needs none (the supervisor ignores it).
        {R"({"function":"receivedAdMsg","msgType":7,"adType":2})", AdMessage{"receivedAdMsg", 7, 2, 0}},
        // Key order and extra members do not matter.
        {R"({"reward":5,"adType":2,"extra":"x","msgType":1,"function":"receivedAdMsg"})",
         AdMessage{"receivedAdMsg", 1, 2, 5}},
    };
    for (const Case& c : cases) {
        const auto parsed = AdMessage::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(SdkMessage, WhatTheSdkSendsReadsBack) {
    for (const AdMessage& m : {AdMessage::hasAd(2, true), AdMessage::reward(2, false), AdMessage::finished(1)}) {
        const auto parsed = AdMessage::parse(m.toJson());
        ASSERT_TRUE(parsed) << m.toJson();
        EXPECT_EQ(*parsed, m);
    }
    // Compares the exact text, so the key order and the lack of spaces count here, although
    // parsing accepts any order.
    EXPECT_EQ(AdMessage::reward(2, true).toJson(), R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})");
}

// Numbers must be whole JSON numbers that fit a 32-bit int, with no conversion from text, bool or
// null. 4294967296 is 2 to the power of 32 and would wrap to 0 if it were cut down, and
// -2147483649 is one below the smallest int.
TEST(SdkMessage, MalformedMessagesAreLoggedAndIgnored) {
    const std::vector<std::string> bad = {
        "",
        "not json",
        R"({"function":"receivedAdMsg","msgType":1)",          // cut off
        "[1,2,3]",                                              // not an object
        "\"receivedAdMsg\"",
        R"({"msgType":1,"adType":2,"reward":1})",               // no function
        R"({"function":7,"msgType":1,"adType":2,"reward":1})",  // function not text
        R"({"function":"receivedAdMsg","adType":2,"reward":1})",            // no msgType
        R"({"function":"receivedAdMsg","msgType":1,"reward":1})",           // no adType
        R"({"function":"receivedAdMsg","msgType":1,"adType":2})",           // no reward
        R"({"function":"receivedAdMsg","msgType":0,"adType":2})",           // no hasAd
        R"({"function":"receivedAdMsg","msgType":2,"adType":2})",           // no adPlayStatus
        R"({"function":"receivedAdMsg","msgType":"1","adType":2,"reward":1})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2.5,"reward":1})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":true})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":null})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":{"v":1}})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":4294967296})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":-2147483649,"reward":1})",
    };
    for (const std::string& text : bad) {
        // A new capture for each text, so the count of one applies to that text alone and a second
        // warning for the same fault would fail.
        testsupport::LogCapture log{engine::Log::Level::Warning}; // "ignored and logged", not "silently ignored"
        EXPECT_FALSE(AdMessage::parse(text)) << text;
        EXPECT_EQ(log.lines.size(), 1u) << text;
    }
}

TEST(SdkMessage, AdRequestTextAndParsing) {
    EXPECT_EQ((AdRequest{2, 13}.toJson()), R"({"adType":2,"adPlace":13})");
    const auto request = AdRequest::parse(R"({"adType":2,"adPlace":13})");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->adType, 2);
    EXPECT_EQ(request->adPlace, 13);
    // Opened after the good request was parsed and shared by the whole loop, so five lines mean
    // one for each of the five bad texts.
    testsupport::LogCapture log{engine::Log::Level::Warning};
    for (const char* text : {"", "{", R"({"adType":2})", R"({"adType":"2","adPlace":1})", "null"})
        EXPECT_FALSE(AdRequest::parse(text)) << text;
    EXPECT_EQ(log.lines.size(), 5u);
}

// Both receivers use the same method name, so only the object name tells them apart. The message
// for B is posted between the two for A, which shows that A's order survives the mix.
TEST(SdkMessageQueue, DeliversInOrderToTheAddressedReceiverOnly) {
    SdkMessageQueue queue;
    std::vector<std::string> a, b;
    queue.setReceiver("A", "ReceiveMessage", [&](const std::string& t) { a.push_back(t); });
    queue.setReceiver("B", "ReceiveMessage", [&](const std::string& t) { b.push_back(t); });
    queue.post("A", "ReceiveMessage", "1");
    queue.post("B", "ReceiveMessage", "2");
    queue.post("A", "ReceiveMessage", "3");
    EXPECT_TRUE(a.empty()); // nothing runs until delivery
    queue.deliver();
    EXPECT_EQ(a, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(b, (std::vector<std::string>{"2"}));
    EXPECT_EQ(queue.pending(), 0u);
}

// deliver() handles only what was waiting when it began. Otherwise a callback that answers each
// message with a new post would keep it running for ever. The callback posts on its first call
// alone, so the second delivery brings the count to 2.
TEST(SdkMessageQueue, MessagesPostedWhileDeliveringWaitForTheNextDelivery) {
    SdkMessageQueue queue;
    int calls = 0;
    queue.setReceiver("A", "ReceiveMessage", [&](const std::string&) {
        if (++calls == 1) queue.post("A", "ReceiveMessage", "again");
    });
    queue.post("A", "ReceiveMessage", "first");
    queue.deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(queue.pending(), 1u);
    queue.deliver();
    EXPECT_EQ(calls, 2);
}

// Object name and method name must both match. One message misses on the first and the other on
// the second, and each costs one warning.
TEST(SdkMessageQueue, UnaddressedMessagesAreLoggedAndDropped) {
    SdkMessageQueue queue;
    int calls = 0;
    queue.setReceiver("A", "ReceiveMessage", [&](const std::string&) { ++calls; });
    queue.post("B", "ReceiveMessage", "x");
    queue.post("A", "OtherMethod", "y");
    testsupport::LogCapture log{engine::Log::Level::Warning};
    queue.deliver();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.lines.size(), 2u);
    // After removal the same address counts as unknown, so a message that would have been
    // delivered before is now dropped.
    queue.removeReceiver("A", "ReceiveMessage");
    queue.post("A", "ReceiveMessage", "z");
    queue.deliver();
    EXPECT_EQ(calls, 0);
}

} // namespace

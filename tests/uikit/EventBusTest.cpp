/*
 * Checks an event bus that maps text keys to ordered chains of listeners. The scenario tests
 * replay a short script of operations, collect the calls in one log and compare it, together with
 * the keys left over, with the expected outcome. The remaining tests cover what makes two
 * listeners equal, how a message travels and what happens when a listener changes the chain during
 * a publish. The table is static and shared by every bus instance, so each fixture removes its
 * keys on the way out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "uikit/event/CommonFlowEventMonitor.h"

using namespace CommonWorkFlow;

namespace {

// Listeners that write "<name>:<key>" into a shared log.
struct Recorder {
    // Borrowed, and shared by both recorders, so one vector keeps the call order across objects.
    std::vector<std::string>* log;
    std::string name;
    void onEvent(const std::string& key, const CEventObj&) { log->push_back(name + ":" + key); }
    // The extra quote mark tells this method's calls apart in the log: \"A':k\" against \"A:k\".
    void onOther(const std::string& key, const CEventObj&) const { log->push_back(name + "'" + ":" + key); }
};

enum class Op { Add, AddKey, Remove, RemoveKey, Dispatch, Invoke };
// Removing a whole key and publishing use no listener, which is why that field has a default.
struct Step {
    Op op;
    std::string key;
    char listener = ' '; // 'A', 'B': the same method of two objects; 'a': another (const) method of A's object
};
struct BusCase {
    const char* name;
    std::vector<Step> steps;
    // Compared as a whole, so order and number of calls both count.
    std::vector<std::string> calls;
    std::vector<std::string> keysPresent;
    std::vector<std::string> keysAbsent;
};

class EventBusTest : public ::testing::TestWithParam<BusCase> {
protected:
    // The table outlives the fixture and its listeners point at a and b, so leftovers would be
    // called on dead objects in a later test. A new key used in the cases below must be added here
    // too.
    void TearDown() override {
        for (const char* key : {"k", "other"}) bus.RemoveDBKeyEventListener(key);
    }
    // Builds a new delegate on each call, so removing or re-adding succeeds only if delegates
    // compare by object and method.
    ListenerDel<CEventObj> listener(char which) {
        switch (which) {
        case 'A': return {&a, &Recorder::onEvent};
        case 'a': return {&a, &Recorder::onOther};
        // Any letter other than 'A' and 'a' ends up here, including 'B'.
        default: return {&b, &Recorder::onEvent};
        }
    }
    std::vector<std::string> log;
    Recorder a{&log, "A"}, b{&log, "B"};
    CommonFlowEventMonitor bus;
};

TEST_P(EventBusTest, Scenario) {
    const BusCase& c = GetParam();
    for (const Step& s : c.steps) {
        switch (s.op) {
        case Op::Add: bus.AddDBEventListener(s.key, listener(s.listener)); break;
        case Op::AddKey: bus.AddDBKeyEventListener(s.key, listener(s.listener)); break;
        case Op::Remove: bus.RemoveDBEventListener(s.key, listener(s.listener)); break;
        case Op::RemoveKey: bus.RemoveDBKeyEventListener(s.key); break;
        // Dispatch and Invoke are expected to deliver alike; the cases use either one.
        case Op::Dispatch: bus.DispatchDBEvent(s.key, bus._mCEventObj); break;
        case Op::Invoke: bus.InvokeDBEvent(s.key, bus._mCEventObj); break;
        }
    }
    EXPECT_EQ(log, c.calls);
    for (const std::string& k : c.keysPresent) EXPECT_TRUE(bus.HasDBEventListent(k)) << k;
    for (const std::string& k : c.keysAbsent) EXPECT_FALSE(bus.HasDBEventListent(k)) << k;
}

// Two cases show that object and method both count. With A added, removing 'B' (same method, other
// object) and 'a' (same object, other method) changes nothing, so \"A:k\" is still logged. In the
// replacement case A and 'a' are added, then AddKey with B discards both, leaving \"B:k\" alone.
// The last argument names each test after its case, and such names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventBusTest,
    ::testing::Values(
        BusCase{"SameListenerTwiceIsCalledOnce",
                {{Op::Add, "k", 'A'}, {Op::Add, "k", 'A'}, {Op::Dispatch, "k"}}, {"A:k"}, {"k"}, {}},
        BusCase{"ListenersRunInTheOrderAdded",
                {{Op::Add, "k", 'B'}, {Op::Add, "k", 'A'}, {Op::Add, "k", 'a'}, {Op::Invoke, "k"}},
                {"B:k", "A:k", "A':k"}, {"k"}, {}},
        BusCase{"SameMethodOfTwoObjectsIsTwoListeners",
                {{Op::Add, "k", 'A'}, {Op::Add, "k", 'B'}, {Op::Remove, "k", 'A'}, {Op::Dispatch, "k"}},
                {"B:k"}, {"k"}, {}},
        BusCase{"AddKeyReplacesTheWholeChain",
                {{Op::Add, "k", 'A'}, {Op::Add, "k", 'a'}, {Op::AddKey, "k", 'B'}, {Op::Dispatch, "k"}},
                {"B:k"}, {"k"}, {}},
        BusCase{"AddKeyOnANewKeyAddsIt", {{Op::AddKey, "k", 'B'}, {Op::Dispatch, "k"}}, {"B:k"}, {"k"}, {}},
        BusCase{"RemovingTheLastListenerRemovesTheKey",
                {{Op::Add, "k", 'A'}, {Op::Remove, "k", 'A'}, {Op::Dispatch, "k"}}, {}, {}, {"k"}},
        BusCase{"RemovingAStrangerKeepsTheOthers",
                {{Op::Add, "k", 'A'}, {Op::Remove, "k", 'B'}, {Op::Remove, "k", 'a'}, {Op::Dispatch, "k"}},
                {"A:k"}, {"k"}, {}},
        BusCase{"RemoveOnAnUnknownKeyDoesNotCreateIt", {{Op::Remove, "k", 'A'}}, {}, {}, {"k"}},
        BusCase{"RemoveKeyDropsEveryListener",
                {{Op::Add, "k", 'A'}, {Op::Add, "k", 'B'}, {Op::RemoveKey, "k"}, {Op::Dispatch, "k"},
                 {Op::RemoveKey, "k"}},
                {}, {}, {"k"}},
        BusCase{"PublishingAnUnknownKeyDoesNothing",
                {{Op::Add, "k", 'A'}, {Op::Dispatch, "other"}, {Op::Invoke, "other"}}, {}, {"k"}, {"other"}},
        BusCase{"KeysAreSeparate",
                {{Op::Add, "k", 'A'}, {Op::Add, "other", 'B'}, {Op::Dispatch, "other"}, {Op::Dispatch, "k"}},
                {"B:other", "A:k"}, {"k", "other"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Free-standing cases: identities of lambdas and functions, sharing, re-entrancy.
class EventBusIdentityTest : public ::testing::Test {
protected:
    // The lambdas below capture locals of the test body by reference, so none of them may stay
    // registered once that body has returned.
    void TearDown() override { CEventMonitor<CEventObj>::RemoveKeyEventListener("k"); }
    // Static because a free listener has no object to count in; a test using it has to reset it
    // first.
    static inline int freeCalls = 0;
    static void freeListener(const std::string&, const CEventObj&) { ++freeCalls; }
};

TEST_F(EventBusIdentityTest, LambdasAreTheSameListenerOnlyByIdentity) {
    using Bus = CEventMonitor<CEventObj>;
    int calls = 0;
    auto count = [&](const std::string&, const CEventObj&) { ++calls; };
    int owner = 0;
    Bus::AddEventListener("k", {&owner, "count", count});
    Bus::AddEventListener("k", {&owner, "count", count}); // same owner and name: a duplicate
    // A delegate without owner and name gets its identity when it is built, and that identity is
    // what a later add or remove of this variable matches.
    ListenerDel<CEventObj> anonymous(count);
    Bus::AddEventListener("k", anonymous);
    Bus::AddEventListener("k", anonymous);                        // the same anonymous listener again
    Bus::AddEventListener("k", ListenerDel<CEventObj>(count));    // a new anonymous one
    Bus::DisPatchEvent("k", CEventObj{});
    // Five additions leave three listeners: the (owner, name) pair, the anonymous variable and the
    // temporary.
    EXPECT_EQ(calls, 3);

    Bus::RemoveEventListener("k", anonymous);
    // A rebuilt pair is enough to remove the first listener. The temporary remains, since nothing
    // here holds its identity; it goes with the key in TearDown.
    Bus::RemoveEventListener("k", {&owner, "count", count});
    calls = 0;
    Bus::DisPatchEvent("k", CEventObj{});
    EXPECT_EQ(calls, 1);
}

TEST_F(EventBusIdentityTest, FreeFunctionsAreComparedByAddress) {
    using Bus = CEventMonitor<CEventObj>;
    freeCalls = 0;
    // Each line converts the pointer into a new delegate, yet both hold the same address and so
    // count as one.
    Bus::AddEventListener("k", &freeListener);
    Bus::AddEventListener("k", &freeListener);
    Bus::InvokeEvent("k", CEventObj{});
    EXPECT_EQ(freeCalls, 1);
    Bus::RemoveEventListener("k", &freeListener);
    EXPECT_FALSE(Bus::HasEventListener("k"));
}

TEST_F(EventBusIdentityTest, EveryBusInstanceSharesOneTableAndTheMessageReachesListeners) {
    auto first = std::make_unique<CommonFlowEventMonitor>();
    CommonFlowEventMonitor second;
    // The static pointer follows the bus constructed last.
    EXPECT_EQ(CommonFlowEventMonitor::_ins, &second);
    int seenPlayer = 0;
    bool ranCallback = false;
    first->AddDBEventListener("k", ListenerDel<CEventObj>([&](const std::string& key, const CEventObj& obj) {
        EXPECT_EQ(key, "k");
        seenPlayer = obj.PlayerID;
        // The callback in a message is optional, so it is tested before being called.
        if (obj.EventType0) obj.EventType0();
    }));
    second._mCEventObj = {7, "k", [&] { ranCallback = true; }};
    // The listener was added through the other instance, which shows that the table is shared.
    second.DispatchDBEvent("k", second._mCEventObj);
    EXPECT_EQ(seenPlayer, 7);
    EXPECT_TRUE(ranCallback);
    first.reset();
    // Destroying the older bus must not clear a pointer that refers to the newer one, nor drop
    // listeners that were added through it.
    EXPECT_EQ(CommonFlowEventMonitor::_ins, &second);
    EXPECT_TRUE(second.HasDBEventListent("k"));
}

TEST_F(EventBusIdentityTest, ChangesMadeByAListenerApplyFromTheNextPublish) {
    using Bus = CEventMonitor<CEventObj>;
    std::vector<std::string> log;
    ListenerDel<CEventObj> second([&](const std::string&, const CEventObj&) { log.push_back("second"); });
    // A listener that removes itself names itself through an (owner, name) identity.
    int owner = 0;
    ListenerDel<CEventObj> once(&owner, "once", [&](const std::string&, const CEventObj&) {
        log.push_back("once");
        // Removal compares only owner and name here, so the callable can be null.
        Bus::RemoveEventListener("k", {&owner, "once", nullptr});
    });
    Bus::AddEventListener("k", once);
    Bus::AddEventListener("k", second);
    Bus::DisPatchEvent("k", CEventObj{});
    Bus::DisPatchEvent("k", CEventObj{});
    // The first publish still reaches \"second\" although the chain was changed while running; the
    // next one no longer calls \"once\".
    EXPECT_EQ(log, (std::vector<std::string>{"once", "second", "second"}));
}

} // namespace

/*
 * Tests ArchiveCodec, which turns an Archive into a .NET binary serialization stream and back.
 * Archives from roundTripCases() go through the codec's own writer and reader, while Stream builds
 * by hand valid layouts that the writer need not produce. The damage tests start from a
 * well-formed encoding and alter or cut it, then require decode() to return nothing and give a
 * reason in `error`. Object ids link the records, so the hand-made streams depend on each id
 * matching its references.
 */
#include <gtest/gtest.h>

#include "SaveSamples.h"
#include "save/ArchiveCodec.h"
#include "save/ArchiveJson.h"

using savetest::sampleArchive;

namespace {

// On failure this returns a new record so the caller can go on; the EXPECT_TRUE has already failed
// the test by then, even where a new record is what the caller expects.
Archive roundTrip(const Archive& a) {
    std::string error;
    auto back = ArchiveCodec::decode(ArchiveCodec::encode(a), error);
    EXPECT_TRUE(back) << error;
    return back ? *back : Archive{};
}

struct RoundTripCase {
    const char* name;
    Archive archive;
};

std::vector<RoundTripCase> roundTripCases() {
    std::vector<RoundTripCase> cases;
    cases.push_back({"new record", Archive{}});
    cases.push_back({"three lines, two boosts", sampleArchive()});
    cases.push_back({"45 lines, 5 boosts", sampleArchive(45, 5)});
    cases.push_back({"300 lines, 300 boosts", sampleArchive(300, 300)});

    // A map and a list that exist but hold nothing must stay distinct from the null ones in a new
    // record.
    Archive empty;
    empty.engineDic = std::make_shared<EngineDic>();
    empty.buffLst = std::make_shared<BuffList>();
    cases.push_back({"empty map and list", empty});

    Archive holes = sampleArchive(4, 4);
    (*holes.engineDic)[-3] = nullptr;
    (*holes.buffLst)[1] = nullptr;
    // Adds a null at the end of the list, besides the one inside it, so a trailing empty slot has
    // to count towards the size.
    holes.buffLst->push_back(nullptr);
    cases.push_back({"null entries", holes});

    Archive odd = sampleArchive(1, 1);
    // 300 characters also need a two-byte length prefix: 300 = 2 * 128 + 44, written as 0xAC 0x02.
    odd.gold = std::string(300, '9');
    odd.needExp = "";
    odd.preAutoOpenEvaluateTime = "d\xc3\xa9j\xc3\xa0 \"vu\"\n\xe6\x97\xa5";
    odd.birthDay = std::string(200, 'b'); // a length that needs two prefix bytes
    odd.lastOffLineTime = INT64_MIN;
    odd.level = INT32_MIN;
    odd.loginNum = INT32_MAX;
    (*odd.buffLst)[0]->times = -30;
    cases.push_back({"odd values", odd});

    Archive shared = sampleArchive(2, 1);
    shared.needExp = shared.gold;
    shared.preLoginDay = shared.birthDay;
    shared.preAutoOpenEvaluateTime = shared.birthDay;
    cases.push_back({"equal strings written once", shared});
    return cases;
}

TEST(ArchiveCodec, RoundTripsThroughOurWriterAndReader) {
    for (const auto& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        // Comparing the JSON text compares what the shared pointers hold, not their addresses,
        // which differ after decoding.
        EXPECT_EQ(ArchiveJson::toJson(roundTrip(c.archive)), ArchiveJson::toJson(c.archive));
    }
}

TEST(ArchiveCodec, LinesKeepTheOrderTheyWereAddedIn) {
    Archive a;
    a.engineDic = std::make_shared<EngineDic>();
    // The ids are deliberately unsorted: a map ordered by key would give 1, 2, 5, 9 and fail
    // below.
    for (int id : {5, 2, 9, 1}) (*a.engineDic)[id] = std::make_shared<EngineInfo>(EngineInfo{.id = id, .state = 2});
    (*a.engineDic)[2]->earnLv = 7; // a change in place keeps the line where it was
    const std::string bytes = ArchiveCodec::encode(a);
    std::string error;
    const auto read = ArchiveCodec::decode(bytes, error);
    ASSERT_TRUE(read) << error;
    std::vector<int> ids;
    for (const auto& [id, line] : *read->engineDic) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{5, 2, 9, 1}));
    EXPECT_EQ(read->engineDic->at(2)->earnLv, 7);
    // Encoding the decoded archive again must give identical bytes, so loading and saving changes
    // nothing.
    EXPECT_EQ(ArchiveCodec::encode(*read), bytes);
}

TEST(ArchiveCodec, EqualStringsAreWrittenOnce) {
    Archive a;
    a.birthDay = a.preLoginDay = a.preAutoOpenEvaluateTime = "20240101";
    const std::string bytes = ArchiveCodec::encode(a);
    // The first and last match coincide when the text stands in the bytes once, though three
    // fields hold it.
    EXPECT_EQ(bytes.find("20240101"), bytes.rfind("20240101"));
}

// ---------------------------------------------------------------- other valid forms

// Bytes of a hand-made stream.
struct Stream {
    std::string b;
    Stream& u8(int v) {
        b.push_back(char(v));
        return *this;
    }
    // Little-endian, lowest byte first: 7 becomes 07 00 00 00 and -1 becomes ff ff ff ff.
    Stream& i32(std::int32_t v) {
        for (int k = 0; k < 4; ++k) u8((std::uint32_t(v) >> (8 * k)) & 0xff);
        return *this;
    }
    // Low half first, then the high half, which keeps the whole value little-endian.
    Stream& i64(std::int64_t v) {
        i32(std::int32_t(v));
        return i32(std::int32_t(v >> 32));
    }
    // Writes the length as one byte, so the text must stay under 128 bytes: in this format the
    // high bit means another length byte follows.
    Stream& str(std::string_view s) {
        u8(int(s.size()));
        b.append(s);
        return *this;
    }
    // Names object 1 as the root, so the Archive record that follows must carry id 1.
    Stream& header() { return u8(0).i32(1).i32(-1).i32(1).i32(0); }
};

constexpr const char* kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Members in another order, without types, extra and missing members,
// a string used twice, metadata reused by id, a library record in the
// middle, enum-typed boost kinds and the single-object array form.
std::string otherForms() {
    Stream s;
    s.header().u8(12).i32(2).str(kLib);
    s.u8(3).i32(1).str("Archive").i32(6).str("gold").str("extraThing").str("level").str("birthDay").str("buffLst")
        .str("engineDic").i32(2);
    // The values follow in the order the names were listed: gold is string 3, and birthDay below
    // refers back to it, so both read "12345".
    s.u8(6).i32(3).str("12345");
    s.u8(8).u8(6).i64(0x400921fb54442d18); // a double nobody reads
    s.u8(8).u8(8).i32(7);
    s.u8(9).i32(3);
    s.u8(9).i32(4);
    s.u8(9).i32(5);
    // The list and the map are objects 4 and 5, referred to above before they are defined; their
    // arrays, 6 and 7, come later still.
    s.u8(4).i32(4).str("System.Collections.Generic.List`1[[EventBuffInfo]]").i32(2).str("_size").str("_items")
        .u8(0).u8(5).u8(8);
    s.i32(2).u8(9).i32(6);
    s.u8(2).i32(5).str("System.Collections.Generic.Dictionary`2[[System.Int32],[EngineInfo]]").i32(1)
        .str("KeyValuePairs").u8(9).i32(7);
    // Three slots for a list whose _size is 2.
    s.u8(16).i32(6).i32(3);
    s.u8(5).i32(8).str("EventBuffInfo").i32(2).str("times").str("type").u8(0).u8(4).u8(8).str("gameEventType").i32(2)
        .i32(2);
    s.i32(30).u8(5).i32(9).str("gameEventType").i32(1).str("value__").u8(0).u8(8).i32(2).i32(4);
    // Objects 10 and 11 take their member layout from objects 8 and 9, so only the values follow:
    // times INT32_MAX and kind 2.
    s.u8(1).i32(10).i32(8).i32(INT32_MAX).u8(1).i32(11).i32(9).i32(2);
    s.u8(10); // beyond the list's size: ignored
    s.u8(16).i32(7).i32(1);
    s.u8(12).i32(12).str("Other, Version=1.0.0.0");
    s.u8(4).i32(-13).str("System.Collections.Generic.KeyValuePair`2").i32(2).str("value").str("key").u8(4).u8(0)
        .str("EngineInfo").i32(2).u8(8);
    // The value comes before the key here and points ahead to object 14; the key is 5.
    s.u8(9).i32(14).i32(5);
    s.u8(5).i32(14).str("EngineInfo").i32(3).str("state").str("id").str("bogus").u8(0).u8(0).u8(1).u8(8).u8(8).i32(2);
    s.i32(2).i32(5).u8(6).i32(15).str("x");
    s.u8(11);
    return s.b;
}

TEST(ArchiveCodec, ReadsOtherValidForms) {
    std::string error;
    auto a = ArchiveCodec::decode(otherForms(), error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->level, 7);
    EXPECT_EQ(a->gold, "12345");
    EXPECT_EQ(a->birthDay, "12345");
    EXPECT_EQ(a->needExp, "0"); // missing: new-record value
    ASSERT_TRUE(a->buffLst);
    ASSERT_EQ(a->buffLst->size(), 2u);
    EXPECT_EQ(*(*a->buffLst)[0], (EventBuffInfo{gameEventType::superAccelerate, 30, 0}));
    EXPECT_EQ(*(*a->buffLst)[1], (EventBuffInfo{gameEventType::productivityAccelerate, INT32_MAX, 0}));
    ASSERT_TRUE(a->engineDic);
    ASSERT_EQ(a->engineDic->size(), 1u);
    // The stream gives only id 5 and state 2; the other fields keep their defaults, and "bogus" is
    // ignored.
    EXPECT_EQ(*a->engineDic->at(5), (EngineInfo{5, 1, 1, 1, 2, 0, 0, false}));
}

// ---------------------------------------------------------------- damaged input

std::string patched(std::string bytes, std::string_view find, std::string_view with, std::size_t offset = 0) {
    const auto at = bytes.find(find);
    EXPECT_NE(at, std::string::npos) << "pattern not found";
    // Overwrites with.size() bytes starting `offset` into the match, so the total length and
    // everything behind the patch stay as they were.
    if (at != std::string::npos) bytes.replace(at + offset, with.size(), with);
    return bytes;
}

TEST(ArchiveCodec, RejectsDamagedInputWithAReason) {
    const std::string good = ArchiveCodec::encode(sampleArchive(3, 2));
    // Class type, name length 13, name and library id 2, as they follow the length in the boost
    // array's record. The literals are split because a hex escape would swallow the 'E', and the
    // explicit size 4 keeps the zero bytes.
    const std::string itemsType = std::string("\x04\x0d") + "EventBuffInfo" + std::string("\x02\0\0\0", 4);
    std::string hugeArray = good;
    // The four bytes before the match are the array length, which becomes 0x7fffffff.
    hugeArray.replace(good.find(itemsType) - 4, 4, "\xff\xff\xff\x7f");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty file", "", "truncated"},
        {"not a stream", "hello world, this is text", "header"},
        {"wrong root class", patched(good, "\x07" "Archive", "\x07" "Archivx"), "not an Archive"},
        {"wrong record type", good.substr(0, good.size() - 1) + "\x2a", "record type 42"},
        {"huge array length", hugeArray, "beyond"},
        {"reference to an unknown id", patched(good, std::string("\x09\x05\0\0\0", 5), "\x7f", 1), "unknown object id"},
        {"huge string length", patched(good, std::string("\x06\x03\0\0\0", 5), "\xff\xff\xff\xff\x07", 5), "truncated"},
        {"an id defined twice", patched(good, std::string("\x06\x04\0\0\0", 5), "\x03", 1), "defined twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ArchiveCodec::decode(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ArchiveCodec, RejectsEveryTruncation) {
    const std::string good = ArchiveCodec::encode(sampleArchive(3, 2));
    // Runs from the empty input to the stream lacking just its last byte.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(ArchiveCodec::decode(std::string_view(good).substr(0, n), error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }
}

// Runs of nulls may claim any length; they must not cost memory.
TEST(ArchiveCodec, ClaimedNullRunsCostNothing) {
    Stream s;
    s.header().u8(12).i32(2).str(kLib);
    s.u8(3).i32(1).str("Archive").i32(1).str("buffLst").i32(2).u8(9).i32(4);
    s.u8(2).i32(4).str("List").i32(2).str("_items").str("_size").u8(9).i32(5).u8(8).u8(8).i32(INT32_MAX);
    // An array of 2,147,483,647 slots filled by a single null record of five bytes, matching the
    // _size above, so no length contradicts another.
    s.u8(16).i32(5).i32(INT32_MAX).u8(14).i32(INT32_MAX);
    s.u8(11);
    std::string error;
    EXPECT_FALSE(ArchiveCodec::decode(s.b, error));
    EXPECT_NE(error.find("empty slots"), std::string::npos) << error;
}

} // namespace

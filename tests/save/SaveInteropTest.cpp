#include <gtest/gtest.h>

#include <cstdlib>

#include "SaveSamples.h"
#include "save/ArchiveCodec.h"
#include "save/ArchiveJson.h"

using namespace savetest;
namespace fs = std::filesystem;

namespace {

// Runs the .NET save program; both exes are built next to the tests.
class SaveInterop : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(BELTWORKS_MONO).empty() || !fs::exists(BELTWORKS_INTEROP_INT))
            GTEST_SKIP() << "mono and mcs are not installed; scripts/setup installs mono-runtime and mono-mcs";
    }

    static bool mono(const char* exe, const std::string& args) {
        const std::string cmd = std::string("'") + BELTWORKS_MONO + "' '" + exe + "' " + args;
        return std::system(cmd.c_str()) == 0;
    }
    std::string at(const char* name) const { return "'" + (dir.path() / name).string() + "'"; }

    static nlohmann::json ours(const Archive& a) { return nlohmann::json::parse(ArchiveJson::toJson(a).dump()); }

    TempDir dir;
};

Archive oddArchive() {
    Archive a = sampleArchive(6, 3);
    a.gold = std::string(300, '7');
    a.needExp = "";
    a.lastOffLineTime = -1;
    a.preAutoOpenEvaluateTime = "d\xc3\xa9j\xc3\xa0 \"vu\"\n\xe6\x97\xa5";
    (*a.engineDic)[-2] = nullptr;
    (*a.buffLst)[1]->times = -30;
    a.buffLst->push_back(nullptr);
    return a;
}

// Both declarations of the boost kind, int and enum, read our int.
TEST_F(SaveInterop, MonoReadsOurSave) {
    for (const char* exe : {BELTWORKS_INTEROP_INT, BELTWORKS_INTEROP_ENUM})
        for (const Archive& a : {Archive{}, oddArchive(), sampleArchive(45, 5)}) {
            SCOPED_TRACE(exe);
            writeFile(dir.path() / "AAAA", ArchiveCodec::encode(a));
            ASSERT_TRUE(mono(exe, "read " + at("AAAA") + " " + at("read.json")));
            EXPECT_EQ(nlohmann::json::parse(readFile(dir.path() / "read.json")), ours(a));
        }
}

// The strongest check of byte compatibility: .NET reads our file and writes
// it again, and the bytes do not change. The line and boost counts walk
// across the points where the dictionary and the list grow.
TEST_F(SaveInterop, MonoRewritesOurBytesUnchanged) {
    std::vector<Archive> records = {Archive{}, oddArchive()};
    for (int n : {0, 1, 3, 4, 5, 8, 9, 17, 18, 37, 38, 45, 89, 90})
        records.push_back(sampleArchive(n, n));
    Archive shared = sampleArchive(2, 1);
    shared.needExp = shared.gold;
    shared.preLoginDay = shared.birthDay;
    shared.preAutoOpenEvaluateTime = shared.birthDay;
    records.push_back(shared);
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        const std::string bytes = ArchiveCodec::encode(records[k]);
        writeFile(dir.path() / "AAAA", bytes);
        ASSERT_TRUE(mono(BELTWORKS_INTEROP_INT, "rewrite " + at("AAAA") + " " + at("again")));
        EXPECT_TRUE(readFile(dir.path() / "again") == bytes) << "the formatter wrote other bytes";
    }
}

// .NET writes lines, boosts and odd values; we read the same record. The
// second program declares the boost kind as an enum field.
TEST_F(SaveInterop, WeReadMonoSave) {
    for (const char* exe : {BELTWORKS_INTEROP_INT, BELTWORKS_INTEROP_ENUM}) {
        SCOPED_TRACE(exe);
        ASSERT_TRUE(mono(exe, "write " + at("AAAA") + " " + at("written.json")));
        std::string error;
        auto a = ArchiveCodec::decode(readFile(dir.path() / "AAAA"), error);
        ASSERT_TRUE(a) << error;
        EXPECT_EQ(ours(*a), nlohmann::json::parse(readFile(dir.path() / "written.json")));
    }
}

} // namespace

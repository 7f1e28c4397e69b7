/*
 * Checks the preference store against real files: typed values go in through one Runtime and are
 * read back through another on the same directory, as after a restart. Other tests place a damaged
 * file or entry, leftover temporaries or an obstacle before or during a run, then look at the
 * values, the warnings and the directory. Because the store reads its file when a Runtime starts,
 * a prepared prefs.json must be in place before the Runtime is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TempDataDir.h"

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempDataDir;

namespace {

// Reads the file without the store, so the format on disk is checked on its own.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(PrefsTest, ValuesAndTypesSurviveARestart) {
    TempDataDir dir;
    // A key outside ASCII must survive the file as well as a value does.
    const std::string unicodeKey = "名前 ✓";
    {
        // The inner block ends this Runtime before the file is read and the next one opens it.
        Runtime rt(dir.options());
        auto& p = rt.prefs();
        p.setInt("soundOpen", 0);
        p.setInt("languageID", 3);
        p.setFloat("volume", 0.37f);
        p.setString("EnginData", "{\"Rebirth0\":2}");
        p.setString(unicodeKey, "zweiter Wert ü");
        p.setInt("gone", 9);
        p.deleteKey("gone");
    }
    const auto file = readJson(dir.path / "prefs.json");
    EXPECT_EQ(file["languageID"], (nlohmann::json{{"t", "int"}, {"v", 3}}));
    // Needed beside the comparison above, because the JSON library finds 3 and 3.0 equal.
    EXPECT_TRUE(file["languageID"]["v"].is_number_integer()) << "an int must stay an int in the file";

    Runtime rt(dir.options());
    auto& p = rt.prefs();
    EXPECT_EQ(p.getInt("soundOpen", 1), 0);
    EXPECT_EQ(p.getInt("languageID", -1), 3);
    EXPECT_EQ(p.getFloat("volume"), 0.37f) << "floats round-trip exactly";
    EXPECT_EQ(p.getString("EnginData"), "{\"Rebirth0\":2}");
    EXPECT_EQ(p.getString(unicodeKey), "zweiter Wert ü");
    EXPECT_FALSE(p.hasKey("gone"));
    EXPECT_EQ(p.getInt("gone", -1), -1);

    p.deleteAll();
    EXPECT_FALSE(p.hasKey("languageID"));
    // The first Runtime is still alive here, so the deletion must have reached the disk already
    // and not wait for its shutdown.
    Runtime again(dir.options());
    EXPECT_FALSE(again.prefs().hasKey("soundOpen")) << "deleteAll is written through";
}

TEST(PrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
    TempDataDir dir;
    Runtime rt(dir.options());
    auto& p = rt.prefs();
    p.setInt("n", 5);
    p.setString("s", "7");
    p.setFloat("f", 1.5f);
    LogCapture log;
    EXPECT_EQ(p.getString("n", "def"), "def");
    // No conversion takes place, not even from int to float: the stored 5 is passed over for the
    // default 2.5.
    EXPECT_EQ(p.getFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(p.getInt("s", -1), -1);
    EXPECT_EQ(p.getInt("f", -1), -1);
    // A read with the wrong type leaves the entry where it was.
    EXPECT_TRUE(p.hasKey("n"));
    EXPECT_TRUE(log.contains(Log::Level::Warning, R"("n" is stored as int, read as string)"));

    // Overwriting with another type replaces the entry's type too.
    p.setString("n", "now text");
    EXPECT_EQ(p.getInt("n", -1), -1);
    EXPECT_EQ(p.getString("n"), "now text");
}

TEST(PrefsTest, OddValuesAreRefusedWithAWarning) {
    TempDataDir dir;
    Runtime rt(dir.options());
    auto& p = rt.prefs();
    LogCapture log(Log::Level::Warning);
    p.setFloat("nan", std::nanf(""));
    p.setFloat("inf", INFINITY);
    p.setString("bad", std::string("\xff\xfe", 2));
    // Here the key is the broken part: a lone lead byte without its second byte is not valid
    // UTF-8.
    p.setInt(std::string("\xc3", 1), 1);
    EXPECT_FALSE(p.hasKey("nan"));
    EXPECT_FALSE(p.hasKey("inf"));
    EXPECT_FALSE(p.hasKey("bad"));
    // Four refused writes give one warning each: two floats, one value and one key.
    EXPECT_EQ(log.lines.size(), 4u);
    p.setInt("ok", 1);
    Runtime again(dir.options());
    EXPECT_EQ(again.prefs().getInt("ok"), 1) << "the file stays readable";
}

// The label names the test and appears in failures; the content becomes the whole of prefs.json.
struct DamagedCase {
    const char* label;
    std::string content;
};

class PrefsDamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PrefsDamagedFile, IsSetAsideAndTheStoreStartsEmpty) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path);
    // Written before the Runtime is built, since the store reads the file at start.
    writeText(dir.path / "prefs.json", GetParam().content);

    LogCapture log(Log::Level::Warning);
    Runtime rt(dir.options());
    auto& p = rt.prefs();
    EXPECT_TRUE(log.contains(Log::Level::Warning, "is damaged")) << GetParam().label;
    EXPECT_FALSE(p.hasKey("k"));

    std::vector<std::string> aside;
    for (const auto& name : dir.fileNames())
        if (name.starts_with("prefs.json.damaged-")) aside.push_back(name);
    // One copy exactly: the damaged file is neither dropped nor set aside twice.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(dir.path / aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), GetParam().content) << "kept byte for byte";

    // After the damaged file has moved away, its name must accept a fresh store that the next
    // start can read.
    p.setInt("k", 4);
    Runtime again(dir.options());
    EXPECT_EQ(again.prefs().getInt("k"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamagedFile,
    ::testing::Values(DamagedCase{"empty", ""}, DamagedCase{"garbage", "\x01\x02not json at all"},
                      DamagedCase{"truncated", R"({"k": {"t": "int", "v": 3)"}, DamagedCase{"array", "[1, 2, 3]"},
                      // Deep enough to overflow the stack of a recursive reader.
                      DamagedCase{"nested too deep", R"({"k": {"t": "string", "v": )" + std::string(200000, '[') +
                                                         std::string(200000, ']') + "}}"}),
    [](const auto& info) {
        // GoogleTest allows no spaces in a test name, so "nested too deep" becomes
        // "nested_too_deep".
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(PrefsTest, ADamagedEntryCostsOnlyThatEntry) {
    struct Case {
        const char* label;
        const char* entry;
        // A part of the warning that tells why the entry was refused.
        const char* why;
    };
    const Case cases[] = {
        {"bare value", "3", "is not {"},
        {"int holds text", R"({"t": "int", "v": "3"})", "is not a 32-bit int"},
        {"int holds fraction", R"({"t": "int", "v": 1.5})", "is not a 32-bit int"},
        {"int too large", R"({"t": "int", "v": 1e30})", "is not a 32-bit int"},
        {"unknown type", R"({"t": "bool", "v": true})", "unknown type"},
        {"float overflows", R"({"t": "float", "v": 1e300})", "is not a finite float"},
        {"missing value", R"({"t": "string"})", "is not {"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDataDir dir;
        std::filesystem::create_directories(dir.path);
        // A good entry stands on either side of the damaged one, so stopping at the damage would
        // lose the second.
        writeText(dir.path / "prefs.json", std::string(R"({"EnginData": {"t": "string", "v": "{\"Rebirth0\":2}"},)") +
                                               R"("k": )" + c.entry + R"(, "totalResetCount": {"t": "int", "v": 2}})");
        LogCapture log(Log::Level::Warning);
        {
            Runtime rt(dir.options());
            // The default 7 differs from the numbers in the damaged entries, so none of them can
            // pass for it.
            EXPECT_EQ(rt.prefs().getInt("k", 7), 7);
            EXPECT_EQ(rt.prefs().getString("EnginData"), "{\"Rebirth0\":2}");
            EXPECT_EQ(rt.prefs().getInt("totalResetCount"), 2);
            // This change makes the store write its file, which must then carry the good entries
            // along with the new one.
            rt.prefs().setInt("other", 1);
        }
        EXPECT_TRUE(log.contains(Log::Level::Warning, "\"k\"")) << "the entry is named";
        EXPECT_TRUE(log.contains(Log::Level::Warning, c.why));
        // That wording belongs to a file refused as a whole; here the file stays in use and
        // nothing is set aside.
        EXPECT_FALSE(log.contains("is damaged"));
        for (const auto& name : dir.fileNames()) EXPECT_FALSE(name.starts_with("prefs.json.damaged")) << name;
        Runtime again(dir.options());
        EXPECT_EQ(again.prefs().getInt("totalResetCount"), 2) << "the rest is written back";
        EXPECT_EQ(again.prefs().getInt("other"), 1);
    }
}

TEST(PrefsTest, WritesLeaveNoTemporaryFiles) {
    TempDataDir dir;
    Runtime rt(dir.options());
    // The remainder by 5 gives the keys k0 to k4, written four times over. With k0 deleted, 4
    // entries remain.
    for (int i = 0; i < 20; ++i) rt.prefs().setInt("k" + std::to_string(i % 5), i);
    rt.prefs().deleteKey("k0");
    for (const auto& name : dir.fileNames())
        EXPECT_EQ(name.find(AtomicFile::kTempMarker), std::string::npos) << name;
    EXPECT_EQ(readJson(dir.path / "prefs.json").size(), 4u);
}

TEST(PrefsTest, TemporaryFilesLeftByAKilledWriteAreRemovedAtOpen) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path);
    writeText(dir.path / "prefs.json", R"({"k": {"t": "int", "v": 3}})");
    // Both names continue prefs.json with the temporary marker, so they count as this store's
    // leftovers; other.tmp-1 does not.
    for (const char* leftover : {"prefs.json.tmp-123-0", "prefs.json.tmp-456-7"}) writeText(dir.path / leftover, "{");
    writeText(dir.path / "other.tmp-1", "not ours");

    LogCapture log(Log::Level::Info);
    Runtime rt(dir.options());
    EXPECT_EQ(rt.prefs().getInt("k"), 3);
    const auto names = dir.fileNames();
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const auto& n) { return n.starts_with("prefs.json.tmp-"); }), 0);
    EXPECT_NE(std::find(names.begin(), names.end(), "other.tmp-1"), names.end()) << "another file's temporaries stay";
    EXPECT_TRUE(log.contains(Log::Level::Info, "removed 2 leftover"));
}

TEST(PrefsTest, AnIntOutsideItsRangeReadsAsTheDefaultWithAWarning) {
    TempDataDir dir;
    Runtime rt(dir.options());
    auto& p = rt.prefs();
    struct Case { int stored; int read; };
    // Both ends of the range 0 to 8 are allowed, so 0 and 8 come back as stored, while 12 and -5
    // give the default 1.
    for (const Case c : {Case{0, 0}, Case{8, 8}, Case{12, 1}, Case{-5, 1}}) {
        p.setInt("languageID", c.stored);
        // Opened after setInt, so only the read can add lines to it.
        LogCapture log(Log::Level::Warning);
        EXPECT_EQ(p.getIntWithin("languageID", 0, 8, 1), c.read) << c.stored;
        // A warning is due just when the value was replaced.
        EXPECT_EQ(log.lines.size(), c.stored == c.read ? 0u : 1u) << c.stored;
    }
    p.setString("languageID", "huge");
    EXPECT_EQ(p.getIntWithin("languageID", 0, 8, 1), 1) << "another type";
}

TEST(PrefsTest, AFailingWriteKeepsValuesInMemoryUntilSaveSucceeds) {
    TempDataDir dir;
    Runtime rt(dir.options());
    auto& p = rt.prefs();
    p.setInt("before", 1);
    // A directory in the file's place makes the final rename fail, even for root.
    std::filesystem::remove(dir.path / "prefs.json");
    // The entry set before stays in memory, though its file is gone.
    std::filesystem::create_directory(dir.path / "prefs.json");

    LogCapture log(Log::Level::Warning);
    // Both changes fail to reach the disk, yet they remain readable and share one error line.
    p.setInt("during", 2);
    p.setString("during2", "x");
    EXPECT_EQ(p.getInt("during"), 2);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(), [](auto& l) { return l.level == Log::Level::Error; }), 1)
        << "one error, not one per change";
    // An explicit save reports the failure to its caller through the result.
    EXPECT_FALSE(p.save());
    for (const auto& name : dir.fileNames())
        EXPECT_EQ(name.find(AtomicFile::kTempMarker), std::string::npos) << "a failed write cleans up: " << name;

    std::filesystem::remove(dir.path / "prefs.json");
    // With the obstacle gone, one save writes the values from before and during the failure.
    EXPECT_TRUE(p.save());
    Runtime again(dir.options());
    EXPECT_EQ(again.prefs().getInt("before"), 1);
    EXPECT_EQ(again.prefs().getInt("during"), 2);
    EXPECT_EQ(again.prefs().getString("during2"), "x");
}

TEST(PrefsTest, AnUncreatableDataDirectoryIsLoggedAndTheStoreStillWorks) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path);
    writeText(dir.path / "blocker", "a file where a directory should be");
    auto options = dir.options();
    // A directory cannot be created beneath a regular file, whatever rights the test runs with.
    options.dataDir = dir.path / "blocker" / "data";

    LogCapture log(Log::Level::Warning);
    Runtime rt(options);
    EXPECT_TRUE(log.contains(Log::Level::Error, "cannot create the data directory"));
    rt.prefs().setFloat("f", 2.5f);
    EXPECT_EQ(rt.prefs().getFloat("f"), 2.5f);
    // The value above lives in memory alone, and save says so by returning false.
    EXPECT_FALSE(rt.prefs().save());
}

TEST(PrefsTest, WithoutADataDirectoryTheStoreLivesInMemory) {
    Runtime rt; // default options: no data directory
    rt.prefs().setInt("k", 3);
    EXPECT_EQ(rt.prefs().getInt("k"), 3);
    EXPECT_TRUE(rt.prefs().filePath().empty());
    // With no file to write, save counts as a success, unlike with a directory that could not be
    // created.
    EXPECT_TRUE(rt.prefs().save());
}

} // namespace

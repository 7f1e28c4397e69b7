/*
 * Runs the save command in-process and checks what it prints, returns and writes. The helper save
 * passes arguments to runSave and captures both streams, and shown parses the output of the show
 * command as JSON. The fixture tests work on saves in temporary directories, made either by the
 * game itself or by encoding a sample archive. The two interop tests let a .NET program under mono
 * write the file first, and are skipped where that is not installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/SaveCommand.h"
#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "save/ArchiveCodec.h"
#include "save/ArchiveJson.h"
#include "tests/save/SaveSamples.h"
#include "tests/support/ShippedGame.h"

namespace fs = std::filesystem;
using savetest::readFile;
using savetest::sampleArchive;
using savetest::writeFile;

namespace {

// In these tests status 0 is success, 1 a file that check rejects, and 2 an edit that is refused.
struct Result {
    int status;
    std::string out, err;
};

// Adds the subcommand word, so that tests list only what follows it.
Result save(std::vector<std::string> args) {
    args.insert(args.begin(), "save");
    std::ostringstream out, err;
    const int status = runSave(CommandLine::parse(args), out, err);
    return {status, out.str(), err.str()};
}

// ASSERT_EQ cannot be used in a function that returns a value. A failed show is recorded first,
// and parsing output that is not JSON then throws and ends the test.
nlohmann::json shown(const fs::path& file) {
    const Result r = save({"show", file.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// GoogleTest builds a new fixture for each test, so each gets its own directory and file names can
// repeat.
class SaveCommand : public ::testing::Test {
protected:
    fs::path file(const char* name) const { return dir.path() / name; }
    savetest::TempDir dir;
};

} // namespace

// The game's own save, shown from its data directory, carries the game
// state's values under the game state's names.
TEST_F(SaveCommand, ShowsTheSaveTheGameWrote) {
    testsupport::TempDataDir data;
    nlohmann::json live;
    {
        // This block ends the game before the save is read; live is taken while the game still
        // runs and outlasts it.
        shippedgame::PlatformScope platform;
        driver::Driver driver(shippedgame::options(data), shippedgame::boot);
        driver.seconds(5);
        ASSERT_NE(GameMgr::getInst(), nullptr);
        GameMgr::getInst()->addGold(BigInteger(4321), true);
        live = GameMgr::getInst()->toJson();
        driver.quitGame();
    }
    const Result r = save({"show", "--data-dir", data.path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto saved = nlohmann::json::parse(r.out);
    for (const char* field : {"level", "gold", "needExp", "guideIndex", "loginNum", "isNewPlayer"})
        EXPECT_EQ(saved.at(field), live.at(field)) << field;
    EXPECT_EQ(saved["engineDic"]["1"]["state"], 2);
}

TEST_F(SaveCommand, EditWritesThroughTheSaverAndKeepsEverythingElse) {
    const Archive before = sampleArchive(3, 2);
    writeFile(file("AAAA"), ArchiveCodec::encode(before));
    const Result r = save({"edit", file("AAAA").string(), "--set", "level=12", "--set", "gold=98765432109876543210",
                           "--set", "engineDic.5.state=2", "--set", "engineDic.2.earnLv=100", "--set",
                           "isEvaluate=false", "--set", "birthDay=null", "--out", file("B").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(file("AAAA")), ArchiveCodec::encode(before)) << "--out leaves the original alone";

    nlohmann::json expected = ArchiveJson::toJson(before);
    expected["level"] = 12;
    expected["gold"] = "98765432109876543210";
    expected["engineDic"]["2"]["earnLv"] = 100;
    // A created record takes its id from the key, and the defaults for every other field but
    // state.
    expected["engineDic"]["5"] = ArchiveJson::toJson(EngineInfo{.id = 5, .state = 2});
    expected["isEvaluate"] = false;
    expected["birthDay"] = nullptr;
    // Dumping and parsing puts the expected value through the same text form as the command's
    // output.
    EXPECT_EQ(shown(file("B")), nlohmann::json::parse(expected.dump()));

    // Without --out the file is replaced the saver's way: the old one stays as the backup.
    ASSERT_EQ(save({"edit", file("AAAA").string(), "--set", "guideIndex=5"}).status, 0);
    EXPECT_EQ(shown(file("AAAA"))["guideIndex"], 5);
    EXPECT_EQ(readFile(file("AAAA.bak")), ArchiveCodec::encode(before));
}

TEST_F(SaveCommand, BadEditsSayWhyAndWriteNothing) {
    writeFile(file("AAAA"), ArchiveCodec::encode(sampleArchive()));
    const std::string original = readFile(file("AAAA"));
    const struct {
        const char* set;
        const char* says;
    } cases[] = {
        {"levl=3", "no such field"},
        {"level=twelve", "not a whole number"},
        {"level=99999999999", "not a whole number"},
        {"gold=-5", "not a decimal number"},
        {"gold=1e9", "not a decimal number"},
        {"secretAgree=yes", "true or false"},
        {"engineDic.2.earnLv=101", "outside 1..100"},
        {"engineDic.2.speed=3", "no such field"},
        {"engineDic.x.state=2", "not a whole number"},
        {"engineDic.2.id=4", "its key"},
        {"engineDic=3", "one by one"},
        {"level", "FIELD=VALUE"},
        // Well-formed, but outside what the tables and rules allow.
        {"level=251", "level 251 is outside 1..250"},
        {"level=0", "level 0 is outside 1..250"},
        {"birthDay=20261399", "birthDay \"20261399\" is not a real yyyyMMdd day"},
        {"preLoginDay=20230229", "is not a real yyyyMMdd day"},
        {"totalResetCount=-50", "totalResetCount -50 is negative"},
        {"loginDay=-3", "loginDay -3 is negative"},
        {"useBuffNum=-1", "useBuffNum -1 is negative"},
        {"guideIndex=-5", "guideIndex -5 is outside 0..5"},
        {"guideIndex=99", "guideIndex 99 is outside 0..5"},
        {"lastOffLineTime=-1", "lastOffLineTime -1 is outside"},
        {"engineDic.99.state=2", "line 99 does not exist"},
        {"engineDic.0.state=2", "line 0 does not exist"},
        {"engineDic.-1.state=2", "line -1 does not exist"},
        {"engineDic.2.state=1", "state 1 is neither"},
        {"engineDic.2.unlockAdsNum=-2", "unlockAdsNum -2 is negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Without --out a write would land on the original, so comparing the file after each case
        // proves that nothing was written.
        const Result r = save({"edit", file("AAAA").string(), "--set", c.set});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(readFile(file("AAAA")), original);
    }
}

TEST_F(SaveCommand, CheckTellsValidFromDamagedAndWhy) {
    const std::string good = ArchiveCodec::encode(sampleArchive(4, 1));
    // Carries three faults at once. The loop looks for the id mismatch and the checks after it for
    // the other two, so check must report all three and not stop at the first.
    Archive odd = sampleArchive(2, 1);
    odd.needExp = "";
    (*odd.engineDic)[7] = std::make_shared<EngineInfo>(EngineInfo{.id = 6, .state = 1});
    // Half a stream, no bytes, filler and a changed first byte all count as unreadable, while two
    // bytes after a whole stream get a message of their own.
    const struct {
        const char* name;
        std::string bytes;
        int status;
        const char* says;
    } cases[] = {
        {"good", good, 0, "valid save, level 42, 4 line records"},
        {"cut", good.substr(0, good.size() / 2), 1, "not a readable save"},
        {"empty", "", 1, "not a readable save"},
        {"garbage", std::string(300, '\x7f'), 1, "not a readable save"},
        {"bad header", std::string(good).replace(0, 1, "\x55"), 1, "not a readable save"},
        {"odd", ArchiveCodec::encode(odd), 1, "line 7 holds the record of line 6"},
        {"trailing bytes", good + "xy", 1, "2 bytes after the end of the stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(c.name), c.bytes);
        const Result r = save({"check", file(c.name).string()});
        EXPECT_EQ(r.status, c.status);
        // Looked for in both streams, as the verdict on a good save and the complaints need not
        // share one.
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
    const Result odd2 = save({"check", file("odd").string()});
    EXPECT_NE(odd2.err.find("needExp \"\" is not a decimal number"), std::string::npos) << odd2.err;
    EXPECT_NE(odd2.err.find("state 1 is neither"), std::string::npos) << odd2.err;
    EXPECT_EQ(save({"check", file("missing").string()}).status, 1);
    fs::create_directory(file("folder"));
    const Result folder = save({"check", file("folder").string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("is a directory"), std::string::npos) << folder.err;
}

// A save written by .NET's binary formatter is shown like our own (the
// interop label: it needs mono).
TEST(SaveInteropInspect, ShowsASaveWrittenByDotNet) {
    if (std::string(BELTWORKS_MONO).empty() || !fs::exists(BELTWORKS_INTEROP_INT))
        GTEST_SKIP() << "mono and mcs are not installed; scripts/setup installs mono-runtime and mono-mcs";
    savetest::TempDir dir;
    const fs::path saveFile = dir.path() / "AAAA", written = dir.path() / "written.json";
    // The .NET program writes the save and a JSON of the same values, so the expectation does not
    // pass through our own encoder. Quotes keep paths with spaces whole.
    const std::string cmd = std::string("'") + BELTWORKS_MONO + "' '" + BELTWORKS_INTEROP_INT + "' write '" +
                            saveFile.string() + "' '" + written.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(shown(saveFile), nlohmann::json::parse(readFile(written)));
}

// .NET's dictionary keeps the order lines were added in, and so does the
// save; members of a later version's Archive are kept where they stood: an
// edit of such a file changes only the bytes of the edited field.
TEST(SaveInteropInspect, AnEditKeepsTheLinesOrderAndTheUnknownMembers) {
    if (std::string(BELTWORKS_MONO).empty() || !fs::exists(BELTWORKS_INTEROP_EXTRA))
        GTEST_SKIP() << "mono and mcs are not installed; scripts/setup installs mono-runtime and mono-mcs";
    savetest::TempDir dir;
    const fs::path saveFile = dir.path() / "AAAA";
    const std::string cmd = std::string("'") + BELTWORKS_MONO + "' '" + BELTWORKS_INTEROP_EXTRA + "' write-reversed '" +
                            saveFile.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Members the Archive type does not know are shown under unknownMembers with their values
    // kept, null and negative ones included.
    const nlohmann::json unknown = shown(saveFile).at("unknownMembers");
    EXPECT_EQ(unknown, nlohmann::json::parse(R"({"futureCounter": 41, "futureNote": "from a later version",
        "futureRate": 0.25, "futureSmall": -3, "futureMark": 233, "futureNothing": null})"));
    const Result checked = save({"check", saveFile.string()});
    EXPECT_EQ(checked.status, 0) << checked.err;
    const std::string dotNet = readFile(saveFile);
    std::string error;
    const auto read = ArchiveCodec::decode(dotNet, error);
    ASSERT_TRUE(read) << error;
    std::vector<int> order;
    // Iteration follows the stored order; a container sorted by key would give 1, 2, 3 here.
    for (const auto& [id, line] : *read->engineDic) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));

    // Equal bytes can only come out if the file already holds level 5, so this edit tests the bare
    // decode and encode round trip.
    const Result same = save({"edit", saveFile.string(), "--set", "level=5", "--out", (dir.path() / "same").string()});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(readFile(dir.path() / "same"), dotNet) << "byte for byte";
    const Result added = save({"edit", saveFile.string(), "--set", "engineDic.4.state=2", "--out", (dir.path() / "added").string()});
    ASSERT_EQ(added.status, 0) << added.err;
    const auto withNew = ArchiveCodec::decode(readFile(dir.path() / "added"), error);
    ASSERT_TRUE(withNew) << error;
    order.clear();
    for (const auto& [id, line] : *withNew->engineDic) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4})) << "a new line goes last";
}

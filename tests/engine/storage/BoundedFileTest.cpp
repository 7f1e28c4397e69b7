/*
 * Checks the two ways the storage code copes with unexpected files: reading under a size cap that
 * depends on the kind of file, and moving a damaged file out of the way under a free name. Both
 * tests put real files, links, directories or pipes into a temporary directory and compare the
 * result and the error text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "engine/storage/BoundedFile.h"
#include "engine/storage/SetAside.h"
#include "engine/storage/TempDataDir.h"

using namespace engine;
using testsupport::TempDataDir;
namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Extends a one-byte file by truncation, which gives it a huge reported size without writing that
// much data.
void makeSparse(const fs::path& file, off_t size) {
    writeText(file, "x");
    ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

// Whatever stands where a file should be: read as what it is, never blocking or growing past the cap.
TEST(BoundedFileTest, ReadsOnlyARegularFileWithinItsKindsCap) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        FileKind kind;
        std::optional<std::string> content;
        // For the sparse file, 64 shifted left by 30 gives the 68719476736 bytes named in the
        // error.
        std::string errorPart; // empty: no error
    };
    // Asked from the code, so the cases at the cap and one byte past it stay right when the cap
    // changes.
    const std::size_t idCap = BoundedFile::capOf(FileKind::DeviceId);
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, FileKind::Preferences, std::nullopt, ""},
        {"empty", [](const fs::path& f) { writeText(f, ""); }, FileKind::Preferences, "", ""},
        {"small", [](const fs::path& f) { writeText(f, "{\"a\":1}"); }, FileKind::Preferences, "{\"a\":1}", ""},
        {"exactly the cap", [&](const fs::path& f) { writeText(f, std::string(idCap, 'a')); }, FileKind::DeviceId,
         std::string(idCap, 'a'), ""},
        {"one byte past the cap", [&](const fs::path& f) { writeText(f, std::string(idCap + 1, 'a')); },
         FileKind::DeviceId, std::nullopt, "allowed for device ids"},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, FileKind::Preferences, std::nullopt,
         "is a directory"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, FileKind::Settings,
         std::nullopt, "is a FIFO"},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, FileKind::Save,
         std::nullopt, "is a device"},
        {"a link to a file", [](const fs::path& f) {
             writeText(f.string() + "-target", "linked");
             fs::create_symlink(f.string() + "-target", f);
         }, FileKind::Table, "linked", ""},
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f, f); }, FileKind::Table, std::nullopt,
         "cannot open"},
        {"a sparse 64 GB file", [](const fs::path& f) { makeSparse(f, off_t(64) << 30); }, FileKind::Preferences,
         std::nullopt, "68719476736 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataDir dir;
        fs::create_directories(dir.path);
        const fs::path file = dir.path / "file";
        // A new directory per case keeps the links and pipes of one case from meeting those of the
        // next.
        c.make(file);
        // Starts non-empty, so cases without an error, the missing file among them, prove that
        // read clears the text.
        std::string error = "stale";
        const auto got = BoundedFile::read(file, c.kind, error);
        EXPECT_EQ(got, c.content);
        if (c.errorPart.empty()) EXPECT_EQ(error, "");
        else EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST(BoundedFileTest, SetAsideKeepsEveryDamagedCopyUnderItsOwnName) {
    TempDataDir dir;
    fs::create_directories(dir.path);
    const fs::path file = dir.path / "prefs.json";
    // One fixed time for the three calls makes their names collide, which forces the suffixes -2
    // and -3.
    const auto at = std::chrono::system_clock::from_time_t(1'700'000'000);
    std::vector<fs::path> asides;
    for (int i = 0; i < 3; ++i) {
        // The second round puts a directory in the file's place, which must be moved aside just
        // like a file.
        if (i == 1) fs::create_directory(file);
        else writeText(file, std::to_string(i));
        std::string error;
        asides.push_back(setAside(file, at, error));
        // An empty path is how setAside reports failure.
        ASSERT_FALSE(asides.back().empty()) << error;
    }
    // The damaged item is moved, not copied, so its old name is free again.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(asides[0].filename(), "prefs.json.damaged-20231114T221320Z");
    EXPECT_EQ(asides[1].filename(), "prefs.json.damaged-20231114T221320Z-2");
    EXPECT_TRUE(fs::is_directory(asides[1]));
    EXPECT_EQ(asides[2].filename(), "prefs.json.damaged-20231114T221320Z-3");
}

} // namespace

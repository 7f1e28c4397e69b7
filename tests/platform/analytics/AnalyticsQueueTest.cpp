/*
 * Runs AnalyticsQueue on real SQLite files in a temporary directory and checks what survives, what
 * is dropped and what is logged. State is followed through the file: a test fills a queue, lets
 * its scope close it and opens a second one on the same path. Where the queue has to meet content
 * it did not write, the path is prepared first with SQLite or file calls. Where opening a queue is
 * expected to log, the LogCapture is created before it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <sqlite3.h>

#include "platform/AnalyticsQueue.h"
#include "tests/engine/storage/TempDataDir.h"

namespace {

std::vector<std::string> bodies(const std::vector<AnalyticsQueue::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.body);
    return out;
}

// The inner scope closes the first queue, so the second sees just what reached the file. "a" is
// removed before that; "d" then joins the tail, so oldest(2) still gives b and c while size() is
// 3.
TEST(AnalyticsQueueTest, KeepsEventsAcrossReopeningUntilRemoved) {
    testsupport::TempDataDir dir;
    const auto file = dir.path / "queue.sqlite";
    {
        AnalyticsQueue queue(file);
        for (const char* body : {"a", "b", "c"}) ASSERT_TRUE(queue.push(body));
        queue.remove({queue.oldest(1)});
    }
    AnalyticsQueue reopened(file);
    EXPECT_EQ(bodies(reopened.oldest(10)), (std::vector<std::string>{"b", "c"}));
    ASSERT_TRUE(reopened.push("d"));
    EXPECT_EQ(bodies(reopened.oldest(2)), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(reopened.size(), 3u);
}

// Five pushes against a cap of 3 cost the two oldest events, "1" and "2". The pushes still return
// true, and the two losses share a single warning.
TEST(AnalyticsQueueTest, PastTheCapTheOldestGoFirstWithOneLogLine) {
    testsupport::TempDataDir dir;
    testsupport::LogCapture log(engine::Log::Level::Warning);
    AnalyticsQueue queue(dir.path / "queue.sqlite", 3);
    for (const char* body : {"1", "2", "3", "4", "5"}) ASSERT_TRUE(queue.push(body));
    EXPECT_EQ(bodies(queue.oldest(10)), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains(engine::Log::Level::Warning, "the event queue is full (3 events)"));
}

// Works on `file` through SQLite directly, bypassing AnalyticsQueue, and creates the database if
// there is none. A failed open ends this helper but not the calling test, since ASSERT_EQ merely
// returns from the function it stands in.
void makeDatabase(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const auto& sql : statements) EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Whatever stands in the queue's place, a fresh queue starts and the old file is kept aside.
TEST(AnalyticsQueueTest, AnUnusableFileIsSetAsideAndANewQueueStarts) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        // Text the error must contain, so a case cannot pass by being refused on other grounds.
        const char* why;
    };
    const Case cases[] = {
        {"not a database", [](const auto& f) {
             std::ofstream(f) << "this was never a database, and it is long enough to look like a header of one";
         }, "not a database"},
        {"another schema", [](const auto& f) { makeDatabase(f, {"CREATE TABLE events(x INTEGER, y BLOB)"}); },
         "another schema"},
        {"a directory", [](const auto& f) { std::filesystem::create_directory(f); }, "not a regular file"},
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDataDir dir;
        // The obstacle is put in place before any queue opens, so its directory has to exist
        // already.
        std::filesystem::create_directories(dir.path);
        const auto file = dir.path / "queue.sqlite";
        c.make(file);
        testsupport::LogCapture log(engine::Log::Level::Error);
        AnalyticsQueue queue(file);
        ASSERT_TRUE(queue.usable());
        EXPECT_TRUE(log.contains(engine::Log::Level::Error, "set aside as queue.sqlite.damaged-"));
        EXPECT_TRUE(log.contains(engine::Log::Level::Error, c.why));
        ASSERT_TRUE(queue.push("fresh"));
        EXPECT_EQ(queue.size(), 1u);
    }
}

TEST(AnalyticsQueueTest, OversizedEventsAreRefusedAndDroppedFromTheHead) {
    testsupport::TempDataDir dir;
    std::filesystem::create_directories(dir.path);
    const auto file = dir.path / "queue.sqlite";
    const std::string huge(AnalyticsQueue::kMaxEventBytes + 1, 'x');
    {
        AnalyticsQueue queue(file);
        testsupport::LogCapture log(engine::Log::Level::Warning);
        EXPECT_FALSE(queue.push(huge));
        EXPECT_TRUE(log.contains("not queued"));
        // Exactly kMaxEventBytes is accepted and one byte more is not: the limit is inclusive.
        EXPECT_TRUE(queue.push(std::string(AnalyticsQueue::kMaxEventBytes, 'y')));
        EXPECT_EQ(queue.size(), 1u);
    }
    // A row some other writer put at the head of the queue.
    makeDatabase(file, {"DELETE FROM events", "INSERT INTO events(body) VALUES(printf('%.*c', " +
                                                  std::to_string(huge.size()) + ", 'z'))",
                        "INSERT INTO events(body) VALUES('next')"});
    // The table now holds one row of kMaxEventBytes + 1 bytes, made by SQLite's printf repeating
    // 'z', with "next" behind it. The large row has to go while the queue opens, so oldest()
    // starts at "next".
    testsupport::LogCapture log(engine::Log::Level::Warning);
    AnalyticsQueue queue(file);
    EXPECT_TRUE(log.contains("1 queued event(s) over"));
    EXPECT_EQ(bodies(queue.oldest(10)), (std::vector<std::string>{"next"}));
}

} // namespace

/*
 * Exercises the event queue on real files in a temporary directory of each test's own. Entries are
 * pushed, read back oldest first and compared by body through a small helper. The tests cover
 * three promises: what was not removed survives reopening, a full queue discards from its old end,
 * and a file that is no database does not stop a new queue from starting.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/AnalyticsQueue.h"
#include "tests/engine/storage/TempDataDir.h"

namespace {

std::vector<std::string> bodies(const std::vector<AnalyticsQueue::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.body);
    return out;
}

TEST(AnalyticsQueueTest, KeepsEventsAcrossReopeningUntilRemoved) {
    testsupport::TempDataDir dir;
    const auto file = dir.path / "queue.sqlite";
    {
        AnalyticsQueue queue(file);
        for (const char* body : {"a", "b", "c"}) ASSERT_TRUE(queue.push(body));
        // Reading does not consume: an entry leaves the queue when it is handed back to remove(),
        // here "a".
        queue.remove({queue.oldest(1)});
    }
    // The inner scope has closed the first queue, so what is read now comes from the file.
    AnalyticsQueue reopened(file);
    EXPECT_EQ(bodies(reopened.oldest(10)), (std::vector<std::string>{"b", "c"}));
    ASSERT_TRUE(reopened.push("d"));
    // Three entries are stored, but the limit of 2 leaves out "d", the newest.
    EXPECT_EQ(bodies(reopened.oldest(2)), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(reopened.size(), 3u);
}

TEST(AnalyticsQueueTest, PastTheCapTheOldestGoFirstWithOneLogLine) {
    testsupport::TempDataDir dir;
    testsupport::LogCapture log(engine::Log::Level::Warning);
    AnalyticsQueue queue(dir.path / "queue.sqlite", 3);
    // With a cap of 3, pushing "4" costs "1" and pushing "5" costs "2". Both pushes still report
    // success, and the two losses share one warning.
    for (const char* body : {"1", "2", "3", "4", "5"}) ASSERT_TRUE(queue.push(body));
    EXPECT_EQ(bodies(queue.oldest(10)), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains(engine::Log::Level::Warning, "the event queue is full (3 events)"));
}

TEST(AnalyticsQueueTest, ADamagedFileIsSetAsideAndANewQueueStarts) {
    testsupport::TempDataDir dir;
    // An output stream does not create missing folders, so the directory must exist before the bad
    // file is written.
    std::filesystem::create_directories(dir.path);
    const auto file = dir.path / "queue.sqlite";
    std::ofstream(file) << "this was never a database, and it is long enough to look like a header of one";
    testsupport::LogCapture log(engine::Log::Level::Error);
    AnalyticsQueue queue(file);
    ASSERT_TRUE(queue.usable());
    EXPECT_TRUE(log.contains(engine::Log::Level::Error, "set aside"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    ASSERT_TRUE(queue.push("fresh"));
    EXPECT_EQ(queue.size(), 1u);
}

} // namespace

#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

// The analytics events waiting for the collector, kept in an SQLite file in
// the data directory so that neither a dead network nor a killed game loses
// one. Events are stored before any send and leave only when the collector
// has taken them. The queue holds at most `cap` events; past that the oldest
// go first. Safe to use from the main thread and the sending thread at once.
class AnalyticsQueue {
public:
    struct Entry {
        std::int64_t id;
        std::string body;
    };
    // At a few hundred bytes an event, 10 000 are a few megabytes: weeks of
    // play offline, still small on a phone.
    static constexpr std::size_t kDefaultCap = 10000;
    // An event is a few hundred bytes; a body past this is refused at insert,
    // and a stored one is dropped at open.
    static constexpr std::size_t kMaxEventBytes = 64u << 10;

    // A file that cannot be opened as a queue (not a regular file, not a
    // database, or its table of another schema) is set aside as
    // "<file>.damaged-<UTC time>" and a fresh one started; if even that fails
    // every call does nothing.
    explicit AnalyticsQueue(std::filesystem::path file, std::size_t cap = kDefaultCap);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    bool usable() const { return db_ != nullptr; }
    // False when the event could not be stored (logged).
    bool push(const std::string& body);
    // Up to `count` events, oldest first.
    std::vector<Entry> oldest(std::size_t count);
    void remove(const std::vector<Entry>& entries);
    std::size_t size();

private:
    bool open(std::string& why);
    bool prepareSchema(std::string& why);
    bool exec(const char* sql);
    void dropBeyondCap();
    void fail(const std::string& what);

    std::filesystem::path file_;
    std::size_t cap_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    bool capLogged_ = false;
};

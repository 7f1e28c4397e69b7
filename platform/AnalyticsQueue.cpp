/*
 * Keeps event bodies as rows of one SQLite table, where the ascending row id doubles as age. The
 * constructor opens the file, and when that fails moves it aside and tries once more; a db_ still
 * null after that turns push, oldest, remove and size into no-ops. Those four hold mutex_ for
 * their whole body, while the private helpers take no lock and rely on the caller's. Reading does
 * not consume: rows stay until the same entries come back through remove(), or the cap pushes them
 * out.
 */
#include "platform/AnalyticsQueue.h"

#include <chrono>
#include <memory>

#include <sqlite3.h>

#include "engine/log/Log.h"
#include "engine/storage/SetAside.h"

using engine::Log;

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Null when the SQL does not compile; the result code is not passed on, so callers test the
// pointer. A statement has to be finalized before its connection closes, which the scoped owner
// takes care of.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw, sqlite3_finalize);
}

} // namespace

AnalyticsQueue::AnalyticsQueue(std::filesystem::path file, std::size_t cap) : file_(std::move(file)), cap_(cap) {
    std::string why;
    if (open(why)) return;
    std::string error;
    const auto aside = engine::setAside(file_, std::chrono::system_clock::now(), error);
    Log::error("analytics: the event queue " + file_.string() + " is unusable (" + why + "); " +
               (aside.empty() ? "it cannot be set aside (" + error + ")" : "set aside as " + aside.filename().string()) +
               ", starting a new one");
    std::error_code ec;
    // SQLite finds these side files by the database's name, so ones left by the old file would be
    // paired with the new one.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix, ec);
    if (!open(why)) Log::error("analytics: no event queue (" + why + "); events stay in the local log only");
}

AnalyticsQueue::~AnalyticsQueue() { sqlite3_close(db_); }

bool AnalyticsQueue::open(std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // SQLite would read a FIFO in the file's place forever.
    if (const auto status = std::filesystem::symlink_status(file_, ec);
        std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return false;
    }
    // NOFOLLOW makes SQLite refuse a symbolic link. The schema step runs only on a connection that
    // opened.
    const bool ok = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                    nullptr) == SQLITE_OK &&
                    prepareSchema(why);
    if (ok) return true;
    // A schema mismatch has already filled in its own reason. Otherwise the message must be
    // fetched here, because it belongs to the connection closed on the next line.
    if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open usually still hands back a connection that must be closed; closing null does
    // nothing. Resetting db_ afterwards is what marks the queue unusable.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

bool AnalyticsQueue::prepareSchema(std::string& why) {
    // Set before the first statement, so that a lock held by another connection is waited on for
    // up to two seconds instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
    // WAL with normal syncing: a commit survives the process being killed
    // and costs no flush to disk on the main thread.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
        !exec("CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)"))
        return false;
    // A table of the same name written by something else would fail every insert.
    Statement columns = prepare(db_, "SELECT name, type, pk FROM pragma_table_info('events') ORDER BY cid");
    // Each column adds its name, type and primary key flag, so the expected table reads as "id
    // INTEGER 1 " followed by "body TEXT 0 ". An extra column, another order or a statement that
    // did not compile gives a different string and is refused.
    std::string shape;
    while (columns && sqlite3_step(columns.get()) == SQLITE_ROW)
        for (int c = 0; c < 3; ++c) shape += std::string(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), c))) + " ";
    if (shape != "id INTEGER 1 body TEXT 0 ") {
        why = "its events table has another schema";
        return false;
    }
    // Rows a game never writes would hold the head of the queue, and the sender's memory, for good.
    Statement oversized = prepare(db_, "DELETE FROM events WHERE length(CAST(body AS BLOB)) > ?");
    if (!oversized) return false;
    // The cast to BLOB makes length() count bytes rather than characters, matching body.size() in
    // push: 65536 bytes stay, 65537 go.
    sqlite3_bind_int64(oversized.get(), 1, static_cast<sqlite3_int64>(kMaxEventBytes));
    if (sqlite3_step(oversized.get()) != SQLITE_DONE) return false;
    if (const int dropped = sqlite3_changes(db_); dropped > 0)
        Log::warn("analytics: " + std::to_string(dropped) + " queued event(s) over " + std::to_string(kMaxEventBytes) +
                  " bytes dropped");
    return true;
}

bool AnalyticsQueue::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    fail(sql);
    return false;
}

// Reports the connection's latest error, so call it before any other SQLite call replaces that
// message.
void AnalyticsQueue::fail(const std::string& what) {
    Log::error("analytics: event queue " + file_.string() + ": " + what + ": " +
               (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

bool AnalyticsQueue::push(const std::string& body) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    if (body.size() > kMaxEventBytes) {
        Log::warn("analytics: an event of " + std::to_string(body.size()) + " bytes is over the " +
                  std::to_string(kMaxEventBytes) + " an event may have; not queued");
        return false;
    }
    Statement insert = prepare(db_, "INSERT INTO events(body) VALUES(?)");
    // The size check above keeps the cast to int in range. SQLITE_TRANSIENT has SQLite take its
    // own copy of the body.
    if (!insert || sqlite3_bind_text(insert.get(), 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_step(insert.get()) != SQLITE_DONE) {
        fail("cannot store an event");
        return false;
    }
    // Trimming follows the insert so that the new event counts towards the cap. A failed trim is
    // only logged: the event is stored, and push still returns true.
    dropBeyondCap();
    return true;
}

void AnalyticsQueue::dropBeyondCap() {
    // The subquery finds the newest row that no longer fits. With a cap of 3 and ids 5 to 8,
    // skipping 8, 7 and 6 gives 5, so id 5 and anything older goes. With 3 rows or fewer it yields
    // NULL, the comparison is not true and nothing is deleted.
    Statement drop = prepare(db_, "DELETE FROM events WHERE id <= (SELECT id FROM events ORDER BY id DESC LIMIT 1 OFFSET ?)");
    if (!drop) return fail("cannot trim the queue");
    sqlite3_bind_int64(drop.get(), 1, static_cast<sqlite3_int64>(cap_));
    if (sqlite3_step(drop.get()) != SQLITE_DONE) return fail("cannot trim the queue");
    // Logged once per queue object; a full queue would otherwise warn at every push.
    if (sqlite3_changes(db_) > 0 && !capLogged_) {
        capLogged_ = true;
        Log::warn("analytics: the event queue is full (" + std::to_string(cap_) +
                  " events); the oldest are dropped to make room");
    }
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::oldest(std::size_t count) {
    std::lock_guard lock(mutex_);
    std::vector<Entry> out;
    if (!db_) return out;
    Statement select = prepare(db_, "SELECT id, body FROM events ORDER BY id LIMIT ?");
    if (!select) {
        fail("cannot read events");
        return out;
    }
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(count));
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        // SQLite's text pointer is good only until the next step, so the body is copied into the
        // entry.
        out.push_back({sqlite3_column_int64(select.get(), 0), text ? text : ""});
    }
    return out;
}

// AUTOINCREMENT does not hand out an id twice, so an entry the cap has trimmed in the meantime
// matches no row and cannot hit a newer event.
void AnalyticsQueue::remove(const std::vector<Entry>& entries) {
    std::lock_guard lock(mutex_);
    if (!db_ || entries.empty()) return;
    Statement erase = prepare(db_, "DELETE FROM events WHERE id = ?");
    if (!erase) return fail("cannot remove sent events");
    // One transaction for the whole list, so that it costs a single commit instead of one per row.
    exec("BEGIN");
    for (const Entry& e : entries) {
        sqlite3_bind_int64(erase.get(), 1, e.id);
        if (sqlite3_step(erase.get()) != SQLITE_DONE) fail("cannot remove a sent event");
        // A stepped statement refuses new bindings until it is reset.
        sqlite3_reset(erase.get());
    }
    exec("COMMIT");
}

// Zero also stands for an unusable queue or a failed count.
std::size_t AnalyticsQueue::size() {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement count = prepare(db_, "SELECT COUNT(*) FROM events");
    return count && sqlite3_step(count.get()) == SQLITE_ROW ? static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0)) : 0;
}

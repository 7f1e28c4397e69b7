#include "save/ArchiveMgr.h"

#include <ctime>
#include <optional>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Seam.h"
#include "engine/storage/Prefs.h"
#include "engine/time/WallClock.h"
#include "save/ArchiveEventsSeam.h"
#include "save/EnginData.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Seam;

namespace {

constexpr const char* kLostSave = "SaveArchiveError:LostSave";

std::chrono::system_clock::time_point now() {
    return engine::Runtime::exists() ? engine::Runtime::get().clock().now() : std::chrono::system_clock::now();
}

std::string localTime(std::chrono::system_clock::time_point t, const char* format) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[32];
    return std::string(buf, std::strftime(buf, sizeof buf, format, &tm));
}

} // namespace

ArchiveMgr::ArchiveMgr(fs::path dataDir) : prefs_(engine::Runtime::get().prefs()), dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) dataDir_ = engine::Runtime::get().options().dataDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
}

ArchiveMgr::~ArchiveMgr() {
    if (instance == this) instance = nullptr;
}

void ArchiveMgr::awake() {
    instance = this;
    node().dontDestroyOnLoad();
    ReadArchive();
}

void ArchiveMgr::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ArchiveMgr::report(const std::string& event) const {
    if (Seam<ArchiveEventsSeam>::served()) Seam<ArchiveEventsSeam>::get().designEvent(event);
    else Log::debug("design event with no analytics connected: " + event);
}

void ArchiveMgr::reportLoss(const std::string& event) const {
    if (Seam<ArchiveEventsSeam>::served()) Seam<ArchiveEventsSeam>::get().lossEvent(event);
    else Log::debug("design event with no analytics connected: " + event);
}

std::string ArchiveMgr::dayString(std::chrono::system_clock::time_point t) { return localTime(t, "%Y%m%d"); }

// A file that could not be read is never deleted: it moves aside under a
// name of its own, so that the next saves cannot overwrite it.
std::string ArchiveMgr::damagedName() const {
    const std::string base = archivePath().string() + ".damaged-" + localTime(now(), "%Y%m%d-%H%M%S");
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + "-" + std::to_string(n);
    return name;
}

void ArchiveMgr::moveAside(const fs::path& path, const std::string& what, const std::string& why) const {
    const std::string aside = damagedName();
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) Log::error(what + " unreadable (" + why + ") and cannot be moved aside: " + ec.message());
    else Log::error(what + " unreadable (" + why + "), kept as " + aside);
}

// Loads `path` into curArchive; a save that exists but cannot be read is
// moved aside.
bool ArchiveMgr::tryLoad(const fs::path& path, const char* what) {
    if (!BinarySaver::hasFile(path)) return false;
    BinarySaver::ReadResult r = BS.DeserializeObject(path);
    if (r.archive) {
        curArchive = std::make_shared<Archive>(std::move(*r.archive));
        loadedFingerprint_ = r.fingerprint;
        return true;
    }
    // A write cut short never held a save of its own (the file and its backup
    // do); kept aside, one would pile up for every crash in a first save.
    std::error_code ec;
    if (path == BinarySaver::tempOf(archivePath()) && fs::is_regular_file(fs::symlink_status(path, ec))) {
        BinarySaver::delFile(path);
        Log::info(std::string(what) + " was cut short (" + r.error + "); removed");
        return false;
    }
    if (r.wrongRoot) Log::warn("error archive.");
    else if (path == archivePath()) reportLoss("SaveDeserializeObjectError:" + r.error);
    moveAside(path, what, r.error);
    return false;
}

std::shared_ptr<Archive> ArchiveMgr::ReadArchive() {
    const fs::path path = archivePath();
    Log::debug("save path:" + path.string());
    curArchive.reset();
    const fs::path backup = BinarySaver::backupOf(path), temp = BinarySaver::tempOf(path);
    // The saver replaces these two names; anything but a file there would fail every save of the session.
    for (const auto& [name, what] : {std::pair{backup, "backup"}, std::pair{temp, "unfinished save"}}) {
        std::error_code ec;
        if (const auto status = fs::symlink_status(name, ec); fs::exists(status) && !fs::is_regular_file(status))
            moveAside(name, what, "not a file");
    }
    // Progress existed if a save did; a temporary file alone is a first save cut short.
    const bool anyFile = BinarySaver::hasFile(path) || BinarySaver::hasFile(backup);
    bool lossReported = false;
    if (!BinarySaver::hasFile(path) && prefs_.hasKey(kMarkerKey)) {
        Log::error(kLostSave);
        reportLoss(kLostSave);
        lossReported = true;
    }
    // The newest complete state first: the file, the one before it, and last a
    // finished write whose rename never happened.
    bool loaded = tryLoad(path, "save");
    for (const auto& [fallback, what] : {std::pair{backup, "backup"}, std::pair{temp, "unfinished save"}}) {
        if (loaded) break;
        loaded = tryLoad(fallback, what);
        if (loaded) {
            Log::warn(std::string("save restored from the ") + what);
            keepRestored();
        }
    }
    if (loaded) {
        prefs_.setString(kMarkerKey, "0");
        return curArchive;
    }
    if (anyFile && !lossReported) { // there was progress, and none of it could be read
        Log::error(kLostSave);
        reportLoss(kLostSave);
    }
    curArchive = std::make_shared<Archive>();
    curArchive->isNewPlayer = !curArchive->birthDay;
    curArchive->birthDay = dayString(now());
    return curArchive;
}

// The restored state becomes the save file at once: left only in a backup or
// a temporary file, the next start would find the file missing and report
// the progress lost.
void ArchiveMgr::keepRestored() {
    std::string error;
    if (!BS.SerializeObject(*curArchive, archivePath(), error)) Log::error("the restored save stays where it was: " + error);
}

void ArchiveMgr::SaveGame() {
    // Before the game state exists the counts are not loaded yet: writing them would erase them.
    if (!source_) return (void)SaveArchive();
    const std::string counts = EnginData::toText(source_->rebirthCounts());
    // The archive and the counts are one unit: the counts are announced with
    // the new archive's fingerprint before it takes its name (a preference
    // file that cannot be written stops the save, so both stay old), and
    // folded in once it has.
    const bool written = SaveArchive([&](std::uint64_t fingerprint) {
        Log::debug("rebirth counts for the archive with fingerprint " + std::to_string(fingerprint) + ": " + counts);
        prefs_.setString(kPendingKey, std::to_string(fingerprint) + " " + counts);
        return prefs_.writable();
    });
    if (!written) return;
    prefs_.setString(kEnginDataKey, counts);
    prefs_.deleteKey(kPendingKey);
}

bool ArchiveMgr::SaveArchive(const BinarySaver::BeforeCommit& beforeCommit) {
    if (!curArchive) {
        report("SaveArchiveError:CurArchiveNull");
        return false;
    }
    if (!source_) return false; // no game scene yet
    source_->save(*curArchive);
    std::string error;
    bool written = BS.SerializeObject(*curArchive, archivePath(), error, beforeCommit);
    // Something that is no file took the save's place while the game ran: it goes aside like a damaged save.
    std::error_code ec;
    if (const auto status = fs::symlink_status(archivePath(), ec);
        !written && fs::exists(status) && !fs::is_regular_file(status)) {
        moveAside(archivePath(), "save", "not a file");
        written = BS.SerializeObject(*curArchive, archivePath(), error, beforeCommit);
    }
    if (written) {
        health_.succeeded();
        return true;
    }
    health_.failed(error);
    report("SaveSerializeObjectError:" + error);
    return false;
}

std::optional<std::string> ArchiveMgr::pendingCountsForLoaded() const {
    const std::string pending = prefs_.getString(kPendingKey, "");
    const auto space = pending.find(' ');
    if (loadedFingerprint_ == 0 || space == std::string::npos) return std::nullopt;
    if (pending.substr(0, space) != std::to_string(loadedFingerprint_)) return std::nullopt;
    return pending.substr(space + 1);
}

void ArchiveMgr::LoadEnginData(std::vector<int>& counts, int& allProfitMutil) {
    const auto pending = pendingCountsForLoaded();
    if (pending) Log::info("the last save was cut short after its archive; its rebirth counts are taken with it");
    const std::string text = pending.value_or(prefs_.getString(kEnginDataKey, ""));
    Log::debug("rebirth counts for the archive with fingerprint " + std::to_string(loadedFingerprint_) + ": " + text);
    allProfitMutil = EnginData::load(text, counts);
}

bool ArchiveMgr::isNewPlayer() const {
    return curArchive && curArchive->birthDay == dayString(now());
}

void ArchiveMgr::onApplicationPause(bool paused) {
    Log::debug(std::string(">>>>>>>>>>>>>>>Archive Pause:") + (paused ? "True" : "False"));
    if (paused) Seam<ArchiveEventsSeam>::get().applicationLeaving();
    else Seam<ArchiveEventsSeam>::get().applicationResumed();
    SaveGame();
}

void ArchiveMgr::onApplicationQuit() {
    Log::debug(">>>>>>>>>>>>>>>Archive Quit:");
    Seam<ArchiveEventsSeam>::get().applicationLeaving();
    SaveGame();
}

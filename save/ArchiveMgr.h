#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "save/Archive.h"
#include "save/ArchiveSource.h"
#include "save/BinarySaver.h"
#include "save/SaveHealth.h"

// Keeps the player's progress: reads the save when created, survives scene
// switches, and writes it on request and whenever the app pauses, resumes
// or quits. Failures never stop the game; they are reported as analytics
// design events to whoever serves the archive events (ArchiveEventsSeam).
namespace engine {
class Prefs;
}

class ArchiveMgr : public engine::Component {
public:
    static constexpr const char* ArchiveName = "AAAA";
    static constexpr const char* kMarkerKey = "LastSaveTimestamp";
    static constexpr const char* kEnginDataKey = "EnginData";
    // The rebirth counts of a save under way, with the fingerprint of its
    // archive ("<fingerprint> <counts>"): written before the archive takes
    // its name and folded into "EnginData" after, so that a start after a
    // kill at any point reads the counts of the archive it finds.
    static constexpr const char* kPendingKey = "EnginDataPending";

    // `dataDir` empty: the runtime's data directory.
    explicit ArchiveMgr(std::filesystem::path dataDir = {});
    ~ArchiveMgr() override;

    static ArchiveMgr* getInst() { return instance; }

    // What fills the record at each save: the game state while it exists,
    // whichever of the two was created first.
    static void setSource(ArchiveSource* source) { source_ = source; }
    static void removeSource(const ArchiveSource* source) {
        if (source_ == source) source_ = nullptr;
    }

    std::shared_ptr<Archive> ReadArchive();
    std::shared_ptr<Archive> LoadGame() { return ReadArchive(); }
    void SaveGame();
    // True when the archive reached the disk; `beforeCommit` as for BinarySaver.
    bool SaveArchive(const BinarySaver::BeforeCommit& beforeCommit = {});
    // Fills `counts` with the 40 saved counts and sets `allProfitMutil` to their sum.
    void LoadEnginData(std::vector<int>& counts, int& allProfitMutil);
    // The first launch happened today.
    bool isNewPlayer() const;

    std::filesystem::path archivePath() const { return dataDir_ / ArchiveName; }
    // Local day "yyyyMMdd" on the game's wall clock.
    static std::string dayString(std::chrono::system_clock::time_point t);

    // Whether the latest saves reached the disk (the play scene shows a notice while not).
    const SaveHealth& saveHealth() const { return health_; }

    std::shared_ptr<Archive> curArchive;
    BinarySaver BS;

    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    static inline ArchiveMgr* instance = nullptr;

    void report(const std::string& event) const;
    void reportLoss(const std::string& event) const;
    std::string damagedName() const;
    void moveAside(const std::filesystem::path& path, const std::string& what, const std::string& why) const;
    bool tryLoad(const std::filesystem::path& path, const char* what);
    // The counts announced for the archive that was read, when its save was cut short before they were folded in.
    std::optional<std::string> pendingCountsForLoaded() const;
    void keepRestored();

    static inline ArchiveSource* source_ = nullptr;
    engine::Prefs& prefs_; // "EnginData" and the "LastSaveTimestamp" marker
    std::filesystem::path dataDir_;
    SaveHealth health_;
    std::uint64_t loadedFingerprint_ = 0; // of the archive read at start; 0 for a new game
};

#pragma once
#include <vector>

#include "save/Archive.h"

// Whatever holds the progress while the game runs (the game state). The
// archive manager asks it for the record's content just before each save;
// with no source there is nothing new to write.
class ArchiveSource {
public:
    // Copies the progress into the record.
    virtual void save(Archive& archive) = 0;
    // The per-line rebirth counts, saved beside the record as "EnginData".
    virtual const std::vector<int>& rebirthCounts() const = 0;

protected:
    ~ArchiveSource() = default;
};

#pragma once
#include <string>
#include <vector>

#include "save/Archive.h"

class LevelData;

// What in a readable save the game could not take as it is: values outside
// what the tables and rules allow (levels, line ids, states, counts, dates,
// tutorial steps), line records under the wrong key. The game itself falls
// back safely on many of these; support wants to see them, and `save edit`
// writes none of them.
class ArchiveCheck {
public:
    // What the level table allows.
    struct Limits {
        int maxLevel = 250;  // the table's row count
        int maxLineId = 45;  // the highest line a level unlocks
        static Limits of(const LevelData& levels);
        // From the built level package; the shipped table's values when it cannot be read.
        static Limits shipped();
    };
    static constexpr int kMaxGuideIndex = 5; // the tutorial's last step
    static constexpr int kMaxAxisLevel = 100; // the upgrade buttons stop there
    static constexpr int kMaxResets = 3;

    static std::vector<std::string> problems(const Archive& archive, const Limits& limits);
};

#pragma once
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/FloorSeam.h"
#include "core/GameMgr.h"
#include "core/LevelData.h"
#include "core/LoginReportSeam.h"
#include "core/Sheet.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Seam.h"
#include "engine/time/WallClock.h"
#include "tests/engine/storage/TempDataDir.h"

namespace coretest {

using testsupport::LogCapture;

// Local time is UTC in these tests, so instants and day strings agree
// whatever zone the machine is in.
inline void useUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}

// Moves the runtime's wall clock so that it reads the given UTC time.
inline void setClock(engine::Runtime& rt, std::chrono::sys_days day, std::chrono::hours hour = std::chrono::hours(12)) {
    auto target = std::chrono::system_clock::time_point(day) + hour;
    // Rounded up, so the clock lands on or just after the target, never before it.
    rt.clock().advance(std::chrono::ceil<std::chrono::milliseconds>(target - rt.clock().now()));
}

// A game state on a small level table:
//   1: 100 | 2: 5K, line 2 | 3: 1K | 4: 2K | 5: 3K, line 3 | 6: 4K | 7: 5K, line 4 | 8: 1M
class GameMgrFixture : public ::testing::Test {
protected:
    static constexpr const char* levelsTsv =
        "#level\texp\texpUnit\tunlockBeltID\n"
        "1\t100\t0\t0\n2\t5\t1\t2\n3\t1\t1\t0\n4\t2\t1\t0\n5\t3\t1\t3\n6\t4\t1\t0\n7\t5\t1\t4\n8\t1\t2\t0\n";

    GameMgrFixture() {
        useUtc();
        setClock(rt, std::chrono::sys_days(std::chrono::year(2024) / 3 / 10));
        Config::enginRebirthList.clear();
        Config::allProfitMutil = 0;
        archive->birthDay = "20240310";
        archive->isNewPlayer = true;
    }

    GameMgr& create() {
        if (node) node->destroy(), rt.frames(1);
        node = engine::Node::create("GameMgr");
        game = node->addComponent<GameMgr>(archive, levels, units);
        return *game;
    }
    // A relaunch: the state is saved into the archive and a new one is built from it.
    GameMgr& relaunch() {
        game->save(*archive);
        return create();
    }

    engine::Runtime rt;
    std::shared_ptr<Archive> archive = std::make_shared<Archive>();
    std::shared_ptr<LevelData> levels =
        std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv(levelsTsv, "levels.tsv")));
    std::vector<std::string> units{"", "K", "M", "B", "T"};
    engine::Node* node = nullptr;
    GameMgr* game = nullptr;

    // The floor and the platform helper as the game state sees them: what it asked for.
    struct Requests : FloorSeam, LoginReportSeam {
        std::vector<std::pair<int, int>> offered; // (line, level shown)
        std::vector<int> loginReports;
        std::vector<std::pair<int, BeltUpType>> refreshed;
        void unlockEngine(int id, int level) override { offered.push_back({id, level}); }
        void updateEngine(int id, BeltUpType type) override { refreshed.push_back({id, type}); }
        void everydayLoginEvent(int days, int, int) override { loginReports.push_back(days); }
    } requests;
    engine::Seam<FloorSeam>::Scoped floorSeam{&requests};
    engine::Seam<LoginReportSeam>::Scoped loginSeam{&requests};
    std::vector<std::pair<int, int>>& offered = requests.offered;
    std::vector<int>& loginReports = requests.loginReports;
};

} // namespace coretest

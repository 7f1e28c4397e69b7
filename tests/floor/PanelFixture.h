#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/floor/FactoryFloor.h"
#include "content/screens/GameScreens.h"
#include "core/Config.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "core/LanguageData.h"
#include "core/LevelData.h"
#include "core/LoadingADSPanel.h"
#include "core/Sheet.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "floor/EngineUI.h"
#include "floor/OneUpUI.h"
#include "floor/PanelLook.h"
#include "engine/ui/Image.h"
#include "platform/JsonlAnalyticsClient.h"
#include "platform/PlatformHelper.h"
#include "content/scenes/PlaySceneSeams.h"
#include "floor/BeltScroll.h"
#include "screens/GameUIMgr.h"
#include "save/EngineInfo.h"
#include "screens/GameUIMgr.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/platform/AnalyticsLog.h"
#include "driver/Driver.h"
#include "tests/support/UiQuery.h"

namespace paneltest {

// The play scene on a lean level table (line n comes at level n, every level
// needs 100 experience), with the real floor, its panels and the screens,
// run by the driver so taps land on the real widgets.
class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() {
        // Config holds static values that outlast a test, so they are set to zero before each one.
        Config::enginRebirthList.assign(40, 0);
        Config::allProfitMutil = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("beltworks-panels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run of the same test may have left, or its old events could be
        // read as new ones.
        std::filesystem::remove_all(dir_);
        AdsGateway::set(&ads);
        NativeSdk::install(sdk); // not in the EU: no privacy dialog over the floor
        analytics_ = std::make_shared<JsonlAnalyticsClient>(dir_);
        AnalyticsClient::install(analytics_);
        archive->birthDay = "20240310";
    }
    // The runtime is torn down first, while the services it was built with are still installed.
    // The gateway is then cleared because ads is a member and dies with the fixture.
    ~PanelFixture() override {
        driver_.reset();
        AdsGateway::set(nullptr);
        NativeSdk::install(nullptr);
        AnalyticsClient::install(nullptr);
        std::filesystem::remove_all(dir_);
    }

    static std::shared_ptr<LevelData> levels(int lines) {
        std::string tsv = "#level\texp\texpUnit\tunlockBeltID\n";
        // Six more levels follow the last line and unlock nothing, marked by 0. With 8 lines the
        // table has 14 rows, and rows 9 to 14 carry the 0.
        for (int n = 1; n <= lines + 6; ++n)
            tsv += std::to_string(n) + "\t100\t0\t" + std::to_string(n <= lines ? n : 0) + "\n";
        return std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv(tsv, "levels.tsv")));
    }

    driver::Driver& boot(int lines = 8) {
        // Without this the new driver would be built before the assignment below destroys the old
        // one.
        driver_.reset(); // one runtime at a time
        engine::RuntimeOptions options;
        // A fixed seed makes random choices repeat from run to run.
        options.seed = 7;
        options.headless = true;
        options.assetsDir = dir_ / "no-assets";
        driver_ = std::make_unique<driver::Driver>(options, [this, lines](engine::Runtime& rt) {
            rt.prefs().setInt("languageID", 1);
            auto* data = engine::Node::create("GameDataMgr")->addComponent<GameDataMgr>();
            data->languageData = std::make_shared<LanguageData>(LanguageData::fromSheet(Sheet::loadTsv(
                (std::filesystem::path(BELTWORKS_SOURCE_DIR) / "content/tables/language.tsv").string())));
            PlaySceneSeams::bindLaunch();
            engine::Node::create("PlatformHelper")->addComponent<PlatformHelper>();
            // The game gets the fixture's archive at this moment; assigning a new archive later
            // takes effect at the next boot.
            auto* game = engine::Node::create("GameMgr")->addComponent<GameMgr>(
                archive, levels(lines), std::vector<std::string>{"", "K", "M", "B", "T"});
            // The queue needs the game to exist and has to run before the floor is built from the
            // line data.
            for (auto& setUp : beforeFloor) setUp(*game);
            buildFactoryFloor(nullptr);
            engine::Node* overlay = engine::Node::create("LoadingADSPanel", buildGameScreens(nullptr));
            overlay->addComponent<LoadingADSPanel>();
            overlay->setActive(false);
            // Comes last because both instances exist only once the floor and the screens are
            // built.
            PlaySceneSeams::bindPlay({.floor = BeltScroll::getInst(), .screens = GameUIMgr::getInst()});
        });
        driver_->frames(2);
        return *driver_;
    }

    // Unlocks lines before the floor builds them.
    void unlocked(std::vector<int> ids, int earnLv = 1, int productivityLv = 1, int beltLv = 1) {
        // Captured by value, since the arguments are gone by the time boot() runs this. Repeated
        // calls add up and run in order, so for a line named twice the later levels win.
        beforeFloor.push_back([=](GameMgr& gm) {
            for (int id : ids) {
                EngineInfo* info = gm.getEngineInfo(id);
                // A line without data yet gets its entry here, so any id can be unlocked, whatever
                // the archive holds.
                if (!info) info = gm.createEngineInfo(id);
                info->state = EngineInfo::kUnlocked;
                info->earnLv = earnLv;
                info->productivityLv = productivityLv;
                info->beltLv = beltLv;
            }
        });
    }

    driver::Driver& driver() { return *driver_; }
    GameMgr& game() { return *GameMgr::getInst(); }
    Engine& line(int id) { return *BeltScroll::getInst()->GetEngine(id); }
    EngineUI& panel(int id) { return *line(id).panel(); }
    static std::string panelPath(int id) { return "BeltScroll/engine" + std::to_string(id) + "/engineUI"; }
    static std::string groupPath(int id, const char* group) { return panelPath(id) + "/upBtnTr/" + group; }

    // Looks the path up anew on each call, so a path stays usable after another boot while a node
    // pointer does not.
    engine::Node* find(const std::string& path) { return support::nodeAt(driver().runtime(), path); }
    std::string text(const std::string& path) { return support::textAt(driver().runtime(), path); }
    bool shown(const std::string& path) { return support::shownAt(driver().runtime(), path); }
    bool live(const std::string& path) { return support::liveAt(driver().runtime(), path); }

    // Design events sent since the last call (sent once the tutorial is past step 4).
    std::vector<std::string> sentEvents() { return analyticsLog_.newEvents(analytics_->eventsFile()); }

    // Run in order by each boot() and not emptied by it.
    std::vector<std::function<void(GameMgr&)>> beforeFloor;
    std::shared_ptr<Archive> archive = std::make_shared<Archive>();
    screenstest::FakeAds ads;
    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();

private:
    std::unique_ptr<driver::Driver> driver_;
    std::filesystem::path dir_;
    std::shared_ptr<JsonlAnalyticsClient> analytics_;
    AnalyticsLog analyticsLog_;
};

} // namespace paneltest

#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/screens/GameScreens.h"
#include "platform/AdsGateway.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "core/LanguageData.h"
#include "core/LoadingADSPanel.h"
#include "core/LevelData.h"
#include "core/Sheet.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AnalyticsClient.h"
#include "platform/JsonlAnalyticsClient.h"
#include "platform/NativeSdk.h"
#include "platform/PlatformHelper.h"
#include "content/scenes/PlaySceneSeams.h"
#include "floor/BeltScroll.h"
#include "screens/GameUIMgr.h"
#include "screens/GameUIMgr.h"
#include "screens/TopPanelUI.h"
#include "screens/UILevelUpPanel.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/platform/AnalyticsLog.h"
#include "tests/platform/RecordingSdk.h"
#include "driver/Driver.h"
#include "tests/support/UiQuery.h"

namespace screenstest {


// A supervisor whose videos are ready on demand and end when the test says so.
class FakeAds : public AdsGateway {
public:
    bool HasVideoADS() override { return ready; }
    void ShowADS(int adType, int place, std::function<void()> finished) override {
        shown.push_back({adType, place});
        pending = std::move(finished);
    }
    bool ADSPlaying() override { return pending != nullptr; }
    void ShowAdScene(const std::string& name) override { scenes.push_back(name); }
    // The player closes the video before its end: no reward.
    void closeEarly() { pending = nullptr; }
    void finish() {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done();
    }

    bool ready = false;
    std::vector<std::pair<int, int>> shown;
    std::vector<std::string> scenes;
    std::function<void()> pending;
};

// The play scene's screens over a game state on a small level table: every
// level needs 100 experience except level 12 (1000); line 2 comes at level 2.
// The game is built by the driver, so taps land on the real widgets.
class ScreensFixture : public ::testing::Test {
protected:
    static constexpr int kLevels = 24;

    ScreensFixture() {
        dir_ = testsupport::uniqueTempPath("screens");
        std::filesystem::remove_all(dir_);
        analytics_ = std::make_shared<JsonlAnalyticsClient>(dir_);
        AnalyticsClient::install(analytics_);
        NativeSdk::install(sdk);
        AdsGateway::set(&ads);
        archive->loginNum = 0;
    }
    ~ScreensFixture() override {
        driver_.reset();
        AdsGateway::set(nullptr);
        NativeSdk::install(nullptr);
        AnalyticsClient::install(nullptr);
        std::filesystem::remove_all(dir_);
    }

    static std::shared_ptr<LevelData> levelTable() {
        std::string tsv = "#level\texp\texpUnit\tunlockBeltID\n";
        for (int lv = 1; lv <= kLevels; ++lv)
            tsv += std::to_string(lv) + "\t" + (lv == 12 ? "1000" : "100") + "\t0\t" + (lv == 2 ? "2" : "0") + "\n";
        return std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv(tsv, "levels.tsv")));
    }

    // Boots the scene; `languageChosen` stores a language, as every launch after the first has.
    driver::Driver& boot(bool languageChosen = true) {
        driver_.reset(); // one runtime at a time
        engine::RuntimeOptions options;
        options.seed = 7;
        // No packages here: the loader gives up, and the texts come from the source tree.
        options.assetsDir = dir_ / "no-assets";
        driver_ = std::make_unique<driver::Driver>(options, [this, languageChosen](engine::Runtime& rt) {
            if (languageChosen) rt.prefs().setInt("languageID", 1);
            auto* data = engine::Node::create("GameDataMgr")->addComponent<GameDataMgr>();
            data->languageData = std::make_shared<LanguageData>(LanguageData::fromSheet(Sheet::loadTsv(
                (std::filesystem::path(BELTWORKS_SOURCE_DIR) / "content/tables/language.tsv").string())));
            PlaySceneSeams::bindLaunch();
            engine::Node::create("PlatformHelper")->addComponent<PlatformHelper>();
            auto* game = engine::Node::create("GameMgr")->addComponent<GameMgr>(archive, levelTable(),
                                                                              std::vector<std::string>{"", "K", "M", "B"});
            for (auto& setUp : beforeScreens) setUp(*game);
            // The play scene puts the video wait overlay over the screens.
            engine::Node* overlay = engine::Node::create("LoadingADSPanel", buildGameScreens(nullptr));
            overlay->addComponent<LoadingADSPanel>();
            overlay->setActive(false);
            PlaySceneSeams::bindPlay({.floor = BeltScroll::getInst(), .screens = GameUIMgr::getInst()});
            for (auto& after : afterScreens) after();
        });
        driver_->frames(1);
        return *driver_;
    }

    driver::Driver& driver() { return *driver_; }
    GameMgr& game() { return *GameMgr::getInst(); }
    GameUIMgr& ui() { return *GameUIMgr::getInst(); }
    TopPanelUI& top() { return *ui().topPanelUI; }
    UILevelUpPanel& levelUp() { return *ui().uILevelUpPanel; }

    engine::Node* find(const std::string& path) { return support::nodeAt(driver().runtime(), path); }
    std::string text(const std::string& path) { return support::textAt(driver().runtime(), path); }
    bool shown(const std::string& path) { return support::shownAt(driver().runtime(), path); }
    bool live(const std::string& path) { return support::liveAt(driver().runtime(), path); }
    // Design events sent since the last call.
    std::vector<std::string> sentEvents() {
        return analyticsLog_.newEvents(analytics_->eventsFile());
    }

    // The game state's numbers, set before the screens start.
    std::vector<std::function<void(GameMgr&)>> beforeScreens;
    // Runs once the screens are built, before their first frame.
    std::vector<std::function<void()>> afterScreens;
    std::shared_ptr<Archive> archive = std::make_shared<Archive>();
    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
    FakeAds ads;

    static constexpr const char* kTop = "GameUIMgr/topPanelUI";
    static constexpr const char* kPanel = "GameUIMgr/uILevelUpPanel/PanelInfo";

private:
    std::unique_ptr<driver::Driver> driver_;
    std::filesystem::path dir_;
    std::shared_ptr<JsonlAnalyticsClient> analytics_;
    AnalyticsLog analyticsLog_;
};

} // namespace screenstest

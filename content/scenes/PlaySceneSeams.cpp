#include "content/scenes/PlaySceneSeams.h"

#include <string>
#include <vector>

#include "boosts/EventScreensSeam.h"
#include "boosts/EventUI.h"
#include "boosts/UIRebirthPanel.h"
#include "boosts/UIResetPanel.h"
#include "core/FloorSeam.h"
#include "core/GameMgr.h"
#include "core/LoginReportSeam.h"
#include "core/RatingPromptSeam.h"
#include "engine/log/Log.h"
#include "engine/scene/Seam.h"
#include "floor/BeltScroll.h"
#include "floor/EventScreenSeam.h"
#include "floor/GuideSeam.h"
#include "floor/RebirthDialogSeam.h"
#include "floor/ResetDialogSeam.h"
#include "floor/ScreenManagerSeam.h"
#include "platform/EventButtonSeam.h"
#include "platform/PlatformHelper.h"
#include "platform/PlayerStatsSeam.h"
#include "save/ArchiveMgr.h"
#include "save/ArchiveEventsSeam.h"
#include "screens/GameUIMgr.h"
#include "screens/Guide.h"

namespace {

// Binds servers and remembers the seams left unserved, for one log line. A
// seam the scene does not serve keeps a server bound from outside it (tests).
class SeamBinding {
public:
    template <class Interface, class Server>
    void serve(Server* server) {
        if (server) engine::Seam<Interface>::serve(server);
        else unserved<Interface>();
    }
    template <class Interface>
    void unserved() {
        if (!engine::Seam<Interface>::served()) unserved_.push_back(Interface::seamName);
    }
    void logUnserved() const {
        if (unserved_.empty()) return;
        std::string names;
        for (const char* name : unserved_) names += (names.empty() ? "" : ", ") + std::string(name);
        engine::Log::warn("seams nobody serves yet (their requests do nothing): " + names);
    }

private:
    std::vector<const char*> unserved_;
};

// The platform sits below the game and knows neither the archive nor the game
// state: this passes their reports on to its helper, which may not exist yet,
// and tells it about the player.
class PlatformReports : public ArchiveEventsSeam, public LoginReportSeam, public PlayerStatsSeam {
public:
    void designEvent(const std::string& name) override { PlatformHelper::filteredEvent(name); }
    void lossEvent(const std::string& name) override { PlatformHelper::unfilteredEvent(name); }
    void applicationLeaving() override {
        if (PlatformHelper* helper = PlatformHelper::getInst()) helper->applicationQuit();
    }
    // Back from the background, when the screens exist: measure the absence, offer its earnings.
    void applicationResumed() override {
        GameUIMgr* screens = GameUIMgr::getInst();
        if (!screens) return;
        if (GameMgr* game = GameMgr::getInst()) game->setOfflineSecond();
        screens->showOfflineEarn(false);
    }
    void everydayLoginEvent(int days, int level, int maxUnlockEngineID) override {
        if (PlatformHelper* helper = PlatformHelper::getInst()) helper->AGEverydayLoginEvent(days, level, maxUnlockEngineID);
    }

    // The game state's step, else the saved one (events from start-up).
    int guideIndex() const override {
        if (const GameMgr* game = GameMgr::getInst()) return game->guideIndex;
        const Archive* saved = savedRecord();
        return saved ? saved->guideIndex : 0;
    }
    bool isNewPlayer() const override {
        const ArchiveMgr* archives = ArchiveMgr::getInst();
        return archives && archives->isNewPlayer();
    }
    bool hasGameState() const override { return GameMgr::getInst() != nullptr; }
    int dragNum() const override { return hasGameState() ? GameMgr::getInst()->dragNum : 0; }
    int upEngineNum() const override { return hasGameState() ? GameMgr::getInst()->upEngineNum : 0; }
    void resetLeaveCounters() override {
        if (GameMgr* game = GameMgr::getInst()) game->resetLeaveCounters();
    }

private:
    static const Archive* savedRecord() {
        const ArchiveMgr* archives = ArchiveMgr::getInst();
        return archives ? archives->curArchive.get() : nullptr;
    }
};

PlatformReports platformReports;

} // namespace

namespace PlaySceneSeams {

void bindLaunch() {
    SeamBinding seams;
    seams.serve<ArchiveEventsSeam>(&platformReports);
    seams.serve<LoginReportSeam>(&platformReports);
    seams.serve<PlayerStatsSeam>(&platformReports);
}

void bindPlay(const PlayScene& scene) {
    SeamBinding seams;
    // The game state's requests.
    seams.serve<FloorSeam>(scene.floor);
    seams.serve<RatingPromptSeam>(scene.screens);
    // The floor's (the top bar shares the guide).
    seams.serve<ScreenManagerSeam>(scene.screens);
    seams.serve<GuideSeam>(scene.screens ? scene.screens->guide.get() : nullptr);
    seams.serve<EventScreenSeam>(scene.screens ? scene.screens->eventUI.get() : nullptr);
    seams.serve<ResetDialogSeam>(scene.screens ? scene.screens->uIResetPanel.get() : nullptr);
    seams.serve<RebirthDialogSeam>(scene.screens ? scene.screens->uIRebirthPanel.get() : nullptr);
    // The random events' (their dialogs are the screen manager's).
    seams.serve<EventScreensSeam>(scene.screens);
    // The screen manager's dialogs.
    // The platform helper's leaving report.
    seams.serve<EventButtonSeam>(scene.screens ? scene.screens->eventUI.get() : nullptr);
    seams.logUnserved();
}

} // namespace PlaySceneSeams

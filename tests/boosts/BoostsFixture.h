#pragma once
#include <string>
#include <utility>
#include <vector>

#include "boosts/BuffItem.h"
#include "boosts/EventScreensSeam.h"
#include "boosts/EventUI.h"
#include "content/screens/BoostScreens.h"
#include "engine/scene/Seam.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/EventBuffInfo.h"
#include "tests/floor/FloorFixture.h"

namespace booststest {

// What the event panel asked of the screen manager, with the grants it passed.
class RecordingScreens : public EventScreensSeam {
public:
    void OpenUITipPanel(TipType eventType, CommonWorkFlow::Callback<> grant) override {
        offers.push_back(eventType);
        pendingGrant = std::move(grant);
    }
    void openStatueTip(int tipInt) override { tips.push_back({TipType::eventStatueTip, tipInt}); }
    void autoOpenEvaluateUI() override { ++ratingPrompts; }
    // The player watched the offer's video.
    void grant() {
        auto run = std::move(pendingGrant);
        pendingGrant = nullptr;
        if (run) run();
    }

    std::vector<TipType> offers;
    std::vector<std::pair<TipType, int>> tips;
    int ratingPrompts = 0;
    CommonWorkFlow::Callback<> pendingGrant;
};

// The real floor with the event panel over it, on a game state whose saved
// boosts and tutorial step the test chooses.
class BoostsFixture : public floortest::FloorFixture {
protected:
    void start(std::vector<floortest::LineSetup> unlocked = {{1}, {2}}, int level = 5, int guideIndex = 5) {
        archive->level = level;
        archive->guideIndex = guideIndex;
        build(std::move(unlocked));
        engine::Node* ui = engine::Node::create("GameUIMgr");
        ui->addComponent<engine::Canvas>();
        events = buildEventPanel(ui);
        // The floor's event items reach the panel as in the play scene.
        engine::Seam<EventScreenSeam>::serve(events);
        rt.frames(1);
    }
    void saved(gameEventType type, int times, int totalTime) {
        if (!archive->buffLst) archive->buffLst = std::make_shared<BuffList>();
        archive->buffLst->push_back(std::make_shared<EventBuffInfo>(EventBuffInfo{type, times, totalTime}));
    }
    std::vector<BuffItem*> widgets() const {
        std::vector<BuffItem*> out;
        for (const auto& n : events->buffLstTr)
            if (n) out.push_back(n->getComponent<BuffItem>());
        return out;
    }
    int records(gameEventType type) const {
        int n = 0;
        for (const auto& b : *game->buffLst) n += b->type == type;
        return n;
    }

    EventUI* events = nullptr;
    RecordingScreens screens;
    engine::Seam<EventScreensSeam>::Scoped screensBound{&screens};
};

} // namespace booststest

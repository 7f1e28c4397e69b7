#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/floor/FactoryFloor.h"
#include "content/scenes/PlaySceneSeams.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "core/LevelData.h"
#include "core/Sheet.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "floor/BeltEngine.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "floor/ScrollMove.h"
#include "save/EngineInfo.h"

namespace floortest {

struct LineSetup {
    int id;
    int earnLv = 1, productivityLv = 1, beltLv = 1;
};

// A new game on a level table that brings one line per level (line n at
// level n), with the given lines unlocked, and the real floor on top. The
// floor builds its lines on the first frame.
class FloorFixture : public ::testing::Test {
protected:
    FloorFixture() : rt(options()) {
        Config::enginRebirthList.assign(40, 0);
        Config::allProfitMutil = 0;
    }
    ~FloorFixture() override {
    }

    static engine::RuntimeOptions options() {
        engine::RuntimeOptions o;
        o.seed = 1234;
        o.headless = true;
        return o;
    }

    static std::shared_ptr<LevelData> levels(int lines) {
        std::string tsv = "#level\texp\texpUnit\tunlockBeltID\n1\t100\t0\t1\n";
        for (int n = 2; n <= lines; ++n) tsv += std::to_string(n) + "\t100\t3\t" + std::to_string(n) + "\n";
        return std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv(tsv, "levels.tsv")));
    }

    // Builds the game state and the floor; `tweak` runs before the floor starts.
    void build(std::vector<LineSetup> unlocked, int tableLines = 12, float gapH = 0) {
        archive->birthDay = "20240310";
        gameNode = engine::Node::create("GameMgr");
        game = gameNode->addComponent<GameMgr>(archive, levels(tableLines), std::vector<std::string>{"", "K", "M", "B", "T"});
        for (const LineSetup& s : unlocked) {
            EngineInfo* info = game->getEngineInfo(s.id);
            if (!info) info = game->createEngineInfo(s.id);
            info->state = EngineInfo::kUnlocked;
            info->earnLv = s.earnLv;
            info->productivityLv = s.productivityLv;
            info->beltLv = s.beltLv;
        }
        buildFactoryFloor(nullptr);
        floor = BeltScroll::getInst();
        PlaySceneSeams::bindPlay({.floor = floor});
        if (gapH > 0) floor->gapH = gapH;
        rt.frames(1);
    }

    Engine& line(int id) { return *floor->GetEngine(id); }
    engine::Camera& camera() { return *engine::Camera::main(); }
    void seconds(double s) { rt.frames(static_cast<int>(s * 60 + 0.5)); }

    engine::Vec2 screenOf(engine::Vec2 world) { return camera().worldToScreenPoint(world); }
    // A horizontal swipe across a line's belts, at the line's height.
    void swipe(int id, float fromX, float toX, int frames) {
        const float y = line(id).node().position().y;
        auto& input = rt.input();
        input.pointerDown(screenOf({fromX, y}));
        rt.frames(1);
        for (int i = 1; i <= frames; ++i) {
            const float x = fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames);
            input.pointerMove(screenOf({x, y}));
            rt.frames(1);
        }
        input.pointerUp(screenOf({toX, y}));
        rt.frames(1);
    }

    engine::Runtime rt;
    std::shared_ptr<Archive> archive = std::make_shared<Archive>();
    engine::Node* gameNode = nullptr;
    GameMgr* game = nullptr;
    BeltScroll* floor = nullptr;
};

} // namespace floortest

// The factory floor at its busiest: shown lines at their item limit, physics
// included, one 1/60 s frame per iteration. The reference is a default Box2D
// world holding copies of the very same bodies, advanced by the same fixed
// steps per 1/60 s: what the floor costs on top of (or below) bare physics.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "content/floor/FactoryFloor.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "core/LevelData.h"
#include "core/Sheet.h"
#include "core/UnitData.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "save/EngineInfo.h"

namespace {

// A game whose first `lines` lines are unlocked and fully productive with a
// slow belt, so every line fills up to its item limit; `shown` of them (the
// highest ids) stay shown, the others are hidden as the camera would hide them.
struct FloorScene {
    engine::Runtime rt{[] {
        engine::RuntimeOptions o;
        o.seed = 7;
        o.headless = true;
        return o;
    }()};
    std::shared_ptr<Archive> archive = std::make_shared<Archive>();

    FloorScene(int lines, int shown) {
        Config::enginRebirthList.assign(std::max(40, lines), 0);
        std::string tsv = "#level\texp\texpUnit\tunlockBeltID\n1\t100\t0\t1\n";
        for (int n = 2; n <= lines; ++n) tsv += std::to_string(n) + "\t100\t3\t" + std::to_string(n) + "\n";
        auto levels = std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv(tsv, "levels.tsv")));
        const UnitData units = UnitData::fromSheet(Sheet::loadTsv(BELTWORKS_SOURCE_DIR "/content/tables/units.tsv"));
        archive->birthDay = "20240310";
        archive->guideIndex = 100; // past the tutorial, whose first line stands still
        GameMgr* game =
            engine::Node::create("GameMgr")->addComponent<GameMgr>(archive, levels, units.unitAllData);
        for (int id = 1; id <= lines; ++id) {
            EngineInfo* info = game->getEngineInfo(id) ? game->getEngineInfo(id) : game->createEngineInfo(id);
            info->state = EngineInfo::kUnlocked, info->productivityLv = 100, info->beltLv = 2;
        }
        buildFactoryFloor(nullptr);
        rt.frames(60 * 30); // the lines near the camera warm up and sell once
        // All are shown and left to fill up; the camera stays put, so none is hidden again.
        for (auto& [id, line] : BeltScroll::getInst()->allEngines) line->node().setActive(true);
        rt.frames(60 * 20);
        for (auto& [id, line] : BeltScroll::getInst()->allEngines) line->node().setActive(id > lines - shown);
        rt.frames(1);
    }
    int items() const {
        int n = 0;
        for (auto& [id, line] : BeltScroll::getInst()->allEngines)
            if (line->node().activeInHierarchy()) n += line->getTotalItemNum();
        return n;
    }
};

// A default world (continuous collision, sleeping, Box2D's own settings) with a
// copy of every body of the floor's world. The floor keeps items from touching
// each other with its layers; here the same holds through a shared negative group.
struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<std::pair<b2Body*, b2Vec2>> items; // and the velocity each rides at
    double accumulator = 0;
    long steps = 0;

    explicit BareWorld(const b2World& from) {
        for (const b2Body* src = from.GetBodyList(); src; src = src->GetNext()) {
            b2BodyDef def;
            def.type = src->GetType();
            def.position = src->GetPosition();
            def.angle = src->GetAngle();
            def.linearVelocity = src->GetLinearVelocity();
            def.fixedRotation = src->IsFixedRotation();
            def.enabled = src->IsEnabled();
            b2Body* body = world.CreateBody(&def);
            for (const b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.density = f->GetDensity();
                fd.isSensor = f->IsSensor();
                if (def.type == b2_dynamicBody) fd.filter.groupIndex = -1;
                body->CreateFixture(&fd);
            }
            if (def.type == b2_dynamicBody && def.enabled) items.emplace_back(body, def.linearVelocity);
        }
    }
    // The same fixed steps the runtime takes in a 1/60 s frame.
    void frame() {
        accumulator += engine::Runtime::kHeadlessFrame;
        while (accumulator + 1e-6 >= engine::Time::fixedDeltaTime) {
            // Items go back and forth at their belt's pace, so they stay on their belts however long this runs.
            const float sign = (steps++ / 100) % 2 ? -1.0f : 1.0f;
            for (auto& [body, v] : items) body->SetLinearVelocity({sign * v.x, body->GetLinearVelocity().y});
            world.Step(engine::Time::fixedDeltaTime, engine::PhysicsWorld::kVelocityIterations,
                       engine::PhysicsWorld::kPositionIterations);
            accumulator -= engine::Time::fixedDeltaTime;
        }
    }
};

void floorFrames(benchmark::State& state, int lines, int shown) {
    FloorScene scene(lines, shown);
    for (auto _ : state) scene.rt.frames(1);
    state.counters["items"] = scene.items();
    state.counters["shown"] = shown;
}

void bareFrames(benchmark::State& state, int lines, int shown) {
    FloorScene scene(lines, shown);
    BareWorld bare(scene.rt.physics().box2d());
    for (auto _ : state) bare.frame();
    state.counters["items"] = static_cast<double>(bare.items.size());
}

void BM_FloorFrame(benchmark::State& state) { floorFrames(state, int(state.range(0)), int(state.range(0))); }
void BM_FloorBareWorld(benchmark::State& state) { bareFrames(state, int(state.range(0)), int(state.range(0))); }
// A late game: 45 lines, of which the camera shows 8.
void BM_FloorFrame45Lines8Shown(benchmark::State& state) { floorFrames(state, 45, 8); }
void BM_FloorBareWorld45Lines8Shown(benchmark::State& state) { bareFrames(state, 45, 8); }

BENCHMARK(BM_FloorFrame)->ArgName("lines")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorBareWorld)->ArgName("lines")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorFrame45Lines8Shown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorBareWorld45Lines8Shown)->Unit(benchmark::kMicrosecond);

} // namespace

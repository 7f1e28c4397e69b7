// The factory floor at its busiest: eight shown lines at their item limit,
// physics included, against a bare Box2D step of the same bodies. The ratio
// is what the floor's routines, contacts and node sync cost on top.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "content/floor/FactoryFloor.h"
#include "core/Config.h"
#include "core/GameMgr.h"
#include "core/LevelData.h"
#include "core/Sheet.h"
#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "save/EngineInfo.h"

namespace {

constexpr int kLines = 8;
constexpr int kItemsPerLine = 23;
constexpr float kGap = 2.4f;

struct FloorScene {
    engine::Runtime rt{[] {
        engine::RuntimeOptions o;
        o.seed = 7;
        o.headless = true;
        return o;
    }()};
    std::shared_ptr<Archive> archive = std::make_shared<Archive>();
    GameMgr* game = nullptr;

    FloorScene() {
        Config::enginRebirthList.assign(40, 0);
        std::string tsv = "#level\texp\texpUnit\tunlockBeltID\n1\t100\t0\t1\n";
        for (int n = 2; n <= kLines; ++n) tsv += std::to_string(n) + "\t100\t3\t" + std::to_string(n) + "\n";
        auto levels = std::make_shared<LevelData>(LevelData::fromSheet(Sheet::fromTsv(tsv, "levels.tsv")));
        archive->birthDay = "20240310";
        game = engine::Node::create("GameMgr")->addComponent<GameMgr>(archive, levels, std::vector<std::string>{""});
        for (int id = 1; id <= kLines; ++id) {
            EngineInfo* info = game->getEngineInfo(id) ? game->getEngineInfo(id) : game->createEngineInfo(id);
            info->state = EngineInfo::kUnlocked, info->productivityLv = 100, info->beltLv = 1;
        }
        buildFactoryFloor(nullptr);
        rt.frames(60 * 30); // every line warms up and sells once
        // Then all eight are shown and left to fill up: the camera stays put, so none is hidden again.
        for (auto& [id, line] : BeltScroll::getInst()->allEngines) line->node().setActive(true);
        rt.frames(60 * 20);
    }
    int items() const {
        int n = 0;
        for (auto& [id, line] : BeltScroll::getInst()->allEngines) n += line->getTotalItemNum();
        return n;
    }
};

void BM_FloorFrame(benchmark::State& state) {
    FloorScene scene;
    for (auto _ : state) scene.rt.frames(1);
    state.counters["items"] = scene.items();
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same bodies in a bare world: per line its belt, slope and guards, and
// 23 frictionless diamonds that do not touch each other, pushed along the belts.
struct RawFloor {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> items;
    RawFloor() {
        for (int l = 0; l < kLines; ++l) {
            const float y = -2 + kGap * static_cast<float>(l);
            auto solid = [&](std::vector<b2Vec2> pts) {
                b2BodyDef def;
                b2Body* body = world.CreateBody(&def);
                b2PolygonShape shape;
                for (auto& p : pts) p.y += y;
                shape.Set(pts.data(), static_cast<int>(pts.size()));
                b2FixtureDef fd;
                fd.shape = &shape;
                fd.friction = 0;
                body->CreateFixture(&fd);
            };
            solid({{-1.75f, -0.2f}, {1.22f, -0.2f}, {1.22f, 0}, {-1.75f, 0}});
            solid({{1.22f, -0.25f}, {3.4f, 0.709f}, {3.4f, 0.909f}, {1.22f, -0.05f}});
            solid({{0.9f, 0.46f}, {4.2f, 1.91f}, {4.2f, 2.01f}, {0.9f, 0.56f}});
            solid({{3.2f, 0.36f}, {4.2f, 0.36f}, {4.2f, 0.46f}, {3.2f, 0.46f}});
            solid({{4.2f, 0.36f}, {4.3f, 0.36f}, {4.3f, 2.01f}, {4.2f, 2.01f}});
            solid({{-1.85f, -0.2f}, {-1.75f, -0.2f}, {-1.75f, 1}, {-1.85f, 1}});
            for (int i = 0; i < kItemsPerLine; ++i) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.fixedRotation = true;
                def.position = {-1.5f + 0.12f * static_cast<float>(i), y + 0.15f};
                b2Body* body = world.CreateBody(&def);
                b2PolygonShape diamond;
                const b2Vec2 pts[] = {{0, -0.14f}, {0.14f, 0}, {0, 0.14f}, {-0.14f, 0}};
                diamond.Set(pts, 4);
                b2FixtureDef fd;
                fd.shape = &diamond;
                fd.friction = 0;
                fd.filter.categoryBits = 2;
                fd.filter.maskBits = 1;
                body->CreateFixture(&fd);
                items.push_back(body);
            }
        }
    }
};

void BM_FloorBareBox2DStep(benchmark::State& state) {
    RawFloor raw;
    long step = 0;
    for (auto _ : state) {
        // Keeps the items on their belts, as the floor's pushes do, by sending them back now and then.
        if (++step % 100 == 0)
            for (b2Body* b : raw.items) b->SetLinearVelocity({(step / 100) % 2 ? 0.6f : -0.6f, b->GetLinearVelocity().y});
        raw.world.Step(0.02f, 8, 3);
    }
    state.counters["items"] = static_cast<double>(raw.items.size());
}
BENCHMARK(BM_FloorBareBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

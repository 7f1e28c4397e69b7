// Our physics layer against bare Box2D on the same scene: 200 dynamic boxes
// on four static belts. The ratio of the two is the cost of node sync and
// contact delivery.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr int kBelts = 4;
constexpr int kBoxesPerBelt = 50;
constexpr float kBeltWidth = 24, kBeltThickness = 0.2f, kBeltSpacing = 3;
constexpr float kBox = 0.3f;
// Both scenes run these steps in their constructors, untimed, so the boxes have time to fall the
// small gap they start with and settle on their belts.
constexpr int kSettleSteps = 150;

b2Vec2 beltCentre(int belt) { return {0, belt * kBeltSpacing}; }
// Centre of box i, just above its belt. On belt 1, box 0 starts at x = -12 + 1 = -11 and y = 3 +
// 0.1 + 0.15 + 0.05 = 3.3. Neighbours are 0.4 apart, which leaves 0.1 between them, and box 49
// lands at x = 8.6, well inside the belt's edge at 12.
b2Vec2 boxStart(int belt, int i) {
    return {-kBeltWidth / 2 + 1 + i * (kBox + 0.1f), belt * kBeltSpacing + kBeltThickness / 2 + kBox / 2 + 0.05f};
}
// Conveyed boxes go back and forth so that they stay on their belts however long the benchmark runs.
b2Vec2 beltPush(long step) { return {(step / 100) % 2 == 0 ? 1.0f : -1.0f, 0}; }

// The bare half of the comparison. Positions, sizes and step settings come from the same constants
// and helpers as in EngineScene; a change to one scene must be made in the other too, or the ratio
// stops meaning anything.
struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> boxes;

    RawScene() {
        for (int belt = 0; belt < kBelts; ++belt) {
            b2BodyDef def;
            def.position = beltCentre(belt);
            b2PolygonShape shape;
            // SetAsBox takes half extents, so the sizes are halved here, while EngineScene hands
            // the full ones to setSize.
            shape.SetAsBox(kBeltWidth / 2, kBeltThickness / 2);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fixture);
            for (int i = 0; i < kBoxesPerBelt; ++i) {
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.position = boxStart(belt, i);
                bd.angularDamping = 0.05f;
                b2Body* body = world.CreateBody(&bd);
                b2PolygonShape box;
                box.SetAsBox(kBox / 2, kBox / 2);
                b2FixtureDef fd;
                fd.shape = &box;
                // Box2D's default density is 0, so the box gets its mass from this value: 0.3 x
                // 0.3 x 1 = 0.09.
                fd.density = 1;
                fd.friction = 0.4f;
                body->CreateFixture(&fd);
                boxes.push_back(body);
            }
        }
        for (int s = 0; s < kSettleSteps; ++s) step();
    }
    void step() {
        world.Step(Time::fixedDeltaTime, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    }
};

struct EngineScene {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    std::vector<Rigidbody2D*> boxes;

    EngineScene() {
        for (int belt = 0; belt < kBelts; ++belt) {
            Node* line = Node::create("line");
            Node* surface = Node::create("belt", line);
            surface->setLayer(8);
            const b2Vec2 c = beltCentre(belt);
            surface->setPosition({c.x, c.y});
            surface->addComponent<BoxCollider2D>()->setSize({kBeltWidth, kBeltThickness});
            for (int i = 0; i < kBoxesPerBelt; ++i) {
                // Items live under their line, as in the game, so sync pays for a real hierarchy.
                Node* item = Node::create("item", line);
                const b2Vec2 p = boxStart(belt, i);
                item->setPosition({p.x, p.y});
                boxes.push_back(item->addComponent<Rigidbody2D>());
                item->addComponent<BoxCollider2D>()->setSize({kBox, kBox});
            }
        }
        for (int s = 0; s < kSettleSteps; ++s) step();
    }
    // Advances physics alone rather than running a whole frame, and by one fixed step's time, to
    // match RawScene::step.
    void step() { rt->physics().advance(Time::fixedDeltaTime); }
};

// Reports how many boxes are awake after the last step. Sleeping bodies cost Box2D very little, so
// two resting times compare fairly only when their counts are close. The check is passed in
// because the two body types name it differently.
template <class Boxes, class IsAwake>
void countAwake(benchmark::State& state, const Boxes& boxes, IsAwake isAwake) {
    int awake = 0;
    for (auto* b : boxes) awake += isAwake(b);
    state.counters["awake"] = awake;
}

// Nothing pushes the boxes here, so Box2D may put them to sleep, and the time then is that of a
// world mostly at rest.
void BM_RawBox2D_Resting(benchmark::State& state) {
    RawScene scene;
    for (auto _ : state) scene.step();
    countAwake(state, scene.boxes, [](b2Body* b) { return b->IsAwake(); });
}

void BM_Engine_Resting(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.step();
    countAwake(state, scene.boxes, [](Rigidbody2D* b) { return b->isAwake(); });
}

void BM_RawBox2D_Conveyed(benchmark::State& state) {
    RawScene scene;
    long n = 0;
    for (auto _ : state) {
        // The push is worked out and applied inside the timed loop, here and in the engine
        // version, so both figures include it. Steps 0 to 99 go right, 100 to 199 left.
        const b2Vec2 push = beltPush(n++);
        for (b2Body* b : scene.boxes) {
            // Replaces the whole velocity, so any vertical speed is reset to 0 before each step.
            b->SetLinearVelocity(push);
            b->SetAwake(true);
        }
        scene.step();
    }
}

void BM_Engine_Conveyed(benchmark::State& state) {
    EngineScene scene;
    long n = 0;
    for (auto _ : state) {
        const b2Vec2 push = beltPush(n++);
        for (Rigidbody2D* b : scene.boxes) b->setVelocity({push.x, push.y});
        scene.step();
    }
}

} // namespace

// Registered in raw and engine pairs, so the two figures to compare are printed next to each
// other.
BENCHMARK(BM_RawBox2D_Resting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_Resting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D_Conveyed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_Conveyed)->Unit(benchmark::kMicrosecond);

#include "content/floor/FloorPrefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/ShapeArt.h"
#include "content/floor/PanelPrefabs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "floor/Belt.h"
#include "floor/BeltEngine.h"
#include "floor/BeltItem.h"
#include "floor/BeltItemEvent.h"
#include "floor/BeltItemGift.h"
#include "floor/BeltItemOut.h"
#include "floor/Engine.h"
#include "floor/FloorLayers.h"
#include "floor/FlyGold.h"
#include "floor/Gear.h"
#include "floor/GearYing.h"
#include "floor/Huosai.h"
#include "floor/MaterialMachine.h"
#include "floor/MyAnimationEvent.h"

using namespace engine;
namespace G = FloorGeometry;

namespace {

constexpr float kBeltTop = 0;          // top of the first belt, line-local
constexpr float kStep = 0.05f;         // the second belt starts this much lower: items leave one belt before touching the next
constexpr float kBeltThickness = 0.2f;
constexpr float kBeltStartX = -1.75f;
constexpr float kSlopeEndX = 3.4f;
constexpr float kItemRadius = 0.14f;   // half the diagonal of an item's diamond collider
constexpr float kMachineX = -1.3f;
constexpr float kMachineY = 0.55f;     // raw items appear 0.25 below, just above the belt

struct Art {
    std::shared_ptr<Sprite> stripes, stripesFast, box, disc, diamond;
};

const Art& art() {
    static const Art a{
        ShapeArt::stripes("floorBelt", 100, 20, Color::rgb(0x5D6D7E), Color::rgb(0x34495E)),
        ShapeArt::stripes("floorBeltFast", 100, 20, Color::rgb(0xF5B041), Color::rgb(0xCA6F1E)),
        ShapeArt::roundedRect("floorBox", 100, 100, 16),
        ShapeArt::disc("floorDisc", 100),
        ShapeArt::roundedRect("floorDiamond", 60, 60, 12),
    };
    return a;
}

float slopeY(float x) { return kBeltTop - kStep + G::slope * (x - G::handOverX); }

SpriteRenderer* picture(Node* parent, const char* name, const std::shared_ptr<Sprite>& sprite, Vec2 at, Vec2 size,
                        Color color, int order = 0) {
    Node* n = Node::create(name, parent);
    n->setLocalPosition({at.x, at.y, 0});
    n->setLocalScale({size.x / sprite->worldSize().x, size.y / sprite->worldSize().y, 1});
    auto* look = n->addComponent<SpriteRenderer>();
    look->setSprite(sprite);
    look->setColor(color);
    look->setSortingOrder(order);
    return look;
}

// A static polygon on the line: belt surfaces and guards.
Node* solid(Node* parent, const char* name, int layer, std::vector<Vec2> points) {
    Node* n = Node::create(name, parent);
    n->setLayer(layer);
    auto* shape = n->addComponent<PolygonCollider2D>();
    shape->setPoints(std::move(points));
    shape->setFriction(0);
    return n;
}

// A belt surface whose stripes scroll; the material is the belt's own so lines scroll independently.
Belt* beltSurface(Node* belt, const char* name, Vec2 from, Vec2 to) {
    const Vec2 down{0, -kBeltThickness};
    Node* n = solid(belt, name, FloorLayers::belt, {from + down, to + down, to, from});
    Node* look = Node::create("Surface", n);
    const Vec2 mid = (from + to) * 0.5f + down * 0.5f;
    const float length = (to - from).length();
    look->setLocalPosition({mid.x, mid.y, 0});
    look->setLocalRotation(std::atan2(to.y - from.y, to.x - from.x) * 57.29578f);
    look->setLocalScale({length, kBeltThickness / art().stripes->worldSize().y, 1});
    auto* sprite = look->addComponent<SpriteRenderer>();
    sprite->setSprite(art().stripes);
    auto* surface = n->addComponent<Belt>();
    surface->nomalMaterial = std::make_shared<Material>("floorBeltNormal");
    surface->nomalMaterial->setTextureScale({length, 1});
    surface->accelerateMaterial = std::make_shared<Material>("floorBeltFast");
    surface->accelerateMaterial->setTextureScale({length, 1});
    surface->accelerateMaterial->setTextureOffset({0.5f, 0});
    return surface;
}

AnimationClip pulse(std::string name, float length, bool loop, float amount, Vec3 base) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.sample = [length, amount, base](Node& n, float t) {
        const float k = 1 + amount * std::sin(3.14159265f * t / length);
        n.setLocalScale({base.x * k, base.y / k, 1});
    };
    return clip;
}

Mechanism* gear(Node* belt, Vec2 at, bool withOverlay) {
    Node* n = Node::create(withOverlay ? "Gear" : "GearYing", belt);
    n->setLocalPosition({at.x, at.y, 0});
    const float size = 0.3f;
    picture(n, "Wheel", art().box, {0, 0}, {size, size * 0.35f}, Color::rgb(0x85929E), 1);
    picture(n, "Spoke", art().box, {0, 0}, {size * 0.35f, size}, Color::rgb(0x85929E), 1);
    if (!withOverlay) {
        auto* g = n->addComponent<GearYing>();
        g->radius = size / 2;
        return g;
    }
    picture(n, "Gear_speed", art().disc, {0, 0}, {size * 1.3f, size * 1.3f}, Color::rgb(0xF5B041, 0.45f), 0);
    auto* g = n->addComponent<Gear>();
    g->radius = size / 2;
    return g;
}

Mechanism* piston(Node* belt, Vec2 at) {
    Node* n = Node::create("Huosai", belt);
    n->setLocalPosition({at.x, at.y, 0});
    picture(n, "Rod", art().box, {0, 0}, {0.12f, 0.3f}, Color::rgb(0xAAB7B8), 1);
    auto* ani = n->addComponent<Animator>();
    ani->addClip(pulse("huosai", 0.8f, true, 0.25f, {1, 1, 1}));
    ani->addClip(pulse("huosai_1", 0.25f, true, 0.35f, {1, 1, 1}));
    ani->play("huosai");
    return n->addComponent<Huosai>();
}

// The machine's clips also tint its body: blue while it makes at its own pace, red under an event.
AnimationClip tinted(AnimationClip clip, Color color) {
    clip.sample = [inner = clip.sample, color](Node& node, float t) {
        inner(node, t);
        if (Node* body = node.find("Body"))
            if (auto* look = body->getComponent<SpriteRenderer>()) look->setColor(color);
    };
    return clip;
}

MaterialMachine* machine(Node* belt) {
    Node* n = Node::create("MaterialMachine", belt);
    n->setLocalPosition({kMachineX, kMachineY, 0});
    picture(n, "Body", art().box, {0, 0.1f}, {0.6f, 0.4f}, Color::rgb(0x2E86C1), 2);
    auto* ani = n->addComponent<Animator>();
    ani->addClip(tinted(pulse("materialMachine", 0.25f, false, 0.12f, {1, 1, 1}), Color::rgb(0x2E86C1)));
    ani->addClip(tinted(pulse("materialMachine_red", 0.2f, false, 0.18f, {1, 1, 1}), Color::rgb(0xE74C3C)));
    return n->addComponent<MaterialMachine>();
}

Node* buildLine(Node* parent) {
    Node* line = Node::create("engine", parent);
    auto* eg = line->addComponent<Engine>();

    // First belt: along +x from behind the machine to the hand-over point.
    Node* in = Node::create("BeltIn", line);
    auto* beltIn = in->addComponent<BeltEngine>();
    beltIn->mechanisms.push_back(beltSurface(in, "BeltSurface", {kBeltStartX, kBeltTop}, {G::handOverX, kBeltTop}));
    beltIn->mechanisms.push_back(gear(in, {kBeltStartX + 0.2f, kBeltTop - 0.1f}, true));
    beltIn->mechanisms.push_back(gear(in, {G::handOverX - 0.2f, kBeltTop - 0.1f}, false));
    beltIn->mechanisms.push_back(piston(in, {G::convertX, 0.75f}));
    beltIn->materialMachine = machine(in);
    solid(in, "BackWall", FloorLayers::guard, {{kBeltStartX - 0.1f, -0.2f}, {kBeltStartX, -0.2f}, {kBeltStartX, 1.0f}, {kBeltStartX - 0.1f, 1.0f}});

    // Second belt: rising from just below the hand-over point past the sale point.
    Node* out = Node::create("BeltOut", line);
    auto* beltOut = out->addComponent<BeltEngine>();
    beltOut->mechanisms.push_back(beltSurface(out, "BeltSurface", {G::handOverX, slopeY(G::handOverX)}, {kSlopeEndX, slopeY(kSlopeEndX)}));
    beltOut->mechanisms.push_back(gear(out, {kSlopeEndX - 0.2f, slopeY(kSlopeEndX) - 0.12f}, true));
    // A roof keeps items that leave a fast belt in flight inside the line, and a
    // basket past the belt's end holds them until their sale.
    const float roofGap = 0.65f;
    solid(out, "Roof", FloorLayers::guard,
          {{0.9f, slopeY(0.9f) + roofGap}, {4.2f, slopeY(4.2f) + roofGap}, {4.2f, slopeY(4.2f) + roofGap + 0.1f},
           {0.9f, slopeY(0.9f) + roofGap + 0.1f}});
    const float basketY = slopeY(kSlopeEndX) - 0.45f;
    solid(out, "Basket", FloorLayers::guard, {{3.2f, basketY - 0.1f}, {4.2f, basketY - 0.1f}, {4.2f, basketY}, {3.2f, basketY}});
    solid(out, "EndWall", FloorLayers::guard,
          {{4.2f, basketY - 0.1f}, {4.3f, basketY - 0.1f}, {4.3f, slopeY(4.2f) + roofGap + 0.1f}, {4.2f, slopeY(4.2f) + roofGap + 0.1f}});
    picture(out, "Sale", art().box, {G::sellX, slopeY(G::sellX) + 0.3f}, {0.04f, 0.6f}, Color::rgb(0xF4D03F, 0.6f), 1);

    // The panel: a world-space canvas whose UI units are 1/200 of a world unit.
    Node* panel = Node::create("engineUI", line);
    panel->setLocalPosition({0.5f, -0.55f, 0});
    panel->setLocalScale({0.005f, 0.005f, 1});
    auto* canvas = panel->addComponent<Canvas>();
    canvas->setRenderMode(Canvas::RenderMode::WorldSpace);
    panel->addComponent<RectTransform>()->setSizeDelta({1080, 160});
    buildLinePanel(panel);

    eg->beltIn = beltIn;
    eg->beltOut = beltOut;
    eg->engineUI = panel;
    return line;
}

Color lineColor(int id, bool product) {
    static const std::uint32_t hues[] = {0xE74C3C, 0x27AE60, 0x8E44AD, 0xF39C12, 0x16A085, 0x2980B9, 0xD35400};
    const Color c = Color::rgb(hues[(id - 1) % 7]);
    return product ? c : Color{c.r * 0.6f + 0.4f, c.g * 0.6f + 0.4f, c.b * 0.6f + 0.4f, 1};
}

// An item: a dynamic body with a diamond collider whose lowest corner sits
// under its centre, so it leaves a belt's end exactly where its centre passes it.
template <class Kind>
Node* item(Node* parent, const std::shared_ptr<Sprite>& sprite, Color color) {
    Node* n = Node::create("item", parent);
    n->setLayer(FloorLayers::item);
    picture(n, "Look", sprite, {0, 0}, {0.28f, 0.28f}, color, 3);
    auto* body = n->addComponent<Rigidbody2D>();
    body->setBodyType(RigidbodyType2D::Dynamic);
    body->setFreezeRotation(true);
    body->setAngularDamping(0);
    auto* shape = n->addComponent<PolygonCollider2D>();
    shape->setPoints({{0, -kItemRadius}, {kItemRadius, 0}, {0, kItemRadius}, {-kItemRadius, 0}});
    shape->setFriction(0);
    n->addComponent<Kind>();
    return n;
}

Node* flyGold(Node* parent) {
    Node* n = Node::create("flyGold", parent);
    auto* rect = n->addComponent<RectTransform>();
    rect->setAnchors({0, 0.5f}, {0, 0.5f});
    rect->setSizeDelta({400, 60});
    auto* text = n->addComponent<Text>();
    text->setFontSize(40);
    text->setBold(true);
    text->setRaycastTarget(false);
    n->addComponent<FlyGold>();
    return n;
}

Node* makeAnimation(Node* parent, int n) {
    Node* press = Node::create("makeMachine_" + std::to_string(n), parent);
    press->setLocalPosition({G::convertX, 0.45f, 0});
    picture(press, "Press", art().box, {0, 0}, {0.4f, 0.18f}, lineColor(n, true), 2);
    auto* ani = press->addComponent<Animator>();
    AnimationClip make = pulse("makeMachine_1", 0.3f, false, 0.3f, {1, 1, 1});
    make.addEvent(0.3f, "anifinishEvent");
    ani->addClip(std::move(make));
    ani->addClip(pulse("makeMachine_1daiji", 1.2f, true, 0.04f, {1, 1, 1}));
    press->addComponent<MyAnimationEvent>();
    ani->play("makeMachine_1daiji");
    return press;
}

Node* fullMarker(Node* parent) {
    Node* n = Node::create("game_04", parent);
    picture(n, "Warn", art().disc, {0, 0.5f}, {0.35f, 0.35f}, Color::rgb(0xE74C3C), 4);
    auto* ani = n->addComponent<Animator>();
    ani->addClip(pulse("game_04", 0.6f, true, 0.2f, {1, 1, 1}));
    ani->play("game_04");
    return n;
}

Node* touchEffect(Node* parent) {
    Node* n = Node::create("touchEffect", parent);
    picture(n, "Glow", art().disc, {0, 0}, {0.6f, 0.6f}, Color::rgb(0xFFFFFF, 0.35f), 5);
    return n;
}

} // namespace

void registerFloorPrefabs(Resources& resources) {
    if (resources.hasPrefab("Prefabs/Floor/engine")) return;
    registerPanelPrefabs(resources);
    resources.registerPrefab("Prefabs/Floor/engine", buildLine);
    for (int id = 1; id <= 40; ++id) {
        const std::string base = "Prefabs/emoji/emoji" + std::to_string(id);
        resources.registerPrefab(base + "_1", [id](Node* p) { return item<BeltItem>(p, art().box, lineColor(id, false)); });
        resources.registerPrefab(base + "_2", [id](Node* p) { return item<BeltItemOut>(p, art().disc, lineColor(id, true)); });
    }
    for (int k = 1; k <= 5; ++k)
        resources.registerPrefab("Prefabs/emoji/buff" + std::to_string(k),
                                 [](Node* p) { return item<BeltItemEvent>(p, art().diamond, Color::rgb(0x5DADE2)); });
    resources.registerPrefab("Prefabs/emoji/buff_gift",
                             [](Node* p) { return item<BeltItemGift>(p, art().diamond, Color::rgb(0xF4D03F)); });
    resources.registerPrefab("Prefabs/UI/flyGold", flyGold);
    for (int n = 1; n <= 4; ++n)
        resources.registerPrefab("Prefabs/Animation/makeMachine_" + std::to_string(n),
                                 [n](Node* p) { return makeAnimation(p, n); });
    resources.registerPrefab("Prefabs/Animation/game_04", fullMarker);
    resources.registerPrefab("Prefabs/Floor/touchEffect", touchEffect);
}

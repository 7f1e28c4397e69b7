#include "content/floor/FloorPrefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/ItemArt.h"
#include "content/art/ItemStories.h"
#include "content/art/Palette.h"
#include "content/art/ShapeArt.h"
#include "content/floor/LineLook.h"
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
constexpr float kEndWallThickness = 1.2f;
constexpr float kBeltStartX = -1.75f;
constexpr float kSlopeEndX = 3.4f;
constexpr float kItemRadius = 0.14f;   // half the diagonal of an item's diamond collider
constexpr float kMachineX = -1.3f;
constexpr float kMachineY = 0.55f;     // raw items appear 0.25 below, just above the belt
constexpr float kWallX = 0; // the screen's middle

struct Art {
    std::shared_ptr<Sprite> tread, treadFast, box, disc, cog, frame, wall, wallShadow, glow, alert, crate, flag;
};

const Art& art() {
    static const Art a{
        ShapeArt::tread("floorBelt", 128, 32),
        ShapeArt::stripes("floorBeltFast", 128, 32, Color::rgb(0xFFC928), Color::rgb(0xE07B00)),
        ShapeArt::roundedRect("floorBox", 100, 100, 16),
        ShapeArt::disc("floorDisc", 100),
        ShapeArt::cog("floorCog", 96, 10),
        ShapeArt::roundedRect("floorFrame", 200, 40, 20),
        ShapeArt::raised("floorWall", 640, 240, 36, 5),
        ShapeArt::softShadow("floorWallShadow", 680, 280, 36, 20),
        ShapeArt::glow("floorGlow", 128),
        ShapeArt::alert("floorAlert", 96),
        ShapeArt::raised("floorCrate", 120, 70, 10, 4),
        ShapeArt::roundedRect("floorFlag", 40, 40, 6),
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

// A belt surface whose treads scroll; the material is the belt's own so lines
// scroll independently. `mirrored` turns the tile round: the second belt's
// scroll runs the other way in texture space, and this keeps its treads
// moving with its items.
Belt* beltSurface(Node* belt, const char* name, Vec2 from, Vec2 to, bool mirrored) {
    const Vec2 down{0, -kBeltThickness};
    Node* n = solid(belt, name, FloorLayers::belt, {from + down, to + down, to, from});
    const Vec2 mid = (from + to) * 0.5f + down * 0.5f;
    const float length = (to - from).length();
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;

    Node* look = Node::create("Surface", n);
    look->setLocalPosition({mid.x, mid.y, 0});
    look->setLocalRotation(degrees);
    look->setLocalScale({mirrored ? -length : length, kBeltThickness / art().tread->worldSize().y, 1});
    auto* sprite = look->addComponent<SpriteRenderer>();
    sprite->setSprite(art().tread);
    // After the surface: the belt scrolls the first sprite it finds.
    Node* frame = Node::create("Frame", n);
    frame->setLocalPosition({mid.x, mid.y - 0.02f, 0});
    frame->setLocalRotation(degrees);
    frame->setLocalScale({(length + 0.16f) / art().frame->worldSize().x, (kBeltThickness + 0.1f) / art().frame->worldSize().y, 1});
    auto* frameLook = frame->addComponent<SpriteRenderer>();
    frameLook->setSprite(art().frame);
    frameLook->setColor(Palette::frame);
    frameLook->setSortingOrder(-1);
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
    picture(n, "Wheel", art().cog, {0, 0}, {size, size}, Palette::treadLight, 1);
    picture(n, "Hub", art().disc, {0, 0}, {size * 0.3f, size * 0.3f}, Palette::gold, 1);
    if (!withOverlay) {
        auto* g = n->addComponent<GearYing>();
        g->radius = size / 2;
        return g;
    }
    picture(n, "Gear_speed", art().glow, {0, 0}, {size * 1.8f, size * 1.8f}, Palette::gold.withAlpha(0.7f), 0);
    auto* g = n->addComponent<Gear>();
    g->radius = size / 2;
    return g;
}

Mechanism* piston(Node* belt, Vec2 at) {
    Node* n = Node::create("Huosai", belt);
    n->setLocalPosition({at.x, at.y, 0});
    picture(n, "Rod", art().box, {0, 0.05f}, {0.07f, 0.34f}, Color::rgb(0xC9CED6), 1);
    picture(n, "Cap", art().box, {0, 0.24f}, {0.2f, 0.08f}, Palette::frame, 1);
    auto* ani = n->addComponent<Animator>();
    ani->addClip(pulse("huosai", 0.8f, true, 0.25f, {1, 1, 1}));
    ani->addClip(pulse("huosai_1", 0.25f, true, 0.35f, {1, 1, 1}));
    ani->play("huosai");
    return n->addComponent<Huosai>();
}

// The machine's clips also tint its body: its line's hue while it makes at
// its own pace, warmed to red under an event.
AnimationClip tinted(AnimationClip clip, std::shared_ptr<Color> hue, float redness) {
    clip.sample = [inner = clip.sample, hue, redness](Node& node, float t) {
        inner(node, t);
        if (Node* body = node.find("Body"))
            if (auto* look = body->getComponent<SpriteRenderer>())
                look->setColor(Color::lerp(*hue, Color::rgb(0xF2545B), redness));
    };
    return clip;
}

MaterialMachine* machine(Node* belt, LineLook& look) {
    Node* n = Node::create("MaterialMachine", belt);
    n->setLocalPosition({kMachineX, kMachineY, 0});
    picture(n, "Shadow", art().glow, {0, -0.18f}, {0.95f, 0.25f}, Color(0, 0, 0, 0.35f), 1);
    look.body = picture(n, "Body", ShapeArt::machine("machine0", 0, 160, 150), {0, 0.16f}, {0.74f, 0.66f}, *look.hue, 2);
    auto* ani = n->addComponent<Animator>();
    ani->addClip(tinted(pulse("materialMachine", 0.25f, false, 0.12f, {1, 1, 1}), look.hue, 0));
    ani->addClip(tinted(pulse("materialMachine_red", 0.2f, false, 0.18f, {1, 1, 1}), look.hue, 0.7f));
    return n->addComponent<MaterialMachine>();
}

// The line's wall panel: it gives each line its own lit plate on the
// factory's back wall.
void wall(Node* line) {
    picture(line, "WallShadow", art().wallShadow, {kWallX, -0.26f}, {7.6f, 2.64f}, Color(0.35f, 0.2f, 0.05f, 0.3f), -21);
    picture(line, "Wall", art().wall, {kWallX, -0.22f}, {7.2f, 2.34f}, Palette::wall, -20);
}

Node* buildLine(Node* parent) {
    Node* line = Node::create("engine", parent);
    auto* eg = line->addComponent<Engine>();
    auto* look = line->addComponent<LineLook>();
    wall(line);

    // First belt: along +x from behind the machine to the hand-over point.
    Node* in = Node::create("BeltIn", line);
    auto* beltIn = in->addComponent<BeltEngine>();
    beltIn->mechanisms.push_back(beltSurface(in, "BeltSurface", {kBeltStartX, kBeltTop}, {G::handOverX, kBeltTop}, false));
    beltIn->mechanisms.push_back(gear(in, {kBeltStartX + 0.2f, kBeltTop - 0.1f}, true));
    beltIn->mechanisms.push_back(gear(in, {G::handOverX - 0.2f, kBeltTop - 0.1f}, false));
    beltIn->mechanisms.push_back(piston(in, {G::convertX, 0.75f}));
    beltIn->materialMachine = machine(in, *look);
    solid(in, "BackWall", FloorLayers::guard, {{kBeltStartX - 0.1f, -0.2f}, {kBeltStartX, -0.2f}, {kBeltStartX, 1.0f}, {kBeltStartX - 0.1f, 1.0f}});

    // Second belt: rising from just below the hand-over point past the sale point.
    Node* out = Node::create("BeltOut", line);
    auto* beltOut = out->addComponent<BeltEngine>();
    beltOut->mechanisms.push_back(
        beltSurface(out, "BeltSurface", {G::handOverX, slopeY(G::handOverX)}, {kSlopeEndX, slopeY(kSlopeEndX)}, true));
    beltOut->mechanisms.push_back(gear(out, {kSlopeEndX - 0.2f, slopeY(kSlopeEndX) - 0.12f}, true));
    // A roof keeps items that leave a fast belt in flight inside the line, and a
    // basket past the belt's end holds them until their sale.
    const float roofGap = 0.65f;
    solid(out, "Roof", FloorLayers::guard,
          {{0.9f, slopeY(0.9f) + roofGap}, {4.2f, slopeY(4.2f) + roofGap}, {4.2f, slopeY(4.2f) + roofGap + 0.1f},
           {0.9f, slopeY(0.9f) + roofGap + 0.1f}});
    const float basketY = slopeY(kSlopeEndX) - 0.45f;
    solid(out, "Basket", FloorLayers::guard, {{3.2f, basketY - 0.1f}, {4.2f, basketY - 0.1f}, {4.2f, basketY}, {3.2f, basketY}});
    // Thicker than the fastest product (34 units a second up the slope) moves in a physics step, so
    // none passes it without the world sweeping items between steps.
    const float wallEnd = 4.2f + kEndWallThickness;
    solid(out, "EndWall", FloorLayers::guard,
          {{4.2f, basketY - 0.1f}, {wallEnd, basketY - 0.1f}, {wallEnd, slopeY(4.2f) + roofGap + 0.1f},
           {4.2f, slopeY(4.2f) + roofGap + 0.1f}});
    // The sale point: a crate the products drop into, a gold flag over it.
    picture(out, "Crate", art().crate, {3.45f, basketY + 0.12f}, {0.6f, 0.4f}, Color::rgb(0xC98A4B), 4);
    picture(out, "Pole", art().box, {G::sellX, slopeY(G::sellX) + 0.2f}, {0.035f, 0.3f}, Palette::frame, 1);
    picture(out, "Sale", art().flag, {G::sellX + 0.12f, slopeY(G::sellX) + 0.29f}, {0.22f, 0.14f}, Palette::gold, 1);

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

// An item: a dynamic body with a diamond collider whose lowest corner sits
// under its centre, so it leaves a belt's end exactly where its centre passes it.
// Event items glow gold and pulse, so they never read as a line's own product.
void eventHalo(Node* item) {
    SpriteRenderer* halo = picture(item, "Halo", art().glow, {0, 0.04f}, {0.7f, 0.7f}, Palette::gold, 2);
    auto* ani = halo->node().addComponent<Animator>();
    const Vec3 base = halo->node().localScale();
    AnimationClip beat;
    beat.name = "halo";
    beat.length = 0.8f;
    beat.loop = true;
    beat.sample = [base](Node& n, float t) {
        const float k = 1 + 0.18f * std::sin(6.2831853f * t / 0.8f);
        n.setLocalScale({base.x * k, base.y * k, 1});
    };
    ani->addClip(std::move(beat));
    ani->play("halo");
}

// Drawn larger than its collider: emoji carry their own margin.
template <class Kind>
Node* item(Node* parent, const ItemArt::Look& art, Color fallback, bool special = false) {
    Node* n = Node::create("item", parent);
    n->setLayer(FloorLayers::item);
    const float size = art.fromFont ? 0.42f : 0.28f;
    picture(n, "Look", art.sprite, {0, 0.04f}, {size, size}, art.fromFont ? Color::white() : fallback, 3);
    if (special) eventHalo(n);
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
    // The label grows 2.5 times as it flies: this box, so scaled, ends before
    // the booster and the screen's edge, and a long amount shrinks to fit it.
    rect->setSizeDelta({200, 40});
    auto* text = n->addComponent<Text>();
    text->setFontSize(28);
    text->setBold(true);
    text->setWrap(false);
    text->setOutline(Palette::goldText, 2);
    text->setRaycastTarget(false);
    n->addComponent<FlyGold>();
    return n;
}

Node* makeAnimation(Node* parent, int n) {
    Node* press = Node::create("makeMachine_" + std::to_string(n), parent);
    press->setLocalPosition({G::convertX, 0.45f, 0});
    picture(press, "Press", art().box, {0, 0}, {0.42f, 0.16f}, Palette::lineHue(n * 3), 2);
    picture(press, "Stamp", art().box, {0, -0.1f}, {0.3f, 0.05f}, Palette::frame, 2);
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
    picture(n, "Warn", art().alert, {0, 0.55f}, {0.38f, 0.38f}, Color::white(), 6);
    auto* ani = n->addComponent<Animator>();
    ani->addClip(pulse("game_04", 0.6f, true, 0.2f, {1, 1, 1}));
    ani->play("game_04");
    return n;
}

Node* touchEffect(Node* parent) {
    Node* n = Node::create("touchEffect", parent);
    picture(n, "Glow", art().glow, {0, 0}, {0.9f, 0.9f}, Color::white().withAlpha(0.75f), 5);
    return n;
}

} // namespace

void registerFloorPrefabs(Resources& resources) {
    if (resources.hasPrefab("Prefabs/Floor/engine")) return;
    registerPanelPrefabs(resources);
    resources.registerPrefab("Prefabs/Floor/engine", buildLine);
    ItemArt::registerAtlas(resources);
    for (int id = 1; id <= ItemStories::kLines; ++id) {
        const std::string base = "Prefabs/emoji/emoji" + std::to_string(id);
        const Color hue = Palette::lineHue(id);
        const Color pale = Color::lerp(hue, Color::white(), 0.45f);
        resources.registerPrefab(base + "_1", [id, pale](Node* p) { return item<BeltItem>(p, ItemArt::item(id, false), pale); });
        resources.registerPrefab(base + "_2", [id, hue](Node* p) { return item<BeltItemOut>(p, ItemArt::item(id, true), hue); });
    }
    for (int k = 1; k <= ItemStories::kEventItems; ++k)
        resources.registerPrefab("Prefabs/emoji/buff" + std::to_string(k), [k](Node* p) {
            return item<BeltItemEvent>(p, ItemArt::eventItem(k), Color::rgb(0x5DADE2), true);
        });
    resources.registerPrefab("Prefabs/emoji/buff_gift",
                             [](Node* p) { return item<BeltItemGift>(p, ItemArt::gift(), Palette::gold, true); });
    resources.registerPrefab("Prefabs/UI/flyGold", flyGold);
    for (int n = 1; n <= 4; ++n)
        resources.registerPrefab("Prefabs/Animation/makeMachine_" + std::to_string(n),
                                 [n](Node* p) { return makeAnimation(p, n); });
    resources.registerPrefab("Prefabs/Animation/game_04", fullMarker);
    resources.registerPrefab("Prefabs/Floor/touchEffect", touchEffect);
}

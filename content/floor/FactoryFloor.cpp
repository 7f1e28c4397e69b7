#include "content/floor/FactoryFloor.h"

#include "content/art/Palette.h"
#include "content/art/ShapeArt.h"
#include "content/floor/FloorPrefabs.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "floor/BeltScroll.h"
#include "floor/ScrollMove.h"

using namespace engine;

namespace {
constexpr float kViewHalfHeight = 6.4f; // wide enough, in portrait, to show a line from its machine to its sale point
constexpr float kShadowHeight = 200;
constexpr float kViewLift = 2.6f;
constexpr float kLineDepth = 1.4f; // a line's wall reaches this far below its belts

// The factory's back wall rides with the camera: a warm lit gradient with
// tall windows of light, wider than any portrait screen shows.
void backdrop(Node& camera) {
    static const auto sky = ShapeArt::gradient("floorSky", 8, 256, Palette::skyTop, Palette::skyBottom);
    static const auto light = ShapeArt::glow("floorLight", 128);
    Node* wall = Node::create("Backdrop", &camera);
    wall->setLocalPosition({0, 0, 10});
    auto placed = [wall](const char* name, const std::shared_ptr<Sprite>& art, Vec2 at, Vec2 size, Color color) {
        Node* n = Node::create(name, wall);
        n->setLocalPosition({at.x, at.y, 0});
        n->setLocalScale({size.x / art->worldSize().x, size.y / art->worldSize().y, 1});
        auto* look = n->addComponent<SpriteRenderer>();
        look->setSprite(art);
        look->setColor(color);
        look->setSortingOrder(-100);
    };
    placed("Sky", sky, {0, 0}, {12, 16}, Color::white());
    placed("LightLeft", light, {-3.2f, 3.5f}, {5, 9}, Color::rgb(0xFFF5E6, 0.55f));
    placed("LightRight", light, {3.4f, -2.5f}, {4.5f, 8}, Color::rgb(0xFFF5E6, 0.4f));
}

Camera* mainCamera() {
    if (Camera* camera = Camera::main()) return camera;
    Node* n = Node::create("Main Camera");
    n->setPosition({0, 0, -10});
    auto* camera = n->addComponent<Camera>();
    camera->setMainTagged(true);
    camera->setOrthographicSize(kViewHalfHeight);
    camera->setBackgroundColor(Palette::skyBottom);
    backdrop(*n);
    return camera;
}
} // namespace

void buildFactoryFloor(Node* parent) {
    Runtime& rt = Runtime::get();
    registerFloorPrefabs(rt.resources());
    Camera* camera = mainCamera();

    Node* floorNode = Node::create("BeltScroll", parent);
    auto* floor = floorNode->addComponent<BeltScroll>();
    floor->gapH = FloorGeometry::gapH;
    // Line 1's panel ends just above the screen's bottom edge.
    floor->viewLift = kViewLift;

    // The shadow's lower edge sits just above the highest unlocked line.
    Node* shadow = Node::create("Shadow", floorNode);
    auto* look = shadow->addComponent<SpriteRenderer>();
    static const auto shadowArt = ShapeArt::roundedRect("floorShadow", 100, 100, 1);
    look->setSprite(shadowArt);
    look->setColor(Color::rgb(0x000000, 0.55f));
    look->setSortingOrder(20);
    shadow->setLocalScale({12, kShadowHeight, 1});
    floor->startShadowY = floor->startY + FloorGeometry::gapH - kLineDepth + kShadowHeight / 2;
    shadow->setLocalPosition({0, floor->startShadowY, 0});
    floor->shadowTr = shadow;

    auto* scroll = floorNode->addComponent<ScrollMove>();
    scroll->mainCamera = camera;
    scroll->mainCameraTr = &camera->node();
}

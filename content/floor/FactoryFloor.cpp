#include "content/floor/FactoryFloor.h"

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

Camera* mainCamera() {
    if (Camera* camera = Camera::main()) return camera;
    Node* n = Node::create("Main Camera");
    n->setPosition({0, 0, -10});
    auto* camera = n->addComponent<Camera>();
    camera->setMainTagged(true);
    camera->setOrthographicSize(kViewHalfHeight);
    camera->setBackgroundColor(Color::rgb(0x1B2631));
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
    floor->startShadowY = floor->startY + FloorGeometry::gapH - 0.6f + kShadowHeight / 2;
    shadow->setLocalPosition({0, floor->startShadowY, 0});
    floor->shadowTr = shadow;

    auto* scroll = floorNode->addComponent<ScrollMove>();
    scroll->mainCamera = camera;
    scroll->mainCameraTr = &camera->node();
}

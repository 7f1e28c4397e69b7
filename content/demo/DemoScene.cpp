/*
 * Builds a demo scene in code: a physics world where a spawner feeds crates to two belts, and a
 * canvas of widgets. bootDemo() registers the builder as a scene callback before loading that
 * scene by name. buildWorld() creates the crate pool ahead of the spawner that draws from it,
 * under the key both share. The click and toggle handlers hold Ref handles to their labels and
 * test them before use, while looping tweens drive the gauge and the bar.
 */
#include "content/demo/DemoScene.h"

#include <string>

#include "content/art/ShapeArt.h"
#include "content/art/UiParts.h"
#include "content/demo/DemoConveyor.h"
#include "content/demo/DemoItem.h"
#include "content/demo/DemoSpawner.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/PoolManager.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

constexpr int kBeltLayer = 8;
const Color kPanel = Color::rgb(0x263238, 0.92f);
const Color kGold = Color::rgb(0xFFD54F);

// --- world

void addBelt(Node* world, const char* name, Vec2 at, float width, float speed, std::shared_ptr<Sprite> surface) {
    Node* belt = Node::create(name, world);
    belt->setLayer(kBeltLayer);
    belt->setPosition({at.x, at.y, 0});
    belt->addComponent<BoxCollider2D>()->setSize({width, 0.3f});
    // The picture is stretched on a child so the collider keeps its own size.
    Node* picture = Node::create("Surface", belt);
    // Dividing by the sprite's own world size makes the picture exactly width x 0.3, the same as
    // the collider, whatever size the art was painted at.
    picture->setLocalScale({width / surface->worldSize().x, 0.3f / surface->worldSize().y, 1});
    auto* look = picture->addComponent<SpriteRenderer>();
    look->setSprite(surface);
    // The belt's name keeps the two materials apart. DemoConveyor shifts the texture offset of the
    // material it holds, so a shared one would be moved by both belts.
    auto material = Material::named(std::string(name) + "Surface");
    // One repeat per world unit: a belt 3.6 wide shows 3.6 tiles, so stripes keep the same pitch
    // on belts of different widths.
    material->setTextureScale({width, 1});
    look->setMaterial(material);
    belt->addComponent<DemoConveyor>(material, speed);
}

Node* makeCrate(Node* parent, const std::shared_ptr<Sprite>& art) {
    Node* crate = Node::create("Crate", parent);
    crate->setLocalScale({0.35f, 0.35f, 1});
    auto* look = crate->addComponent<SpriteRenderer>();
    look->setSprite(art);
    look->setSortingOrder(1);
    auto* body = crate->addComponent<Rigidbody2D>();
    body->setBodyType(RigidbodyType2D::Dynamic);
    // The size is in the crate's local units, so the 0.35 node scale shrinks collider and picture
    // together.
    crate->addComponent<BoxCollider2D>()->setSize(art->worldSize());
    crate->addComponent<DemoItem>();
    return crate;
}

void buildWorld(Runtime& rt) {
    Node* cameraNode = Node::create("Main Camera");
    cameraNode->setPosition({0, 0, -10});
    auto* camera = cameraNode->addComponent<Camera>();
    camera->setOrthographicSize(5);
    camera->setBackgroundColor(Color::rgb(0x1B2631));

    Node* world = Node::create("World");
    auto stripes = ShapeArt::stripes("belt", 100, 30, Color::rgb(0x566573), Color::rgb(0x2C3E50));
    // BeltOne spans x from -2.7 to 0.9 and runs right. BeltTwo, lower down, spans -0.3 to 2.7 and
    // runs left, so a crate leaving the first lands on the second.
    addBelt(world, "BeltOne", {-0.9f, -0.9f}, 3.6f, 1.4f, stripes);
    addBelt(world, "BeltTwo", {1.2f, -2.3f}, 3.0f, -1.0f, stripes);

    auto crateArt = ShapeArt::roundedRect("crate", 100, 100, 18);
    // The lambda holds its own copy of the art pointer, so the sprite stays alive after
    // buildWorld() returns.
    rt.pools().createPool(DemoSpawner::kPool, [crateArt](Node* parent) { return makeCrate(parent, crateArt); });
    Node* spawner = Node::create("Spawner", world);
    spawner->setPosition({0, 1.5f, 0});
    spawner->addComponent<DemoSpawner>(0.9f);
}

// --- screen

using UiParts::label;
using UiParts::panel;
using UiParts::place;

Button* button(Node* parent, const char* name, const std::string& caption, Vec2 pos, Vec2 size, Color color) {
    auto* b = panel(parent, name, pos, size, color)->node().addComponent<Button>();
    label(&b->node(), "Label", caption, {0, 0}, size, 48);
    return b;
}

void buildScripts(Node* canvas) {
    Image* box = panel(canvas, "Scripts", {0, -330}, {980, 230}, kPanel, {0.5f, 1});
    const char* words[] = {"Gold", "Золото", "金币", "ゴールド", "골드", "ذهب"};
    for (int i = 0; i < 6; ++i) {
        // Three columns by two rows: word 4 falls in column 1, so x is 0, and in the lower row, so
        // y is -50.
        const float x = -320.0f + 320.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 50.0f : -50.0f;
        label(&box->node(), ("Word" + std::to_string(i)).c_str(), words[i], {x, y}, {300, 90}, 56);
    }
}

void buildControls(Runtime& rt, Node* canvas) {
    Node* row = &panel(canvas, "Controls", {0, -610}, {980, 280}, kPanel, {0.5f, 1})->node();

    Text* gold = label(row, "Gold", "Gold: <color=#FFD54F>0</color>", {-230, 70}, {480, 80}, 52);
    Button* sell = button(row, "SellButton", "Sell", {-230, -50}, {300, 110}, Color::rgb(0x2E86C1));
    // Held by the listener's closure through a shared_ptr, since a plain local would be gone by
    // the time a click arrives.
    auto count = std::make_shared<int>(0);
    sell->onClick.addListener([count, gold = Ref<Text>(gold)] {
        *count += 10;
        if (gold) gold->setText("Gold: <color=#FFD54F>" + std::to_string(*count) + "</color>");
    });

    Image* gauge = panel(row, "Gauge", {130, 0}, {200, 200}, kGold);
    // Replaces the rounded art panel() set, so that the radial fill sweeps round a disc.
    gauge->setSprite(ShapeArt::disc("gauge", 128));
    gauge->setType(Image::Type::Filled);
    gauge->setFillMethod(FillMethod::Radial360);
    gauge->setFillAmount(0);
    // Yoyo runs the fill up in 2.5 seconds and back down in the next 2.5, and -1 repeats that
    // without end.
    rt.tweens().fill(*gauge, 1, 2.5f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);

    Button* locked = button(row, "LockedButton", "Locked", {370, 60}, {200, 90}, Color::rgb(0x7D3C98));
    locked->setInteractable(false);
    // button() adds no PressFeel, so the disabled look is set by hand here.
    locked->targetGraphic()->setGrey(true);

    Node* toggleNode = &panel(row, "SoundToggle", {370, -60}, {200, 90}, Color::rgb(0x1E8449))->node();
    auto* toggle = toggleNode->addComponent<Toggle>();
    Text* state = label(toggleNode, "Label", "Sound on", {0, 0}, {200, 90}, 40);
    // Matches the label's starting text, and is set without notifying so that no change is
    // reported for the initial state.
    toggle->setIsOnWithoutNotify(true);
    toggle->onValueChanged.addListener([state = Ref<Text>(state)](bool on) {
        if (state) state->setText(on ? "Sound on" : "Sound off");
    });
}

void buildBar(Runtime& rt, Node* canvas) {
    panel(canvas, "BarBack", {0, -930}, {980, 60}, kPanel, {0.5f, 1});
    Image* bar = panel(canvas, "Bar", {0, -935}, {960, 40}, Color::rgb(0x48C9B0), {0.5f, 1});
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(FillMethod::Horizontal);
    bar->setFillAmount(0);
    rt.tweens().fill(*bar, 1, 3).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
}

void buildList(Node* canvas) {
    Image* view = panel(canvas, "List", {0, 40}, {980, 300}, kPanel, {0.5f, 0});
    // With the pivot at the bottom, the 40 is the gap below the view. A centre pivot would put 110
    // of its 300 units below the canvas edge.
    view->rectTransform().setPivot({0.5f, 0});
    view->node().addComponent<Mask>();
    auto* scroll = view->node().addComponent<ScrollRect>();
    Node* content = Node::create("Content", &view->node());
    // Twelve rows of 90 make 1080 units against a view 300 tall. The row count and pitch are
    // repeated in the loop below and must change together.
    auto& contentRect = place(content, {0, 0}, {960, 12 * 90.0f}, {0.5f, 1});
    contentRect.setPivot({0.5f, 1});
    scroll->setContent(&contentRect);
    scroll->setViewport(&view->rectTransform());
    for (int i = 0; i < 12; ++i) {
        // Row 0 is centred at -50 and covers -10 to -90. Row 11 is centred at -1040 and ends at
        // -1080, exactly the content's lower edge.
        Image* rowImage = panel(content, ("Row" + std::to_string(i)).c_str(), {0, -50.0f - 90.0f * i}, {940, 80},
                                Color::rgb(i % 2 ? 0x34495E : 0x3D566E), {0.5f, 1});
        label(&rowImage->node(), "Label", "Line " + std::to_string(i + 1), {0, 0}, {900, 80}, 40);
    }
}

void buildScreen(Runtime& rt) {
    Node* canvas = Node::create("Canvas");
    canvas->addComponent<Canvas>();
    label(canvas, "Title", "Beltworks", {0, -120}, {1000, 140}, 96, {0.5f, 1})->setBold(true);
    buildScripts(canvas);
    buildControls(rt, canvas);
    buildBar(rt, canvas);
    buildList(canvas);
}

} // namespace

void bootDemo(Runtime& runtime) {
    // The runtime is captured by reference, so it must outlive the registered callback.
    runtime.scenes().registerScene("demo", [&runtime](Scene&) {
        buildWorld(runtime);
        buildScreen(runtime);
    });
    runtime.scenes().loadScene("demo");
}

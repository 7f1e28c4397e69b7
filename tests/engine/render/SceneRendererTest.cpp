/*
 * Builds small scenes, turns them into a draw list and compares the commands with positions,
 * texture coordinates and an order worked out by hand. The fixture makes a runtime, a camera and
 * one sprite; a test adds nodes, rebuilds the list and then picks the commands of one type out of
 * it. Screen y grows upwards while v in texture coordinates grows downwards, so a quad's first
 * corner is its bottom-left but uvMin is its top-left. On the default 1080 x 1920 screen a node at
 * the origin lands on (540, 960), where many of the expected numbers start.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// One tolerance serves both pixels and texture coordinates; the closest texture cuts compared here
// are 0.03125 apart.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Camera at the origin showing 10 units of height: 192 pixels per unit.
class SceneRendererTest : public ::testing::Test {
protected:
    SceneRendererTest() {
        cam = camera();
        cam->setBackgroundColor(Color::rgb(0x102030));
        // 256 x 128 texture; the sprite is its top-middle 128 x 64 at 64 pixels per unit: 2 x 1 units.
        auto s = std::make_shared<Sprite>();
        s->texture = Texture::create("atlas", 256, 128);
        s->rect = {64, 0, 128, 64};
        s->pixelsPerUnit = 64;
        sprite = s;
    }
    SpriteRenderer* spriteAt(const char* name, Vec3 at) {
        Node* n = Node::create(name);
        n->setPosition(at);
        auto* r = n->addComponent<SpriteRenderer>();
        r->setSprite(sprite);
        return r;
    }
    // Each call replaces what the last one drew, so pointers from an earlier commands() must not
    // be used after it.
    const DrawList& draw() {
        buildDrawList(rt, list);
        return list;
    }
    // The pointers lead into list.commands and keep its drawing order. Other kinds of command are
    // left out, so an index counts only those of type T.
    template <class T>
    std::vector<const T*> commands() {
        std::vector<const T*> out;
        for (const auto& c : list.commands)
            if (auto* t = std::get_if<T>(&c)) out.push_back(t);
        return out;
    }

    // Declared first so that it exists before the constructor body creates the camera, and
    // outlives the other members.
    Runtime rt;
    Camera* cam;
    std::shared_ptr<const Sprite> sprite;
    DrawList list;
};

TEST_F(SceneRendererTest, SpriteBecomesAQuadWithCornersAndUvs) {
    spriteAt("S", {1, 2, 0});
    draw();
    EXPECT_EQ(list.clearColor, Color::rgb(0x102030));
    auto quads = commands<DrawQuad>();
    ASSERT_EQ(quads.size(), 1u);
    const DrawQuad& q = *quads[0];
    EXPECT_EQ(q.texture, sprite->texture);
    // One unit right is 192 pixels and two units up are 384. The 2 x 1 unit sprite then reaches
    // 192 pixels to either side of that centre and 96 up and down.
    const Vec2 centre{540 + 192, 960 + 384};
    expectNear(q.corners[0], centre + Vec2{-192, -96});
    expectNear(q.corners[1], centre + Vec2{192, -96});
    expectNear(q.corners[2], centre + Vec2{192, 96});
    expectNear(q.corners[3], centre + Vec2{-192, 96});
    // Across, 64 / 256 = 0.25 and (64 + 128) / 256 = 0.75; down, 0 and 64 / 128 = 0.5.
    expectNear(q.uvMin, {0.25f, 0}); // the region's top-left
    expectNear(q.uvMax, {0.75f, 0.5f});
}

TEST_F(SceneRendererTest, RotationScaleAndFlipShapeTheQuad) {
    SpriteRenderer* r = spriteAt("S", {0, 0, 0});
    r->node().setLocalRotation(90);
    r->node().setLocalScale({2, 1, 1});
    r->setFlipX(true);
    draw();
    const DrawQuad& q = *commands<DrawQuad>().at(0);
    // Corner 0 is the local (-1, -0.5); scaled to (-2, -0.5), then turned a quarter: (0.5, -2) units.
    expectNear(q.corners[0], Vec2{540 + 96, 960 - 384});
    // The flip swaps the two u values and leaves the corners where rotation and scale put them.
    expectNear(q.uvMin, {0.75f, 0});
    expectNear(q.uvMax, {0.25f, 0.5f});
}

TEST_F(SceneRendererTest, SharedMaterialOffsetScrollsEveryUser) {
    auto belt = Material::named("belt");
    spriteAt("A", {-2, 0, 0})->setMaterial(belt);
    // Asking for the name again gives the material that A already has, so one offset must reach
    // both sprites.
    spriteAt("B", {2, 0, 0})->setMaterial(Material::named("belt"));
    belt->setTextureOffset({0.5f, 0});
    draw();
    for (const DrawQuad* q : commands<DrawQuad>()) {
        expectNear(q->uvMin, {0.75f, 0});
        expectNear(q->uvMax, {1.25f, 0.5f}); // past 1: the texture repeats
    }
    // A new offset replaces the old one instead of adding to it: u is back at 0.25.
    belt->setTextureOffset({0, 0.25f});
    draw();
    expectNear(commands<DrawQuad>().at(0)->uvMin, {0.25f, -0.25f}); // a y offset samples higher up
}

TEST_F(SceneRendererTest, SpritesSortByOrderThenDepthThenSceneOrder) {
    struct Case {
        const char* name;
        int order;
        float z;
    };
    // Lower orders draw first, then greater z, then earlier creation. "back" leads with order -1
    // although its z is the smallest, "far" (z 3) comes before "near" and "second" (both -1),
    // which keep their creation order, and "front" ends on top with order 1.
    const Case cases[] = {{"front", 1, 5}, {"near", 0, -1}, {"far", 0, 3}, {"second", 0, -1}, {"back", -1, -9}};
    for (const Case& c : cases) {
        SpriteRenderer* r = spriteAt(c.name, {0, 0, c.z});
        r->setSortingOrder(c.order);
        r->setColor({static_cast<float>(&c - cases), 0, 0, 1}); // tag the quad with its case
    }
    spriteAt("inactive", {0, 0, 0})->node().setActive(false);
    spriteAt("disabled", {0, 0, 0})->setEnabled(false);
    // The view ends 5 units above the origin and this sprite spans 6.5 to 7.5, so no part of it
    // shows.
    spriteAt("off screen", {0, 7, 0});
    draw();
    std::vector<int> drawn;
    for (const DrawQuad* q : commands<DrawQuad>()) drawn.push_back(static_cast<int>(q->color.r));
    EXPECT_EQ(drawn, (std::vector<int>{4, 2, 1, 3, 0}));
}

} // namespace

namespace {

// The red values number the expected order. A canvas's sorting order counts only within its layer:
// 50 does not lift the world canvas over the screen canvas with 0, while Top, created first, draws
// last because of its 3. A child follows its parent.
TEST_F(SceneRendererTest, LayersGoSpritesThenWorldCanvasesThenScreenCanvases) {
    Node* top = canvas("Top", Canvas::RenderMode::ScreenSpace, 3);
    Node* screen = canvas("Screen", Canvas::RenderMode::ScreenSpace, 0);
    Node* world = canvas("World", Canvas::RenderMode::WorldSpace, 50);
    world->setLocalScale({0.01f, 0.01f, 1});
    box(top, "t", {0, 0}, {10, 10})->getComponent<Image>()->setColor({4, 0, 0, 1});
    Node* parent = box(screen, "s", {0, 0}, {10, 10});
    parent->getComponent<Image>()->setColor({2, 0, 0, 1});
    box(parent, "s child", {0, 0}, {10, 10})->getComponent<Image>()->setColor({3, 0, 0, 1});
    box(world, "w", {0, 0}, {10, 10})->getComponent<Image>()->setColor({1, 0, 0, 1});
    spriteAt("sprite", {0, 0, 0})->setColor({0, 0, 0, 1});
    draw();
    std::vector<int> drawn;
    for (const DrawQuad* q : commands<DrawQuad>()) drawn.push_back(static_cast<int>(q->color.r));
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SceneRendererTest, ImageCarriesFillGreyAndTint) {
    Node* ui = canvas("Canvas");
    auto* gauge = box(ui, "Gauge", {0, 0}, {200, 100})->getComponent<Image>();
    gauge->setType(Image::Type::Filled);
    gauge->setFillMethod(FillMethod::Radial360);
    gauge->setFillOrigin(2);
    gauge->setFillClockwise(false);
    gauge->setFillAmount(0.3f);
    gauge->setGrey(true);
    gauge->setColor({1, 0.5f, 1, 1});
    // Colour and tint multiply channel by channel: red 1 * 0.5 and green 0.5 * 1 both end at 0.5.
    gauge->setTint({0.5f, 1, 1, 1});
    auto* plain = box(ui, "Plain", {0, 0}, {10, 10})->getComponent<Image>();
    plain->setFillAmount(0.5f); // a simple image ignores its fill
    draw();
    auto quads = commands<DrawQuad>();
    ASSERT_EQ(quads.size(), 2u);
    const DrawQuad& q = *quads[0];
    EXPECT_EQ(q.fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(q.fillAmount, 0.3f);
    EXPECT_EQ(q.fillOrigin, 2);
    EXPECT_FALSE(q.fillClockwise);
    EXPECT_TRUE(q.grey);
    EXPECT_EQ(q.color, (Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(q.texture, nullptr) << "no sprite: a plain colour";
    expectNear(q.corners[0], {440, 910});
    expectNear(q.corners[2], {640, 1010});
    EXPECT_EQ(quads[1]->fill, FillMethod::None);
}

TEST_F(SceneRendererTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    // A height of 100 allows a width of 200 at 2:1. The picture is centred, with 100 pixels left
    // free on each side, so it runs from 540 - 100 = 440 to 640.
    auto* img = box(canvas("Canvas"), "Icon", {0, 0}, {400, 100})->getComponent<Image>();
    img->setSprite(sprite); // 2:1
    img->setPreserveAspect(true);
    draw();
    const DrawQuad& q = *commands<DrawQuad>().at(0);
    expectNear(q.corners[0], {440, 910});
    expectNear(q.corners[2], {640, 1010});
    expectNear(q.uvMin, {0.25f, 0});
}

// Nine quads, or fewer where the borders leave no middle; corners keep the
// border's own pixels and shrink together when the rectangle is too small.
TEST_F(SceneRendererTest, SlicedImageKeepsItsBorderAndStretchesTheMiddle) {
    auto bordered = std::make_shared<Sprite>(*sprite); // 128 x 64 at (64, 0) of a 256 x 128 texture
    bordered->border = {.left = 8, .bottom = 16, .right = 24, .top = 4};
    // The texture's cuts: across, and up from the sprite's bottom row.
    const float us[4] = {0.25f, 0.28125f, 0.65625f, 0.75f};
    // The inner cuts are (64 + 8) / 256 = 0.28125 and (192 - 24) / 256 = 0.65625 across, (64 - 16)
    // / 128 = 0.375 above the bottom border and 4 / 128 = 0.03125 below the top one.
    const float vsUp[4] = {0.5f, 0.375f, 0.03125f, 0};
    struct Case {
        Vec2 size;
        float xs[4], ys[4]; // the screen cuts, left to right and bottom to top
    };
    // At 200 x 10 the borders want 16 + 4 = 20 pixels of height, so they shrink to 8 and 2, and
    // 955 + 8 meets 965 - 2 at 963. At 16 x 10 the width's 8 + 24 = 32 shrinks to 4 and 12 as
    // well, and 532 + 4 meets 548 - 12 at 536.
    const Case cases[] = {
        {{200, 100}, {440, 448, 616, 640}, {910, 926, 1006, 1010}},
        {{200, 10}, {440, 448, 616, 640}, {955, 963, 963, 965}}, // top and bottom halved, no middle row
        {{16, 10}, {532, 536, 536, 548}, {955, 963, 963, 965}},  // both ways: only the four corners
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        // A runtime for each case keeps the windows of earlier cases out of the list.
        Runtime fresh;
        Node* window = box(canvas("Canvas"), "Window", {0, 0}, {1000, 1000});
        window->addComponent<Mask>();
        // With its own image hidden the mask adds no quad, so the panel's pieces start at index 0,
        // yet it still clips them.
        window->getComponent<Mask>()->setShowMaskGraphic(false);
        auto* img = box(window, "Panel", {0, 0}, c.size)->getComponent<Image>();
        img->setSprite(bordered);
        img->setType(Image::Type::Sliced);
        img->setColor({1, 0.5f, 0.25f, 0.5f});
        img->setGrey(true);
        list = {};
        buildDrawList(fresh, list);
        auto quads = commands<DrawQuad>();
        std::size_t k = 0;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Two equal cuts mean that this row or column has no size, and no quad is expected
                // for it.
                if (c.xs[col + 1] == c.xs[col] || c.ys[row + 1] == c.ys[row]) continue;
                SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
                ASSERT_LT(k, quads.size());
                const DrawQuad& q = *quads[k++];
                expectNear(q.corners[0], {c.xs[col], c.ys[row]});
                expectNear(q.corners[2], {c.xs[col + 1], c.ys[row + 1]});
                // uvMin is the top-left, so its v comes from the row's upper cut, and that of
                // uvMax from the lower one.
                expectNear(q.uvMin, {us[col], vsUp[row + 1]});
                expectNear(q.uvMax, {us[col + 1], vsUp[row]});
                EXPECT_EQ(q.texture, bordered->texture);
                EXPECT_EQ(q.color, (Color{1, 0.5f, 0.25f, 0.5f}));
                EXPECT_TRUE(q.grey);
                EXPECT_EQ(q.clip, (Rect{40, 460, 1000, 1000}));
            }
        EXPECT_EQ(k, quads.size()) << "no quad of zero or inverted size";
    }
}

TEST_F(SceneRendererTest, MaskClipsItsChildrenButNotItself) {
    Node* window = box(canvas("Canvas"), "Window", {0, 0}, {200, 200});
    window->addComponent<Mask>();
    Node* inner = box(window, "Inner", {0, 0}, {100, 100});
    // Deep spans x 790 to 890, wholly outside the window's 440 to 640. Its quad is listed all the
    // same, and the clip is what hides it.
    box(inner, "Deep", {300, 0}, {100, 100});
    auto* label = Node::create("Label", window)->addComponent<Text>();
    label->setText("hi");
    draw();
    auto quads = commands<DrawQuad>();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FALSE(quads[0]->clip.has_value());
    const Rect windowRect{440, 860, 200, 200};
    EXPECT_EQ(quads[1]->clip, windowRect);
    EXPECT_EQ(quads[2]->clip, windowRect) << "clipping reaches every level below the mask";
    EXPECT_EQ(commands<DrawText>().at(0)->clip, windowRect);

    window->getComponent<Mask>()->setShowMaskGraphic(false);
    draw();
    EXPECT_EQ(commands<DrawQuad>().size(), 2u) << "the mask's own image can be hidden";
}

TEST_F(SceneRendererTest, TextBecomesRunsInItsScreenBox) {
    RuntimeOptions small;
    small.screenWidth = 540;
    small.screenHeight = 960;
    Runtime half(small); // the canvas scale halves everything
    Node* ui = canvas("Canvas");
    auto* t = box(ui, "Label", {0, 0}, {400, 100})->addComponent<Text>();
    t->node().getComponent<Image>()->setEnabled(false);
    t->setText("x<color=#FF0000>10</color>");
    t->setFontSize(40);
    t->setAlignment(HAlign::Left, VAlign::Top);
    t->setBold(true);
    t->setWrap(false);
    buildDrawList(half, list);
    const DrawText& d = *commands<DrawText>().at(0);
    // Half of 400 x 100 around the screen's middle (270, 480) is 200 x 50 starting at (170, 455).
    EXPECT_EQ(d.box, (Rect{170, 455, 200, 50}));
    EXPECT_FLOAT_EQ(d.fontSize, 20);
    ASSERT_EQ(d.runs.size(), 2u);
    EXPECT_EQ(d.runs[1].text, "10");
    EXPECT_EQ(d.runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(d.hAlign, HAlign::Left);
    EXPECT_EQ(d.vAlign, VAlign::Top);
    EXPECT_TRUE(d.bold);
    EXPECT_FALSE(d.wrap);
}

TEST_F(SceneRendererTest, WorldCanvasTextScalesWithTheCamera) {
    Node* panel = canvas("Panel", Canvas::RenderMode::WorldSpace);
    panel->setLocalScale({0.01f, 0.01f, 1});
    auto* t = Node::create("Label", panel)->addComponent<Text>();
    t->setText("gold");
    t->setFontSize(40);
    t->setGrey(true);
    draw();
    // The text is 40 * 0.01 = 0.4 units high, which is 76.8 pixels at 192 per unit.
    EXPECT_NEAR(commands<DrawText>().at(0)->fontSize, 40 * 0.01f * 192, 1e-3f);
    // Taken as a copy, since the next draw replaces the runs.
    const Color c = commands<DrawText>().at(0)->runs.at(0).color;
    EXPECT_NEAR(c.r, c.b, 1e-6f) << "grey text is drawn without colour";
    // An orthographic size of 10 shows 20 units of height, so 1920 / 20 = 96 pixels per unit and
    // the text halves to 38.4.
    cam->setOrthographicSize(10);
    draw();
    EXPECT_NEAR(commands<DrawText>().at(0)->fontSize, 40 * 0.01f * 96, 1e-3f);
}

} // namespace

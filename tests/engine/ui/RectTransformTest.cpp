/*
 * Checks where rectangles land once anchors, pivot, size and node transforms are combined. The
 * tests build a canvas and boxes with the uitest helpers inside a live Runtime, change a
 * RectTransform, its Node or the view, and compare the local or screen rectangle with numbers
 * worked out by hand. Screen y grows upwards, and the default canvas has its centre at (540, 960).
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

void expectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // `local` is measured from the rectangle's own pivot, so pivot {1, 1} on a 100 x 50 box gives
    // {-100, -50, 100, 50}; `screen` is in pixels.
    Rect local, screen;
};

// The parent is 400 x 200 in the middle of a 1080 x 1920 canvas: screen (340, 860) to (740, 1060).
const LayoutCase kLayouts[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {490, 935, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {350, 880, 100, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {630, 990, 100, 50}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160},
     {350, 880, 380, 160}},
    {"horizontal stretch hung from its top", {0, .5f}, {1, .5f}, {.5f, 1}, {0, 0}, {0, 30}, {-200, -30, 400, 30},
     {340, 930, 400, 30}},
    {"pivot at a corner of a centred anchor", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50},
     {540, 960, 100, 50}},
};

TEST(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    Runtime rt;
    Node* parent = box(canvas("Canvas"), "Parent", {0, 0}, {400, 200});
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        auto& r = box(parent, c.what, {0, 0}, {1, 1})->getComponent<Image>()->rectTransform();
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        // The size delta is added to the span between the anchors. Stretched over the 400 x 200
        // parent, {-20, -40} gives 380 x 160; where both anchors meet the span is zero and the
        // delta is the size itself.
        r.setSizeDelta(c.sizeDelta);
        r.setAnchoredPosition(c.anchored);
        expectRect(r.rect(), c.local);
        expectRect(EventSystem::screenRectOf(r.node()), c.screen);
    }
}

class RectTransformNodeTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the Runtime has to come before the nodes, and
    // each node before whatever is built from it.
    Runtime rt;
    Node* parent = box(canvas("Canvas"), "Parent", {0, 0}, {400, 200});
    Node* child = box(parent, "Child", {0, 0}, {100, 50});
    RectTransform& parentRect = *parent->getComponent<RectTransform>();
    RectTransform& childRect = *child->getComponent<RectTransform>();
};

TEST_F(RectTransformNodeTest, MovingTheNodeMovesTheAnchoredPosition) {
    childRect.setAnchors({1, 1}, {1, 1});
    childRect.setAnchoredPosition({-50, -25});
    // The anchor is the parent's top-right corner, (200, 100) from its centre; adding (-50, -25)
    // gives (150, 75).
    EXPECT_FLOAT_EQ(child->localPosition().x, 150) << "local position is the pivot from the parent's pivot";
    EXPECT_FLOAT_EQ(child->localPosition().y, 75);
    child->setLocalPosition({100, 50, 3}); // as a move tween would
    // The same sum backwards: 100 - 200 and 50 - 100.
    EXPECT_EQ(childRect.anchoredPosition(), (Vec2{-100, -50}));
    EXPECT_FLOAT_EQ(child->localPosition().z, 3) << "depth is left alone";
    expectRect(EventSystem::screenRectOf(*child), {590, 985, 100, 50});
}

TEST_F(RectTransformNodeTest, ResizingTheParentCarriesAnchoredChildren) {
    childRect.setAnchors({1, 1}, {1, 1});
    childRect.setPivot({1, 1});
    childRect.setAnchoredPosition({0, 0});
    parentRect.setSizeDelta({600, 200});
    // The parent grows about its centre, so its right edge moves from 740 to 840; the child's
    // top-right corner follows it, and its left edge is 840 - 100.
    expectRect(EventSystem::screenRectOf(*child), {740, 1010, 100, 50});
    EXPECT_EQ(childRect.anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RectTransformNodeTest, NodeScaleAndRotationApplyAboutThePivot) {
    child->setLocalScale({2, 2, 1});
    // The pivot is the box's centre, which stays at (540, 960) while the sides double.
    expectRect(EventSystem::screenRectOf(*child), {440, 910, 200, 100});
    child->setLocalScale({1, 1, 1});
    child->setLocalRotation(90);
    expectRect(EventSystem::screenRectOf(*child), {515, 910, 50, 100});
}

TEST_F(RectTransformNodeTest, SizeWithCurrentAnchorsSetsTheFinalSize) {
    childRect.setAnchors({0, 0}, {1, 0});
    childRect.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(childRect.rect().width, 300);
    // The anchors span the parent's 400, so a final width of 300 needs a delta of 300 - 400.
    EXPECT_FLOAT_EQ(childRect.sizeDelta().x, -100);
}

TEST(CanvasScaleTest, ScreenCanvasScalesTheReferenceLayoutToTheScreen) {
    RuntimeOptions o;
    o.screenWidth = 540;
    o.screenHeight = 960;
    Runtime rt(o);
    Node* c = canvas("Canvas");
    EXPECT_FLOAT_EQ(c->getComponent<Canvas>()->scaleFactor(), 0.5f);
    expectRect(c->getComponent<RectTransform>()->rect(), {-540, -960, 1080, 1920});
    Node* b = box(c, "Box", {100, 0}, {200, 100});
    // Offsets and sizes are both halved: the centre is at 270 + 50, and half of the 100 pixel
    // width comes off that.
    expectRect(EventSystem::screenRectOf(*b), {270, 455, 100, 50});
}

TEST(CanvasScaleTest, WorldCanvasFollowsItsNodeThroughTheCamera) {
    Runtime rt;
    camera({0, 0}, 5); // 192 pixels per unit
    Node* world = canvas("Panel", Canvas::RenderMode::WorldSpace);
    world->setPosition({1, 0, 0});
    world->setLocalScale({0.01f, 0.01f, 1});
    world->getComponent<RectTransform>()->setSizeDelta({200, 100});
    Node* b = box(world, "Box", {0, 0}, {100, 100});
    // The box is 100 * 0.01 = 1 unit wide, or 192 pixels, and the panel stands one unit right of
    // the screen's centre.
    expectRect(EventSystem::screenRectOf(*b), {540 + 192 - 96, 960 - 96, 192, 192});
    Camera::main()->node().setPosition({0, 1, -10}); // the camera scrolls, the panel rides the world
    expectRect(EventSystem::screenRectOf(*b), {540 + 192 - 96, 960 - 192 - 96, 192, 192});
}

} // namespace

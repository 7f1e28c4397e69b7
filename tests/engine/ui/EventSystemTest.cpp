/*
 * Feeds pointer events into a headless runtime and checks which widget hears them. Input is queued
 * between frames and handled when a frame runs, so several events queued together are processed in
 * one frame. Widgets are placed relative to the centre of the canvas and record what they receive
 * in counters. The second fixture puts a button inside a scroll view, to check where a tap ends
 * and a drag begins.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Half of 1080 x 1920. A widget placed at {x, 0} on a canvas is hit at kCentre + {x, 0}.
constexpr Vec2 kCentre{540, 960};

class EventSystemTest : public ::testing::Test {
protected:
    void frame() { rt.frame(Runtime::kHeadlessFrame); }
    Runtime rt;
    // Declared after rt, so the runtime already exists when canvas() builds the node.
    Node* ui = canvas("Canvas");
};

// A widget that sets itself up in start, as the game's panels do.
class SelfWiring : public Component, public PointerHandler {
public:
    int clicks = 0;
    void handlePointerClick(const PointerEventData&) override { *counter_ += 1; }

protected:
    void start() override { counter_ = &clicks; }

private:
    // Null until start() runs, so a click delivered earlier would dereference a null pointer
    // instead of being counted.
    int* counter_ = nullptr;
};

TEST_F(EventSystemTest, APressNeverReachesAWidgetBeforeItsStart) {
    // Made between frames and tapped in the next one: it starts first.
    auto* early = box(ui, "Early", {-300, 0}, {200, 200})->addComponent<SelfWiring>();
    tap(rt, kCentre + Vec2{-300, 0});
    EXPECT_EQ(early->clicks, 1);

    // Made by a press, then pressed again within the same frame: not yet.
    SelfWiring* late = nullptr;
    // The listener runs on the click, so Late comes into being after the first release and before
    // the second press, both queued for the same frame.
    button(ui, "Opener", {300, 0}, {200, 200})->onClick.addListener([&] {
        late = box(ui, "Late", {0, 0}, {200, 200})->addComponent<SelfWiring>();
    });
    rt.input().pointerDown(kCentre + Vec2{300, 0});
    rt.input().pointerUp(kCentre + Vec2{300, 0});
    rt.input().pointerDown(kCentre);
    rt.input().pointerUp(kCentre);
    frame();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->clicks, 0);
    tap(rt, kCentre);
    EXPECT_EQ(late->clicks, 1);
}

// Measured from the centre, Under covers x from -100 to 100 and Over from 0 to 200. A tap at 50
// lies on both, one at -80 only on Under.
TEST_F(EventSystemTest, TopmostOfOverlappingWidgetsTakesTheTap) {
    Clicks under, over;
    button(ui, "Under", {0, 0}, {200, 200}, &under);
    button(ui, "Over", {100, 0}, {200, 200}, &over); // later sibling: drawn above
    tap(rt, kCentre + Vec2{50, 0});
    EXPECT_EQ(over.click, 1);
    EXPECT_EQ(under.click, 0) << "the widget above blocks the one beneath";
    tap(rt, kCentre + Vec2{-80, 0});
    EXPECT_EQ(under.click, 1);
    EXPECT_EQ(rt.eventSystem().raycast(kCentre + Vec2{50, 0})->name(), "Over");
}

// Two buttons of equal size lie on top of each other and each case changes the upper one. Zero
// clicks on both means that the upper one swallowed the tap without reacting to it.
TEST_F(EventSystemTest, WhatBlocksThePointerAndWhatLetsItThrough) {
    struct Case {
        const char* what;
        void (*alterTop)(Button&);
        int topClicks, bottomClicks;
    };
    const Case cases[] = {
        {"an interactable top button takes it", [](Button&) {}, 1, 0},
        {"an inactive top lets it through", [](Button& b) { b.node().setActive(false); }, 0, 1},
        {"a disabled button component still blocks with its image", [](Button& b) { b.setEnabled(false); }, 0, 0},
        {"a non-interactable top blocks but hears nothing", [](Button& b) { b.setInteractable(false); }, 0, 0},
        {"a graphic that is no raycast target lets it through",
         [](Button& b) { b.getComponent<Image>()->setRaycastTarget(false); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = box(ui, "Root", {0, 0}, {1080, 1920});
        // The root spans the whole canvas; with its image out of raycasting, only the two buttons
        // decide the result.
        root->getComponent<Image>()->setRaycastTarget(false);
        Clicks bottom, top;
        button(root, "Bottom", {0, 0}, {200, 200}, &bottom);
        c.alterTop(*button(root, "Top", {0, 0}, {200, 200}, &top));
        tap(rt, kCentre);
        EXPECT_EQ(top.click, c.topClicks);
        EXPECT_EQ(top.down, c.topClicks);
        EXPECT_EQ(bottom.click, c.bottomClicks);
        // The frame after destroy() lets the old buttons go before the next case places new ones
        // at the same spot.
        root->destroy();
        frame();
    }
}

// All three buttons lie under the same screen point. Hiding the canvas that won the last tap shows
// which one comes next.
TEST_F(EventSystemTest, CanvasOrderDecidesBetweenCanvases) {
    camera();
    Node* world = canvas("World", Canvas::RenderMode::WorldSpace, 100);
    // Shrinks the 200-unit button to 2 world units. The order of 100 is the highest of the three
    // and still must not lift this canvas above the screen-space ones.
    world->setLocalScale({0.01f, 0.01f, 1});
    Node* high = canvas("High", Canvas::RenderMode::ScreenSpace, 5);
    Clicks onWorld, onLow, onHigh;
    button(world, "W", {0, 0}, {200, 200}, &onWorld);
    button(ui, "L", {0, 0}, {200, 200}, &onLow);
    button(high, "H", {0, 0}, {200, 200}, &onHigh);
    tap(rt, kCentre);
    EXPECT_EQ(onHigh.click, 1) << "higher sorting order wins although created later";
    high->setActive(false);
    tap(rt, kCentre);
    EXPECT_EQ(onLow.click, 1) << "screen space is above world space whatever the order";
    ui->setActive(false);
    tap(rt, kCentre);
    EXPECT_EQ(onWorld.click, 1);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameWidget) {
    Clicks a, b;
    Button* buttonA = button(ui, "A", {-300, 0}, {200, 200}, &a);
    button(ui, "B", {300, 0}, {200, 200}, &b);
    const Vec2 onA = kCentre + Vec2{-300, 0}, onB = kCentre + Vec2{300, 0};

    rt.input().pointerDown(onA);
    frame();
    EXPECT_EQ(a.down, 1);
    EXPECT_EQ(rt.eventSystem().pressedNode(), &buttonA->node());
    frame(); // held across frames
    // Move and release are handled in one frame, so the release must be judged by where the
    // pointer is then, not by where it was at the last frame.
    rt.input().pointerMove(onB);
    rt.input().pointerUp(onB);
    frame();
    EXPECT_EQ(a.up, 1) << "pointer up goes to the pressed widget even off it";
    EXPECT_EQ(a.click, 0);
    EXPECT_EQ(b.down + b.up + b.click, 0) << "a release alone is no press";

    rt.input().pointerDown(onA);
    frame();
    // A sits at -300, so this goes to +100, in the gap before B, which begins at 200. Leaving the
    // widget does not cancel the click; only the place of the release counts.
    rt.input().pointerMove(onA + Vec2{400, 0}); // wander off and come back
    rt.input().pointerMove(onA);
    frame();
    rt.input().pointerUp(onA);
    frame();
    EXPECT_EQ(a.click, 1) << "released over the pressed widget";
}

TEST_F(EventSystemTest, PressedButtonTintsItsGraphicAndDisabledLooksDisabled) {
    Button* b = button(ui, "B", {0, 0}, {200, 200});
    Image* img = b->getComponent<Image>();
    rt.input().pointerDown(kCentre);
    frame();
    EXPECT_EQ(img->tint(), b->pressedColor());
    EXPECT_EQ(img->color(), Color::white()) << "the tint leaves the image's own colour alone";
    rt.input().pointerUp(kCentre);
    frame();
    EXPECT_EQ(img->tint(), b->normalColor());
    // The tint is checked without running a frame, so it has to change within this call.
    b->setInteractable(false);
    EXPECT_EQ(img->tint(), b->disabledColor());
}

TEST_F(EventSystemTest, PointerOverUiCountsOnlyRaycastTargets) {
    box(ui, "Decor", {-300, 0}, {200, 200})->getComponent<Image>()->setRaycastTarget(false);
    box(ui, "Panel", {300, 0}, {200, 200});
    const struct {
        Vec2 at;
        bool over;
    } cases[] = {{kCentre + Vec2{300, 0}, true}, {kCentre + Vec2{-300, 0}, false}, {{10, 10}, false}};
    for (const auto& c : cases) {
        rt.input().pointerDown(c.at);
        frame();
        // Checked while the pointer is still down. The last position, {10, 10}, has no widget at
        // all, so the canvas itself must not count as UI.
        EXPECT_EQ(rt.eventSystem().isPointerOverUI(), c.over) << c.at.x;
        rt.input().pointerUp(c.at);
        frame();
    }
}

TEST_F(EventSystemTest, MaskedWidgetsOnlyTakeTapsInsideTheMask) {
    Node* window = box(ui, "Window", {0, 0}, {200, 200});
    window->addComponent<Mask>();
    // With the window's own image out of raycasting, a tap can only be taken by the button, and
    // the mask alone decides whether it gets there.
    window->getComponent<Image>()->setRaycastTarget(false);
    Clicks c;
    button(window, "Wide", {0, 0}, {600, 100}, &c);
    // Wide reaches 300 to each side but the window only 100, so 250 is on the button and outside
    // the mask.
    tap(rt, kCentre + Vec2{250, 0});
    EXPECT_EQ(c.click, 0) << "the part outside the mask is not there";
    tap(rt, kCentre + Vec2{50, 0});
    EXPECT_EQ(c.click, 1);
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneOn) {
    auto* group = ui->addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        auto* t = box(ui, "T", {-300.0f + 300 * i, 0}, {200, 200})->addComponent<Toggle>();
        t->setGroup(group);
        t->onValueChanged.addListener([&changes, i](bool on) { changes.emplace_back(i, on); });
        toggles.push_back(t);
    }
    Node* check = box(&toggles[1]->node(), "Checkmark", {0, 0}, {50, 50});
    toggles[1]->setCheckGraphic(check->getComponent<Image>());
    toggles[0]->setIsOn(true);
    // Drops the change reported by the setup line above, leaving only those caused by the tap.
    changes.clear();

    tap(rt, kCentre); // toggle 1
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(check->getComponent<Image>()->enabled());
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    EXPECT_EQ(group->activeToggle(), toggles[1]);

    tap(rt, kCentre);
    EXPECT_TRUE(toggles[1]->isOn()) << "the group does not allow switching off";
    group->setAllowSwitchOff(true);
    // The checkmark is showing and lies under this tap, so the press has to pass from that child
    // image up to its toggle to switch it off.
    tap(rt, kCentre);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_FALSE(check->getComponent<Image>()->enabled());
    EXPECT_FALSE(group->anyTogglesOn());
}

// A scroll view 400 high over content 1000 high, which leaves 600 to scroll. The base fixture is
// built first, so rt and ui are ready in this constructor.
class ScrollRectTest : public EventSystemTest {
protected:
    ScrollRectTest() {
        Node* view = box(ui, "Scroll View", {0, 0}, {400, 400});
        view->addComponent<Mask>();
        scroll = view->addComponent<ScrollRect>();
        content = &box(view, "Content", {0, 0}, {400, 1000})->getComponent<Image>()->rectTransform();
        // Anchors and pivot sit at the top centre, so an anchored y of 0 puts the two tops
        // together and 600 puts the two bottoms together. They are set before the position, whose
        // meaning depends on them.
        content->setAnchors({0.5f, 1}, {0.5f, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition({0, 0}); // top at the view's top
        scroll->setContent(content);
        scroll->onValueChanged.addListener([this](float v) { lastValue = v; });
        // The content's middle is 500 below the view's top, that is 300 below its centre, so an
        // offset of 300 brings the item to the screen centre.
        item = button(&content->node(), "Item", {0, 300}, {200, 100}, &itemClicks); // under the screen centre
    }
    // Presses at the centre, moves in equal steps with a frame after each, then releases at the
    // far end. For example, drag(200, 4) visits 50, 100, 150 and 200.
    void drag(float dy, int steps) {
        rt.input().pointerDown(kCentre);
        frame();
        for (int i = 1; i <= steps; ++i) {
            rt.input().pointerMove(kCentre + Vec2{0, dy * i / steps});
            frame();
        }
        rt.input().pointerUp(kCentre + Vec2{0, dy});
        frame();
    }
    ScrollRect* scroll;
    RectTransform* content;
    Button* item;
    Clicks itemClicks;
    // Outside the range 0 to 1 of scroll positions, so it shows that no change has been reported
    // yet.
    float lastValue = -1;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithinItsLimits) {
    // Without this the content would glide on after the release and the exact positions below
    // would not hold.
    scroll->setInertia(false);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    drag(200, 4);
    // The full 200 counts: the stretch covered before the press was recognised as a drag is not
    // lost. The normalized position runs from 1 at the top to 0 at the bottom, so it is now 1 -
    // 200/600, about 0.667.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    EXPECT_NEAR(lastValue, 1 - 200.0f / 600, 1e-4f);
    EXPECT_EQ(itemClicks.click, 0) << "a drag is no click on the widget it started on";
    EXPECT_EQ(itemClicks.up, 1);
    drag(2000, 4);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f) << "the content's bottom stops at the view's bottom";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    drag(-5000, 2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, ASmallWobbleIsStillATap) {
    // Two moves of 2 are too little to start a drag, so the release still clicks the item and the
    // content stays put.
    drag(4, 2);
    EXPECT_EQ(itemClicks.click, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, ReleasedWithSpeedItGlidesOnAndStops) {
    // Inertia is left on here, and 50 per frame gives the content speed at the release.
    drag(150, 3);
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity(), 0);
    rt.frames(120);
    EXPECT_GT(content->anchoredPosition().y, released + 1);
    EXPECT_LE(content->anchoredPosition().y, 600 + 1e-3f);
    // Compared exactly: within 120 frames the velocity must be set to 0, not merely fade towards
    // it.
    EXPECT_EQ(scroll->velocity(), 0) << "gliding ends";
}

} // namespace

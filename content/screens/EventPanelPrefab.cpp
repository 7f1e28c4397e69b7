/*
 * Builds the boost overlay of the play screen under one stretched root: the glow, the speed
 * streaks, an empty node for the boost bar and the round event button. The widget for a single
 * boost is not placed here but registered as a prefab, and EventUI receives its path. EventUI is
 * added after the rest of the tree is built, then given the bar, glow and streaks. Images that
 * only decorate have their raycast target off, so presses pass through to whatever lies beneath.
 */
#include "boosts/BloomGlow.h"
#include "boosts/BuffItem.h"
#include "boosts/EventUI.h"
#include "boosts/SpeedStreaks.h"
#include "content/art/ShapeArt.h"
#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/BoostIconArt.h"
#include "content/screens/BoostScreens.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Used both to register the widget and as the path given to EventUI, so the two cannot drift
// apart.
constexpr const char* kBuffItemPath = "Prefabs/UI/buffItem";
constexpr int kStreaks = 16;
constexpr float kBarScale = 0.72f;
constexpr float kTopBarBottom = 280;
// Three steps of 221, the last widget's own height of 206 and 17 more make 886, before kBarScale
// is applied.
constexpr float kBarRoom = 17 + 3 * 221 + 206; // four widgets stacked
const Color kGlow = Color::rgb(0xFFB347, 0.6f);
const Color kBarTrack = Color::rgb(0x17202A, 0.85f);
const Color kTimeFill = Color::rgb(0x58D68D);

// The track is created first so that it lies under the fill. It is 8 larger each way, leaving a
// border of 4, and its radius grows by the same 4: a bar 16 high has radius 8 inside a track of
// radius 12.
Image* fillBar(Node* parent, const char* name, Vec2 pos, Vec2 size) {
    UiParts::panel(parent, (std::string(name) + "Back").c_str(), pos, size + Vec2{8, 8}, kBarTrack, {0.5f, 0.5f},
                   static_cast<int>(size.y / 2 + 4))
        ->setRaycastTarget(false);
    Image* fill = UiParts::fillBar(parent, name, pos, size, kTimeFill, {0.5f, 0.5f}, static_cast<int>(size.y / 2));
    fill->setFillAmount(1);
    fill->setRaycastTarget(false);
    return fill;
}

// Leaves the image without a sprite; the size is the box that a later sprite is fitted into with
// its proportions kept.
Image* iconImage(Node* parent, const char* name, Vec2 pos, float size) {
    auto* image = Node::create(name, parent)->addComponent<Image>();
    image->setRaycastTarget(false);
    image->setPreserveAspect(true);
    UiParts::place(&image->node(), pos, {size, size});
    return image;
}

// One widget of the boost bar: the icon, the time under it, and the bar of time
// left. It only shows; presses go through to the floor.
Node* buffItem(Node* parent) {
    Image* face = UiParts::panel(parent, "buffItem", {0, 0}, {170, 206}, Color::rgb(0x1C2833, 0.88f), {0, 0}, 28);
    face->setRaycastTarget(false);
    Node* root = &face->node();
    auto* rect = root->getComponent<RectTransform>();
    // With the pivot in the lower left corner, a widget's position says where that corner goes,
    // which suits stacking upwards.
    rect->setPivot({0, 0});
    iconImage(root, "timeIcon", {0, 34}, 112);
    fillBar(root, "bar", {0, -44}, {140, 16});
    Text* time = UiParts::label(root, "timeTxt", "", {0, -78}, {160, 44}, 36);
    time->setBold(true);
    // Added last, when the icon, bar and time label already exist.
    root->addComponent<BuffItem>();
    return root;
}

// The glow breathing around the floor while everything runs at full speed.
BloomGlow* glow(Node* eventUI) {
    auto* image = Node::create("cameraDrrect", eventUI)->addComponent<Image>();
    image->setSprite(BoostIconArt::glow("superGlow", 256));
    image->setColor(kGlow);
    // The glow covers the whole screen and would otherwise swallow every press.
    image->setRaycastTarget(false);
    UiParts::stretch(&image->node());
    return image->node().addComponent<BloomGlow>();
}

SpeedStreaks* streaks(Node* eventUI) {
    Node* root = Node::create("radialBlurEffect", eventUI);
    UiParts::stretch(root);
    const auto sprite = ShapeArt::roundedRect("speedStreak", 320, 8, 4);
    for (int i = 0; i < kStreaks; ++i) {
        auto* line = Node::create("streak" + std::to_string(i), root)->addComponent<Image>();
        line->setSprite(sprite);
        // Alpha cycles through five values and width through four, so the pair repeats only after
        // 20 streaks and all sixteen differ. Streak 7 gets alpha 0.34 and width 310.
        line->setColor(Color(1, 1, 1, 0.28f + 0.03f * static_cast<float>(i % 5)));
        line->setRaycastTarget(false);
        UiParts::place(&line->node(), {0, 0}, {220.0f + 30.0f * static_cast<float>(i % 4), 7});
    }
    return root->addComponent<SpeedStreaks>();
}

// The round event button under the top bar's right end, with its ten-second bar.
void eventButton(Node* eventUI) {
    Image* face = UiParts::panel(eventUI, "eventBtn", {-130, -470}, {200, 240}, Color::rgb(0x1C2833, 0.92f),
                                 {1, 1}, 36);
    // The face is the one part of this button that still takes presses; the ring, icon and bar
    // above it let them through.
    face->node().addComponent<Button>();
    Image* ring = UiParts::panel(&face->node(), "ring", {0, 26}, {168, 168}, Palette::gold, {0.5f, 0.5f}, 84);
    ring->setRaycastTarget(false);
    iconImage(&face->node(), "buffIcon", {0, 26}, 150);
    fillBar(&face->node(), "eventBar", {0, -90}, {160, 18});
}

} // namespace

EventUI* buildEventPanel(Node* ui) {
    Resources& res = Runtime::get().resources();
    BoostIconArt::registerIcons();
    if (!res.hasPrefab(kBuffItemPath)) res.registerPrefab(kBuffItemPath, buffItem);

    Node* root = Node::create("eventUI", ui);
    UiParts::stretch(root);
    BloomGlow* bloom = glow(root);
    SpeedStreaks* speed = streaks(root);
    // The boost bar runs up the free left edge of the floor to just under the top bar, room for four widgets.
    Node* bar = Node::create("eventBuffTrLst", root);
    // Anchored to the top left and dropped by 280 + 886 * 0.72, about 918, so the node marks the
    // bottom of the stack. The scale shrinks the widgets but not the node's own offset, hence the
    // multiplication here.
    UiParts::place(bar, {0, -(kTopBarBottom + kBarRoom * kBarScale)}, {0, 0}, {0, 1});
    bar->setLocalScale({kBarScale, kBarScale, 1});
    eventButton(root);

    auto* panel = root->addComponent<EventUI>();
    panel->buffItemTr = kBuffItemPath;
    panel->eventBuffTrLst = bar;
    panel->cameraDrrect = bloom;
    panel->radialBlurEffect = speed;
    return panel;
}

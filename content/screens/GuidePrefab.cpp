/*
 * Builds the tutorial hand in code and registers it as a template that creates a fresh node tree
 * on each instantiation. The tree holds a ring, a hand and a text bubble under one world-space
 * canvas, plus an animator with two looping clips. Both clips compute their frame from the time
 * alone and write it through one shared function, which finds the hand and ring by name, so those
 * names must match on both sides.
 */
#include "content/screens/GuidePrefab.h"

#include <cmath>
#include <numbers>

#include "content/art/Palette.h"
#include "content/art/UiParts.h"
#include "content/screens/HandArt.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ControlAnimation.h"
#include "screens/ScreenLayers.h"

using namespace engine;

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

Image* picture(Node* parent, const char* name, std::shared_ptr<Sprite> art, Vec2 size) {
    Node* n = Node::create(name, parent);
    auto* rect = n->addComponent<RectTransform>();
    // Read the pivot before the sprite pointer is moved away below; after the move `art` is null.
    rect->setPivot(art->pivot);
    rect->setSizeDelta(size);
    auto* image = n->addComponent<Image>();
    image->setSprite(std::move(art));
    image->setRaycastTarget(false); // the press goes to the control beneath
    return image;
}

// Sets every animated value on each call, so a clip that doesn't use the ring must still pass
// zeros to hide what the other clip left.
void pose(Node& root, Vec2 handOffset, float handAlpha, float ringScale, float ringAlpha) {
    if (Node* hand = root.find("hand")) {
        hand->setLocalPosition({handOffset.x, handOffset.y, 0});
        if (auto* image = hand->getComponent<Image>()) image->setColor(Color(1, 1, 1, handAlpha));
    }
    if (Node* ring = root.find("ring")) {
        ring->setLocalScale({ringScale, ringScale, 1});
        if (auto* image = ring->getComponent<Image>()) image->setColor(Color(1, 0.9f, 0.4f, ringAlpha));
    }
}

// A swipe along the belt: in, across, out.
AnimationClip swipe() {
    AnimationClip clip;
    clip.name = "point";
    clip.length = 1.6f;
    clip.loop = true;
    clip.sample = [](Node& n, float t) {
        const float p = std::min(t / 1.2f, 1.0f);
        const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * p);
        // Fades over the first and last sixth of the move: full from t = 0.2 to 1.0, and zero from
        // 1.2 to 1.6, so the jump back to the start is unseen.
        const float alpha = t > 1.2f ? 0 : std::min(1.0f, std::min(p, 1 - p) * 6);
        pose(n, {-0.6f + 1.8f * eased, 0}, alpha, 0, 0);
    };
    return clip;
}

// A tap: the finger comes down on the control and a ring spreads from it.
AnimationClip tap() {
    AnimationClip clip;
    clip.name = "point_1";
    clip.length = 1.0f;
    clip.loop = true;
    clip.sample = [](Node& n, float t) {
        const float lift = 0.5f + 0.5f * std::cos(kTwoPi * t); // 1 up, 0 touching at t = 0.5
        // The ring waits for the touch, then grows as it fades: at t = 0.75 spread is 0.5, giving
        // scale 0.8 and alpha 0.45.
        const float spread = t < 0.5f ? 0 : (t - 0.5f) * 2;
        pose(n, {0.12f * lift, -0.12f * lift}, 1, 0.3f + spread, t < 0.5f ? 0 : 0.9f * (1 - spread));
    };
    return clip;
}

// The short line beside the hand (the guide writes it and places it per
// step): a dark bubble in screen pixels, the hand's units being 150 of them.
void tip(Node* root) {
    Image* bubble = UiParts::panel(root, "tip", {0, 0}, {520, 84}, Palette::ink.withAlpha(0.9f),
                                   {0.5f, 0.5f}, 42);
    bubble->setRaycastTarget(false);
    // Brings pixels down to the hand's units: the 520 wide bubble spans about 3.5.
    bubble->node().setLocalScale({1 / 150.0f, 1 / 150.0f, 1});
    Text* line = UiParts::label(&bubble->node(), "Text", "", {0, 0}, {488, 68}, 38);
    line->setBold(true);
    line->setWrap(false);
    line->setColor(Color::white());
    line->setRaycastTarget(false);
}

} // namespace

void registerGuidePrefab(Resources& res) {
    if (res.hasPrefab(kGuidePath)) return;
    res.registerPrefab(kGuidePath, [](Node* parent) {
        // Drawn on the first instantiation and shared by later ones; `picture` takes its own
        // pointer copy, so its move leaves these intact.
        static const auto handArt = HandArt::hand("guideHand", 256);
        static const auto ringArt = HandArt::ring("guideRing", 128);
        Node* root = Node::create("guide", parent);
        root->addComponent<RectTransform>()->setSizeDelta({1, 1});
        auto* canvas = root->addComponent<Canvas>();
        canvas->setRenderMode(Canvas::RenderMode::WorldSpace);
        canvas->setOverrideSorting(true);
        canvas->setSortingOrder(ScreenLayers::hand);
        picture(root, "ring", ringArt, {0.9f, 0.9f});
        picture(root, "hand", handArt, {1.2f, 1.2f});
        tip(root);
        auto* ani = root->addComponent<Animator>();
        ani->addClip(swipe());
        ani->addClip(tap());
        root->addComponent<ControlAnimation>();
        return root;
    });
}

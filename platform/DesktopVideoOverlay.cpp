/*
 * Draws the simulated video on top of the game. The UI tree is built once in awake and stays
 * hidden; update then asks the installed DesktopSdk each time whether a video is playing and
 * shows, hides or relabels the panel to match. The overlay keeps no play state of its own. The
 * close button only tells the SDK, and the panel disappears at the next update.
 */
#include "platform/DesktopVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopSdk.h"

using namespace engine;

namespace {

RectTransform* place(Node* n, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    // A graphic brings its own rectangle; a second one would be ignored.
    auto* rect = n->getComponent<RectTransform>();
    if (!rect) rect = n->addComponent<RectTransform>();
    rect->setAnchors(anchorMin, anchorMax);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return rect;
}

// The text ignores raycasts so that a press on the "X" reaches the button under it. place runs
// after the Text is added, to reuse the rectangle it brings.
Text* label(Node* parent, const char* name, const std::string& text, Vec2 pos, Vec2 size, float fontSize) {
    Node* n = Node::create(name, parent);
    auto* t = n->addComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(Color::white());
    t->setRaycastTarget(false);
    place(n, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return t;
}

} // namespace

DesktopVideoOverlay* DesktopVideoOverlay::create() {
    Node* node = Node::create("SimulatedVideo");
    node->dontDestroyOnLoad();
    return node->addComponent<DesktopVideoOverlay>();
}

void DesktopVideoOverlay::awake() { build(); }

void DesktopVideoOverlay::build() {
    auto* canvas = node().addComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);

    Node* panel = Node::create("Panel", &node());
    // Full screen and a raycast target, so nothing under it takes a press while it shows.
    panel->addComponent<Image>()->setColor(Color(0, 0, 0, 0.88f));
    // Anchors at opposite corners with no extra size stretch the panel over its whole parent.
    place(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});

    Node* card = Node::create("Card", panel);
    card->addComponent<Image>()->setColor(Color::rgb(0x2F323A));
    place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 760});
    Node* band = Node::create("Band", card);
    band->addComponent<Image>()->setColor(Color::rgb(0xFF9F1C));
    place(band, {0, 1}, {1, 1}, {0, -12}, {0, 24});
    label(card, "Title", "Simulated advertisement", {0, 175}, {760, 100}, 60)->setBold(true);
    label(card, "Note", "A rewarded video would play here.", {0, 85}, {780, 70}, 40);
    // The close button in the card's corner, above the title; the countdown
    // in the middle: nothing covers anything else.
    Node* dial = Node::create("Dial", card);
    dial->addComponent<Image>()->setColor(Color::rgb(0x4A4E5A));
    place(dial, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -140}, {260, 260});
    // A child of the panel, not of the card. The card sits at the panel's centre, so the same
    // offset of -140 lands the number on the dial, and 240 by 200 fits inside its 260 square.
    countdown_ = label(panel, "Countdown", "", {0, -140}, {240, 200}, 150);
    countdown_->setBold(true);

    Node* close = Node::create("CloseButton", panel);
    close->addComponent<Image>()->setColor(Color::rgb(0x8C8C8C));
    // Measured from the centre, the card reaches 450 across and 380 up. The button spans 310 to
    // 430 and 230 to 350, so it stays inside the corner and 5 above the title, whose top is at
    // 225.
    place(close, {0.5f, 0.5f}, {0.5f, 0.5f}, {370, 290}, {120, 120});
    label(close, "Label", "X", {0, 0}, {120, 120}, 64)->setBold(true);
    // The SDK is looked up at each press rather than captured, so the listener holds no pointer
    // that could outlive it.
    close->addComponent<Button>()->onClick.addListener([] {
        if (DesktopSdk* sdk = DesktopSdk::installed()) sdk->closeVideo();
    });

    // Only the panel is switched off, not the overlay's own node, whose update has to go on
    // running to show it again.
    panel->setActive(false);
    panel_ = panel;
}

void DesktopVideoOverlay::update() {
    Node* panel = panel_.get();
    if (!panel) return;
    const DesktopSdk* sdk = DesktopSdk::installed();
    const bool playing = sdk && sdk->playing();
    if (panel->activeSelf() != playing) panel->setActive(playing);
    // Rounded up so the count ends on 1 rather than 0: with 2.4 s left it shows 3, with 0.2 s left
    // it shows 1.
    if (playing && countdown_)
        countdown_->setText(std::to_string(static_cast<int>(std::ceil(sdk->playRemaining()))));
}

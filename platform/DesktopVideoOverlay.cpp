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
    auto* rect = n->addComponent<RectTransform>();
    rect->setAnchors(anchorMin, anchorMax);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return rect;
}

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
    panel->addComponent<Image>()->setColor(Color::rgb(0x101820, 0.96f));
    place(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label(panel, "Title", "Simulated advertisement", {0, 200}, {1000, 120}, 72)->setBold(true);
    label(panel, "Note", "A rewarded video would play here.", {0, 80}, {1000, 80}, 44);
    countdown_ = label(panel, "Countdown", "", {0, -80}, {400, 200}, 140);

    Node* close = Node::create("CloseButton", panel);
    close->addComponent<Image>()->setColor(Color::rgb(0x607D8B));
    place(close, {1, 1}, {1, 1}, {-110, -110}, {140, 140});
    label(close, "Label", "X", {0, 0}, {140, 140}, 72);
    close->addComponent<Button>()->onClick.addListener([] {
        if (DesktopSdk* sdk = DesktopSdk::installed()) sdk->closeVideo();
    });

    panel->setActive(false);
    panel_ = panel;
}

void DesktopVideoOverlay::update() {
    Node* panel = panel_.get();
    if (!panel) return;
    const DesktopSdk* sdk = DesktopSdk::installed();
    const bool playing = sdk && sdk->playing();
    if (panel->activeSelf() != playing) panel->setActive(playing);
    if (playing && countdown_)
        countdown_->setText(std::to_string(static_cast<int>(std::ceil(sdk->playRemaining()))));
}

#include "content/art/PopIn.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr float kCloseScale = 0.9f;

// A still copy of `from`'s picture under `parent`, placed as `from` is in its own parent.
Image* copyOf(Image& from, Node* parent) {
    auto* image = Node::create(from.node().name(), parent)->addComponent<Image>();
    image->setSprite(from.sprite());
    image->setType(from.type());
    image->setColor(from.color());
    image->setRaycastTarget(false);
    auto* rect = image->node().getComponent<RectTransform>();
    if (auto* source = from.node().getComponent<RectTransform>()) {
        rect->setAnchors(source->anchorMin(), source->anchorMax());
        rect->setPivot(source->pivot());
        rect->setSizeDelta(source->sizeDelta());
        rect->setAnchoredPosition(source->anchoredPosition());
    }
    image->node().setLocalScale(from.node().localScale());
    return image;
}

} // namespace

void PopIn::awake() {
    if (Image* veil = veil_.get()) veilAlpha_ = veil->color().a;
}

void PopIn::onEnable() {
    shownFrame_ = Runtime::get().time().frameCount();
    TweenManager& tweens = Runtime::get().tweens();
    for (Image* part : {shadow_.get(), card_.get()}) {
        if (!part) continue;
        Node& n = part->node();
        tweens.killTarget(&n);
        n.setLocalScale({0.8f, 0.8f, 1});
        tweens.scale(n, {1, 1, 1}, kSeconds).setEase(Ease::OutBack).setUnscaled();
    }
    if (Image* veil = veil_.get()) {
        tweens.killTarget(veil);
        veil->setColor(veil->color().withAlpha(0));
        tweens.fade(*veil, veilAlpha_, kSeconds).setUnscaled();
    }
}

void PopIn::onDisable() {
    // Nothing to see go when the whole screen goes, or when the dialog was
    // hidden in the frame it was shown, before it was ever drawn.
    Node* parent = node().parent();
    if (!parent || !parent->activeInHierarchy() || parent->destroyPending()) return;
    if (Runtime::get().time().frameCount() <= shownFrame_) return;
    leaveStandIn(*parent);
}

void PopIn::leaveStandIn(Node& parent) {
    Image* veil = veil_.get();
    if (!veil) return;
    Image* backdrop = copyOf(*veil, &parent);
    Node* standIn = &backdrop->node();
    standIn->setName(node().name() + "Closing");
    // Just beneath its dialog's layer: over everything the dialog covered, under
    // any dialog that opens as this one goes, wherever that one sits in the tree.
    if (const auto* own = node().getComponent<Canvas>()) {
        auto* canvas = standIn->addComponent<Canvas>();
        canvas->setOverrideSorting(own->overrideSorting());
        canvas->setSortingOrder(own->sortingOrder() - 1);
    } else {
        standIn->setSiblingIndex(node().siblingIndex());
    }
    TweenManager& tweens = Runtime::get().tweens();
    for (Image* part : {shadow_.get(), card_.get()}) {
        if (!part) continue;
        Image* copy = copyOf(*part, standIn);
        tweens.scale(copy->node(), {kCloseScale, kCloseScale, 1}, kCloseSeconds).setEase(Ease::InQuad).setUnscaled();
        tweens.fade(*copy, 0, kCloseSeconds).setUnscaled();
    }
    Ref<Node> gone(standIn);
    tweens.fade(*backdrop, 0, kCloseSeconds).setUnscaled().onComplete([gone] {
        if (gone) gone->destroy();
    });
}

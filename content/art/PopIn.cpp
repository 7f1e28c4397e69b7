#include "content/art/PopIn.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

using namespace engine;

void PopIn::awake() {
    if (Image* veil = veil_.get()) veilAlpha_ = veil->color().a;
}

void PopIn::onEnable() {
    TweenManager& tweens = Runtime::get().tweens();
    if (Node* card = card_.get()) {
        tweens.killTarget(card);
        card->setLocalScale({0.8f, 0.8f, 1});
        tweens.scale(*card, {1, 1, 1}, kSeconds).setEase(Ease::OutBack).setUnscaled();
    }
    if (Image* veil = veil_.get()) {
        tweens.killTarget(veil);
        veil->setColor(veil->color().withAlpha(0));
        tweens.fade(*veil, veilAlpha_, kSeconds).setUnscaled();
    }
}

/*
 * Sends a sale label upward and calls its owner back at the end. fly first has makeRoom fade the
 * siblings whose flying_ is set, then resets position, text and colour and starts the pop and the
 * rise together. A short hold follows the rise, and then ation runs.
 */
#include "floor/FlyGold.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void FlyGold::awake() {
    txt = node().getComponentInChildren<engine::Text>(true);
    rectTransform = getComponent<engine::RectTransform>();
    // Kept so that a reused label starts from the same height, however far its last flight rose.
    if (rectTransform) oriPos = rectTransform->anchoredPosition();
}

namespace {
constexpr float kGiveWaySeconds = 0.12f;
}

// A busy line sells many times a second: every label starts at the same spot,
// so the newest draws on top and the older ones still in the air fade away
// instead of piling up into an unreadable heap.
void FlyGold::makeRoom() {
    engine::Node* line = node().parent();
    if (!line) return;
    for (std::size_t i = 0; i < line->childCount(); ++i)
        if (auto* other = line->child(i)->getComponent<FlyGold>(); other && other != this && other->flying_)
            other->giveWay();
    node().setAsLastSibling();
}

void FlyGold::giveWay() {
    if (!txt) return;
    auto& tweens = engine::Runtime::get().tweens();
    // Stops only the text's tweens; the rise is bound to this, so it still reaches its callback.
    tweens.killTarget(txt);
    tweens.fade(*txt, 0, kGiveWaySeconds).setUnscaled();
}

void FlyGold::fly(const std::string& priceStr, std::function<void()> ation, int, int colorType) {
    if (!rectTransform) return;
    auto& tweens = engine::Runtime::get().tweens();
    makeRoom();
    flying_ = true;
    rectTransform->setAnchoredPosition({642, oriPos.y + 50});
    if (txt) {
        // A fade left over from giveWay would otherwise go on hiding the new text.
        tweens.killTarget(txt);
        txt->setText("+$" + priceStr);
        txt->setColor(colorType != 0 ? engine::Color{1, 0.28f, 0.28f, 1} : engine::Color::white());
    }
    toPos = rectTransform->anchoredPosition().y;
    // With oriPos.y at 0 and the default distance, the label climbs from 50 to 120.
    topY = toPos + distance;
    node().setLocalScale({1.65f, 1.65f, 0});
    tweens.scale(node(), 2.5f, 0.28f).setEase(engine::Ease::OutBack);
    tweens.value(this, toPos, topY, delayTime, [this](float y) {
              toPos = y;
              rectTransform->setAnchoredPosition({rectTransform->anchoredPosition().x, y});
          })
        .setEase(engine::Ease::OutCubic)
        .setUnscaled()
        .onComplete([this, ation = std::move(ation)] {
            engine::Runtime::get()
                .tweens()
                .sequence(this)
                .appendInterval(0.4f)
                .appendCallback([this, ation] {
                    // Cleared before ation runs, so a flight started from inside ation keeps its
                    // own flag.
                    flying_ = false;
                    if (ation) ation();
                })
                .setUnscaled();
        });
}

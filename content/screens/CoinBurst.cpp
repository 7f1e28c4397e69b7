#include "content/screens/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include "content/art/ItemArt.h"
#include "content/art/Palette.h"
#include "content/art/ShapeArt.h"
#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreenLayers.h"

using namespace engine;

namespace {
const BigInteger kSmallest(1000); // below this a jump is a sale, not a reward
constexpr float kCoinSize = 90;
} // namespace

// The coins draw on a layer of their own: over the bar they fly to, under any
// dialog that opens while they fly.
RectTransform* CoinBurst::layer() {
    if (RectTransform* own = layer_.get()) return own;
    Node* n = Node::create("coins", &node());
    auto* rect = n->addComponent<RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    auto* canvas = n->addComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(ScreenLayers::coins);
    layer_ = rect;
    return rect;
}

void CoinBurst::update() {
    const GameMgr* game = GameMgr::getInst();
    if (!game) return;
    if (primed_ && game->gold - last_ > std::max(last_ / BigInteger(10), kSmallest)) burst();
    last_ = game->gold;
    primed_ = true;
}

void CoinBurst::burst() {
    RectTransform* balance = balance_.get();
    RectTransform* own = layer();
    if (!balance) return;
    const Rect r = balance->screenRect();
    const Vec2 target = own->screenToLocalPoint({r.x + r.width / 2, r.y + r.height / 2});
    static const auto disc = ShapeArt::disc("coinDisc", 96);
    const ItemArt::Look look = ItemArt::icon("\U0001FA99", disc);
    Runtime& rt = Runtime::get();
    for (int k = 0; k < kCoins; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / kCoins;
        // A ring round the screen's middle, every other coin further out; no
        // random draws, so the game's own random sequence stays untouched.
        const float reach = k % 2 ? 170.0f : 90.0f;
        const Vec2 from{std::cos(angle) * reach, std::sin(angle) * reach};
        auto* coin = Node::create("coin", &own->node())->addComponent<Image>();
        coin->setSprite(look.sprite);
        coin->setColor(look.fromFont ? Color::white() : Palette::gold);
        coin->setRaycastTarget(false);
        auto* rect = coin->getComponent<RectTransform>();
        rect->setSizeDelta({kCoinSize, kCoinSize});
        rect->setAnchoredPosition(from);
        Ref<Node> self(&coin->node());
        rt.tweens()
            .value(&coin->node(), from, target, kSeconds, [rect = Ref<RectTransform>(rect)](Vec2 p) {
                if (rect) rect->setAnchoredPosition(p);
            })
            .setEase(Ease::InQuad)
            .setDelay(0.03f * static_cast<float>(k))
            .setUnscaled()
            .onComplete([self] {
                if (self) self->destroy();
            });
    }
    // The balance takes the coins with a little bounce.
    Node& label = balance->node();
    rt.tweens().killTarget(&label);
    label.setLocalScale({1, 1, 1});
    rt.tweens().scale(label, {1.15f, 1.15f, 1}, 0.12f).setDelay(kSeconds).setUnscaled().setLoops(2, LoopType::Yoyo);
}

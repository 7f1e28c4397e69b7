#pragma once
#include "core/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

// Coins fly to the balance whenever it jumps by more than a tenth at once (a
// reward, offline earnings), so a player sees where the gold went. Sales,
// which add little each, fly their own labels instead.
class CoinBurst : public engine::Component {
public:
    static constexpr int kCoins = 8;
    static constexpr float kSeconds = 0.6f;

    explicit CoinBurst(engine::RectTransform* balance) : balance_(balance) {}

protected:
    void update() override;

private:
    void burst();
    engine::RectTransform* layer();

    engine::Ref<engine::RectTransform> balance_;
    engine::Ref<engine::RectTransform> layer_;
    BigInteger last_;
    bool primed_ = false;
};

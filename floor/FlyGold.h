#pragma once
#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// The "+$" label of one sale: pops, rises and hands itself back to its line.
class FlyGold : public engine::Component {
public:
    float topY = 100;
    float distance = 70;
    float delayTime = 0.6f;
    float toPos = 0;
    engine::Text* txt = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::Vec2 oriPos;

    // colorType 0 is the normal colour, anything else the red tint; num is unused.
    void fly(const std::string& priceStr, std::function<void()> ation, int num, int colorType = 0);

protected:
    void awake() override;

private:
    void makeRoom();
    // Fades the label out early; its flight goes on, unseen, to its usual end.
    void giveWay();

    bool flying_ = false;
};

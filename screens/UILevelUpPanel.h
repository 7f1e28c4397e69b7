#pragma once
#include <functional>

#include "core/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The reward after a level-up: some seconds of the factory's production, paid
// twice at once or four times after a rewarded video. The reward earns no
// experience, and the panel closes only through one of the two claims.
class UILevelUpPanel : public engine::Component {
public:
    static constexpr int kCollectMulti = 2;
    static constexpr int kAdsMulti = 4;

    // How much the open lines earn in `ticks` seconds. Set by the offline
    // earnings when they land; until then the same figure computed here.
    inline static std::function<BigInteger(int ticks)> offLineGold;
    static BigInteger productionGold(int ticks);

    void OnShow(int ticks);
    void OnCollectButtonClick();
    void OnAdsButtonClick();
    void Close();

    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> descriptsText;
    engine::Ref<engine::Text> collectButtonText;
    engine::Ref<engine::Text> adsButtonText;
    // The two button captions, set in the scene.
    engine::Ref<engine::Text> buttonText1;
    engine::Ref<engine::Text> buttonText2;

    BigInteger goldNum;

protected:
    void awake() override;

private:
    void grant(const BigInteger& gold);
    engine::Text* badge(const engine::Button* button) const;
};

#pragma once
#include "engine/scene/Component.h"

namespace CommonWorkFlow {

// Hides its node `hideTime` game seconds after each activation.
class AutoHide : public engine::Component {
public:
    float hideTime = 4;
    void Hdie();

protected:
    void onEnable() override;

private:
    engine::Routine hideLater();
};

} // namespace CommonWorkFlow

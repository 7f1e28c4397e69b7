#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// A scene singleton with no behaviour of its own: other code finds the
// game scene's tool object through it.
class GameTool : public engine::Component {
public:
    static GameTool* getInst() { return inst.get(); }

protected:
    void awake() override { inst = this; }

private:
    inline static engine::Ref<GameTool> inst;
};

#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "uikit/UIBase/BaseView.h"
#include "uikit/UIBase/OpenPanelType.h"

namespace CommonWorkFlow::UIBase {

// One panel the manager knows: its node, how it was opened, whether closing
// it destroys it, and its view when it has one. Shared by reference between
// the panel table and the current-panel slot.
struct PanelInfo {
    std::string name;
    engine::Ref<engine::Node> obj;
    OpenPanelType type = OpenPanelType::Open_Mul;
    bool isDestory = false;
    engine::Ref<BaseView> t;
};

} // namespace CommonWorkFlow::UIBase

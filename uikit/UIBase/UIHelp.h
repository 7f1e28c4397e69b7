#pragma once
#include "engine/scene/Component.h"

namespace CommonWorkFlow::UIBase {

// A marker for UI nodes; it carries no behaviour.
class UIHelp : public engine::Component {};

} // namespace CommonWorkFlow::UIBase

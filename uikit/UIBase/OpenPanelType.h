#pragma once

namespace CommonWorkFlow::UIBase {

// What opening a panel does to the one that is current at the time.
enum class OpenPanelType {
    Open_Mul = 0,                 // pushed onto the back stack and hidden
    Open_Single = 1,              // pushed and hidden, then the stack is cut back to "BuildFuncPanel"
    Open_Single_WithFunction = 2, // left alone: neither pushed nor hidden
    Open_NotDisable = 3,          // pushed but left visible
};

} // namespace CommonWorkFlow::UIBase

#pragma once
#include "screens/TipType.h"
#include "uikit/Callback.h"

// The event tip panel (_uiTipPanel) of OpenUITipPanel.
class UITipPanelSeam {
public:
    static constexpr const char* seamName = "event tip panel";
    virtual ~UITipPanelSeam() = default;

    virtual void OnShow(TipType /*type*/, CommonWorkFlow::Callback<> /*callBack*/) {}
};

#pragma once
#include <functional>

#include "screens/TipType.h"

// The general tip dialog (tipUI) that the screen manager routes most tips to.
class TipDialogSeam {
public:
    static constexpr const char* seamName = "tip dialog";
    virtual ~TipDialogSeam() = default;

    virtual void openTip(TipType /*type*/, std::function<void(int)> /*callBack*/, int /*tipInt*/) {}
    // The dialog is showing a tip.
    virtual bool havaTip() { return false; }
};

#pragma once
#include "core/TipType.h"
#include "uikit/Callback.h"

// What the random events ask of the screen manager, which sits above them:
// the offer dialog, the statue reward and the rating prompt.
class EventScreensSeam {
public:
    static constexpr const char* seamName = "event dialogs";
    virtual ~EventScreensSeam() = default;

    // The offer dialog for `eventType`; `grant` runs once its video was watched.
    virtual void OpenUITipPanel(TipType /*eventType*/, CommonWorkFlow::Callback<> /*grant*/) {}
    // The statue's reward panel, worth `tipInt` seconds of production.
    virtual void openStatueTip(int /*tipInt*/) {}
    virtual void autoOpenEvaluateUI() {}
};

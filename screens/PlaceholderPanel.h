#pragma once
#include <functional>

#include "uikit/BaseUI.h"

// Stands in for a dialog whose own screen is not built yet: the template
// shows the dialog's title and a button that closes it. The privacy consent
// stand-in has an accept button instead, which runs the action given to
// showStart, so a consent given here is a real one.
class PlaceholderPanel : public BaseUI {
public:
    // The consent dialog's entry point: `ation` runs when the player accepts.
    void showStart(std::function<void()> ation) { onAccept = std::move(ation); }
    // The button's action: the accept action when there is one, then the panel goes.
    void close();

private:
    std::function<void()> onAccept;
};

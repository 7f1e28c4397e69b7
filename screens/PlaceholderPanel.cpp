#include "screens/PlaceholderPanel.h"

#include "platform/ButtonClick.h"

void PlaceholderPanel::close() {
    playButtonClick();
    // The action may destroy the panel itself; take it out first.
    auto action = std::move(onAccept);
    onAccept = nullptr;
    if (action)
        action();
    else
        node().destroy();
}

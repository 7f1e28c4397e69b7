#include "uikit/BaseUI.h"

#include "uikit/BaseUIHost.h"

namespace {
constexpr const char* kCoverRoutine = "BaseUI.coverScreen";
}

void BaseUI::onEnable() { startRoutine(kCoverRoutine, coverScreen()); }

// The routine stops with the node, so a dialog gone within two frames covers nothing.
void BaseUI::onDisable() { restoreScreen(); }

void BaseUI::onDestroy() { restoreScreen(); }

engine::Routine BaseUI::coverScreen() {
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();
    if (BaseUIHost* host = BaseUIHost::get()) host->dialogShown();
}

void BaseUI::restoreScreen() {
    if (BaseUIHost* host = BaseUIHost::get()) host->dialogHidden();
}

#pragma once
#include "engine/scene/Component.h"

// Base of the game's modal dialogs. Two frames after a dialog shows, the
// tutorial hand hides and the floor stops taking touches; hiding or
// destroying the dialog gives both back at once. Dialogs keep no count: the
// first one to go restores the screen even if another is still up.
// Subclasses that override onEnable/onDisable/onDestroy call these.
class BaseUI : public engine::Component {
protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Routine coverScreen();
    static void restoreScreen();
};

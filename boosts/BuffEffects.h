#pragma once
#include <map>

#include "save/gameEventType.h"

// What each boost kind does to every unlocked line while it runs, and its
// undoing. Boosts of one kind share the effect: it starts with the first and
// ends with the last, so a second boost of a kind never stacks its price
// factor and never loses its effect when the first one ends.
class BuffEffects {
public:
    void apply(gameEventType type);
    void undo(gameEventType type);
    int running(gameEventType type) const;
    // The super acceleration ends by returning every line to its own speed
    // and production; the boosts still running take them back.
    void reapplySettings() const;

    // The super acceleration's own settings and their undoing.
    static void startSuperAccelerate();
    static void endSuperAccelerate();

private:
    static void setOn(gameEventType type, bool on);
    std::map<gameEventType, int> running_;
};

#pragma once

class GameMgr;

// The tutorial step that the game state shows done, whatever the hands saw:
// line 2 unlocked is step 4, a level past the first is step 3, a bought
// belt-speed level on line 1 is step 2. The swipe of step 1 leaves no trace,
// so 0 says nothing is proven. A tutorial behind this has lost its hand's
// target and is moved on to it.
int provenTutorialStep(const GameMgr& game);

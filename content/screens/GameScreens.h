#pragma once

namespace engine {
class Node;
}

// The screen UI of the play scene: the screen manager's canvas with the top
// bar and the level-up panel, the tool object, and the templates of the
// transient panels (registered once per runtime). `sceneRoot` is the node to
// build under; null builds at the scene's root. Call it after the game state
// and the platform helper exist.
// Returns the screen manager's node, the canvas of the screens.
engine::Node* buildGameScreens(engine::Node* sceneRoot);

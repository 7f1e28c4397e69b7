#pragma once

namespace engine {
class Node;
}
class CommonTipUI;

// The general tip dialog, built hidden under the screen manager's node: a
// veil, the card "tip" with its title, icon, message, amount line and two
// buttons, each movable part marked to return to its place on reuse.
CommonTipUI* buildTipDialog(engine::Node* ui);

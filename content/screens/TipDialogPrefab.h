#pragma once

namespace engine {
class Node;
}
class CommonTipUI;

// The general tip dialog, built hidden under the screen manager's node: a
// veil, the card "tip" with its title, icon, message, amount line and two
// buttons, each movable part marked to return to its place on reuse. The
// boost icons it shows ("Icon/bouns_01" to "Icon/bouns_04") are drawn here
// unless the art already has them.
CommonTipUI* buildTipDialog(engine::Node* ui);

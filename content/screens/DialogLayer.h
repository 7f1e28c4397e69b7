#pragma once

namespace engine {
class Node;
}

// The game's modal dialogs draw on a layer of their own, above the screen
// bars and the tutorial hand.
namespace DialogLayer {

inline constexpr int kOrder = 60;
void raise(engine::Node* dialogRoot);

} // namespace DialogLayer

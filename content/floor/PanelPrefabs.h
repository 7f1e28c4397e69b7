#pragma once

namespace engine {
class Node;
class Resources;
} // namespace engine

// The line panel's widgets, built into a line template's world-space "engineUI"
// canvas (UI units of 1/200 world unit, the panel centred under the line's
// first belt): three upgrade groups on the left, the ad-upgrade and reset
// buttons, and the booster dial on the right under the rising belt.
void buildLinePanel(engine::Node* panel);

// The panel's layouts and the new-line banner: "Prefabs/Floor/lock",
// "Prefabs/Floor/canLock" and "Prefabs/UI/openNewBeltEffect".
void registerPanelPrefabs(engine::Resources& resources);
inline constexpr const char* kNewBeltEffectPath = "Prefabs/UI/openNewBeltEffect";

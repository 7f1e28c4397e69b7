#pragma once

namespace engine {
class Node;
}
class EventUI;
class UIOfflinePanel;
class UIRebirthPanel;
class UIResetPanel;
class UISunBuffPanel;
class UITipPanel;

// The screens of the boosts, events and rewards, each built under the screen
// manager's canvas `ui` and named after the screen manager's field. The
// event panel goes first: its glow and streaks lie under the top bar.
EventUI* buildEventPanel(engine::Node* ui);
UIOfflinePanel* buildOfflinePanel(engine::Node* ui);
UISunBuffPanel* buildSunBuffPanel(engine::Node* ui);
UITipPanel* buildTipPanel(engine::Node* ui);
UIResetPanel* buildResetPanel(engine::Node* ui);
UIRebirthPanel* buildRebirthPanel(engine::Node* ui);

#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine

// The pieces the reward dialogs are built from, in the game's shared look:
// the dialog (a veil taking every press, a card named "PanelInfo" that pops
// in), its title, a pill button with a caption, and a claim button with its
// amount plate and multiplier badge.
namespace RewardDialogParts {

struct Dialog {
    engine::Node* root; // named after the screen manager's field, hidden
    engine::Node* card; // "PanelInfo"
};
Dialog dialog(engine::Node* ui, const char* name, engine::Vec2 size);
// Labels built from text ids follow language changes.
engine::Text* title(engine::Node* card, int textId, float y);
engine::Text* body(engine::Node* card, const char* name, const std::string& text, engine::Vec2 pos, engine::Vec2 size,
                   float fontSize);
// A button whose caption is the child label "Text", from text `captionId` when given.
engine::Button* pillButton(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color color, int captionId = 0);
// A claim button: caption "Text", an amount plate "BG/MoneyText" and a badge
// "Badge/Text (1)"; `caption` returns the caption label.
engine::Button* rewardButton(engine::Node* card, const char* name, engine::Vec2 pos, engine::Color color,
                             engine::Text*& caption);
// The rewarded-video mark on a button; the button's caption moves over to start after it.
void videoMark(engine::Button* button, engine::Vec2 pos);

} // namespace RewardDialogParts

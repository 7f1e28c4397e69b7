#pragma once
#include <string>

#include "content/art/UiParts.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "screens/ScreenLayers.h"

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine

// What the game's modal dialogs are built from: they draw on a layer of their
// own above the screen bars and the tutorial hand, with a title and pill
// buttons whose labels come from the text table.
namespace DialogParts {

// Gives a dialog's root its own drawing layer.
void raise(engine::Node* dialogRoot, int order = ScreenLayers::dialogs);
// A popping dialog card over a veil, on its own layer.
UiParts::Dialog modal(engine::Node* parent, const char* name, engine::Vec2 size);
std::string text(int id);
engine::Text* title(engine::Node* card, const char* name, int textId, float y);
// Body text on a card, wrapped.
engine::Text* body(engine::Node* parent, const char* name, int textId, engine::Vec2 pos, engine::Vec2 size,
                   float fontSize = 38);
// A pill button with its label "Text" from text `textId`.
engine::Button* button(engine::Node* parent, const char* name, int textId, engine::Vec2 pos, engine::Vec2 size,
                       engine::Color color);

} // namespace DialogParts

namespace DialogParts {
// Keeps `label` showing text `textId` in the current language, through the
// LanguageTxt on `holder` (added on first use).
void followLanguage(engine::Node* holder, engine::Text* label, int textId);
} // namespace DialogParts

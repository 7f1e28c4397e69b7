#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Text;
} // namespace engine

// Small builders for screen widgets made in code: a rectangle placed on an
// anchor, a label, rounded panels and cards stretched from small sliced art.
namespace UiParts {

engine::RectTransform& place(engine::Node* n, engine::Vec2 pos, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
// Fills the parent rectangle.
engine::RectTransform& stretch(engine::Node* n);
engine::Text* label(engine::Node* parent, const char* name, const std::string& text, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::Vec2 anchor = {0.5f, 0.5f});
engine::Image* panel(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                     engine::Vec2 anchor = {0.5f, 0.5f}, int radius = 24);
// A rounded bar that fills from the left (set its fill amount).
engine::Image* fillBar(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                       engine::Vec2 anchor = {0.5f, 0.5f}, int radius = 24);
// A plain colour over the whole parent.
engine::Image* backdrop(engine::Node* parent, const char* name, engine::Color color);

// A raised, tinted card with a soft shadow under it (the shadow is a sibling
// named name + "Shadow", made first so it draws beneath).
engine::Image* card(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                    engine::Vec2 anchor = {0.5f, 0.5f}, int radius = 28);
// A raised pill-shaped button that sinks while pressed and greys out while disabled.
engine::Button* pressable(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                          engine::Color color, engine::Vec2 anchor = {0.5f, 0.5f});

// A dialog: a full-screen 50 % veil that takes every press beneath it, and a
// white card on it (named `cardName`) that pops in whenever the dialog is shown.
struct Dialog {
    engine::Node* root; // the veil: activate or destroy this
    engine::Node* card; // put the dialog's content here
};
Dialog dialog(engine::Node* parent, const char* name, engine::Vec2 size, const char* cardName = "card");

} // namespace UiParts

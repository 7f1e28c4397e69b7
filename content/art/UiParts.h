#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Image;
class Node;
class RectTransform;
class Text;
} // namespace engine

// Small builders for screen widgets made in code: a rectangle placed on an
// anchor, a label, a rounded panel drawn at its own size.
namespace UiParts {

engine::RectTransform& place(engine::Node* n, engine::Vec2 pos, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
// Fills the parent rectangle.
engine::RectTransform& stretch(engine::Node* n);
engine::Text* label(engine::Node* parent, const char* name, const std::string& text, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::Vec2 anchor = {0.5f, 0.5f});
engine::Image* panel(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                     engine::Vec2 anchor = {0.5f, 0.5f}, int radius = 24);
// A plain colour over the whole parent.
engine::Image* backdrop(engine::Node* parent, const char* name, engine::Color color);

} // namespace UiParts

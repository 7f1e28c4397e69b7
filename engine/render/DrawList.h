#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

// What one frame draws, back to front, in screen pixels (origin bottom-left,
// y up, on the logical screen of RuntimeOptions::screenWidth x screenHeight).
// The scene side fills it; a backend turns it into pixels.

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct DrawQuad {
    std::shared_ptr<const Texture> texture; // null: a solid colour
    // Texture coordinates (0..1, origin top-left) shown at the quad's top-left
    // (corner 3) and bottom-right (corner 1): an upright region has uvMin <= uvMax;
    // swapping a pair mirrors the picture. Values past 1 or below 0 repeat the
    // texture (scrolling materials).
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    // bottom-left, bottom-right, top-right, top-left of the quad on screen
    Vec2 corners[4];
    Color color;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;       // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true; // Radial360 only
    bool grey = false;         // drawn desaturated (disabled buttons)
    std::optional<Rect> clip;  // screen rectangle outside which nothing shows
};

struct TextRun {
    std::string text; // UTF-8; the whole run shares one colour
    Color color;
};

struct DrawText {
    std::vector<TextRun> runs;
    Rect box;       // screen pixels
    float fontSize = 32; // pixels
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;  // break lines at the box width; "\n" always breaks
    bool bold = false;
    float outline = 0; // pixels of rim round each glyph; 0 for none
    Color outlineColor = Color::clear();
    std::optional<Rect> clip;
};

using DrawCommand = std::variant<DrawQuad, DrawText>;

struct DrawList {
    Color clearColor{0.1f, 0.1f, 0.12f, 1};
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
};

} // namespace engine

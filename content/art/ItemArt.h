#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class Resources;
}

// The items' pictures: every emoji of the item table with a soft shadow. The
// floor's items come from one atlas painted at the half size the floor draws
// them; the same names registered as "emojiTexGroup" ("emoji3_1", "buff2",
// "buff_gift") are full-size pictures, each painted when first drawn, for the
// screens that show an item large. Without a glyph painter (tests) or a glyph
// the font lacks, a tinted shape stands in.
namespace ItemArt {

inline constexpr const char* kAtlas = "emojiTexGroup";
inline constexpr const char* kLoadingAtlas = "TexturesOnLoad/BallImageGroup";
inline constexpr int kGlyphSize = 128;

struct Look {
    std::shared_ptr<engine::Sprite> sprite;
    bool fromFont = false; // false: a white shape, to be tinted
};

// id 1..45; product false for the raw item.
Look item(int id, bool product);
// k 1..5
Look eventItem(int k);
Look gift();
// Registers the items' pictures as "emojiTexGroup" and as the loading screen's
// "TexturesOnLoad/BallImageGroup" (empty where no font can draw them).
void registerAtlas(engine::Resources& resources);
// Any emoji as an icon, painted once per process (with its shadow); the
// fallback, tinted by the caller, when it cannot be painted.
Look icon(const std::string& utf8, const std::shared_ptr<engine::Sprite>& fallback);

} // namespace ItemArt

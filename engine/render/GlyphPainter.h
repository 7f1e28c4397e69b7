#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Paints colour glyphs (emoji) into textures, for art made from a font. The
// backend that owns the fonts installs one; without it there is no painter
// and art falls back to shapes drawn by code.
class GlyphPainter {
public:
    virtual ~GlyphPainter() = default;
    // The glyphs of `utf8` centred in a `size` x `size` texture; null when
    // the font has none of them.
    virtual std::shared_ptr<Texture> paint(const std::string& utf8, int size) = 0;
    // Whether paint() would give a texture, told from the font's character
    // map without painting anything (painting costs a bitmap's decoding).
    virtual bool has(const std::string& utf8) = 0;

    static GlyphPainter* installed() { return installed_; }
    static void install(GlyphPainter* painter) { installed_ = painter; }

private:
    static inline GlyphPainter* installed_ = nullptr;
};

} // namespace engine

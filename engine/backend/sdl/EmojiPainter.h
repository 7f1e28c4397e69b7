#pragma once
#include <SDL_ttf.h>

#include "engine/render/GlyphPainter.h"

namespace engine {

// Colour emoji from Noto Color Emoji: its bitmaps come at one fixed size and
// are scaled to the size asked for. Works without a display.
class EmojiPainter : public GlyphPainter {
public:
    EmojiPainter();
    ~EmojiPainter() override;
    EmojiPainter(const EmojiPainter&) = delete;
    EmojiPainter& operator=(const EmojiPainter&) = delete;

    std::shared_ptr<Texture> paint(const std::string& utf8, int size) override;
    bool has(const std::string& utf8) override;

private:
    TTF_Font* font_ = nullptr;
    bool ttfReady_ = false;
};

} // namespace engine

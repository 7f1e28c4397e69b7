#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

// Sprites drawn by code: soft-edged shapes that tint well, so one white shape
// serves many colours.
namespace ShapeArt {

// A rounded rectangle filling w x h pixels; radius in pixels.
std::shared_ptr<engine::Sprite> roundedRect(const std::string& name, int w, int h, int radius,
                                            engine::Color color = engine::Color::white(), float pixelsPerUnit = 100);
std::shared_ptr<engine::Sprite> disc(const std::string& name, int diameter, engine::Color color = engine::Color::white(),
                                     float pixelsPerUnit = 100);
// A cog wheel with `teeth` rounded teeth and a round hole: the game's logo.
std::shared_ptr<engine::Sprite> cog(const std::string& name, int diameter, int teeth,
                                    engine::Color color = engine::Color::white(), float pixelsPerUnit = 100);
// Diagonal stripes that tile seamlessly along x: a belt surface.
std::shared_ptr<engine::Sprite> stripes(const std::string& name, int w, int h, engine::Color a, engine::Color b,
                                        float pixelsPerUnit = 100);

// A raised rounded box to be tinted: a soft top-to-bottom shade, a darker rim
// `edge` pixels wide and a darker lip along the bottom. Cards and buttons.
std::shared_ptr<engine::Sprite> raised(const std::string& name, int w, int h, int radius, int edge = 4,
                                       float pixelsPerUnit = 100);
// A blurred dark rounded box `blur` pixels soft on each side: the shadow under a card.
std::shared_ptr<engine::Sprite> softShadow(const std::string& name, int w, int h, int radius, int blur,
                                           float pixelsPerUnit = 100);

} // namespace ShapeArt

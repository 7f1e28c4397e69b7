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

// The same looks painted once at a small size for an Image of type Sliced: the
// border keeps the corners as painted and the middle stretches, so one sprite
// serves every panel of the look, whatever its size. `radius` is the corner
// radius shown, at most half the panel's shorter side.
std::shared_ptr<engine::Sprite> slicedRoundedRect(int radius);
std::shared_ptr<engine::Sprite> slicedSoftShadow(int radius, int blur);
// A raised box's shade runs down its whole height and its lip grows with short
// ones, so the look depends on the height `h` too: a tall box carries the shade
// in its stretched middle rows and shares the sprite; a short one is painted at
// its own height and stretches only across.
std::shared_ptr<engine::Sprite> slicedRaised(int h, int radius, int edge = 4);

// A conveyor tread tile that repeats along x: plates with raised ribs, a lit
// top edge and a dark underside.
std::shared_ptr<engine::Sprite> tread(const std::string& name, int w, int h, float pixelsPerUnit = 100);
// A vertical gradient, top colour to bottom colour.
std::shared_ptr<engine::Sprite> gradient(const std::string& name, int w, int h, engine::Color top, engine::Color bottom,
                                         float pixelsPerUnit = 100);
// A soft round glow, opaque in the middle and fading to nothing at the rim.
std::shared_ptr<engine::Sprite> glow(const std::string& name, int diameter, float pixelsPerUnit = 100);
// A factory machine in white and greys, to be tinted: four kinds (hopper,
// dome, chimney, tank) so neighbouring lines differ in shape, not only hue.
std::shared_ptr<engine::Sprite> machine(const std::string& name, int kind, int w, int h, float pixelsPerUnit = 100);
// A round red alert badge with a white exclamation mark.
std::shared_ptr<engine::Sprite> alert(const std::string& name, int diameter, float pixelsPerUnit = 100);
// A padlock in white and greys, to be tinted.
std::shared_ptr<engine::Sprite> padlock(const std::string& name, int size, float pixelsPerUnit = 100);

// The booster's round face, orange on a dark lip; pressed it sinks onto the lip and darkens.
std::shared_ptr<engine::Sprite> boosterFace(const std::string& name, bool pressed, int diameter,
                                            float pixelsPerUnit = 100);
// A medal for a line's resets: bronze, silver, gold for tiers 1, 2, 3, with that many stars.
std::shared_ptr<engine::Sprite> medal(const std::string& name, int tier, int size, float pixelsPerUnit = 100);

} // namespace ShapeArt

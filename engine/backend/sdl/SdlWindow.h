#pragma once
#include <string>

#include <SDL_render.h>
#include <SDL_video.h>

#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

struct SdlWindowSettings {
    int screenWidth = 1080; // the logical screen everything is drawn on
    int screenHeight = 1920;
    std::string title = "Beltworks";
    // Window size in desktop pixels; 0 fits a portrait window to the display.
    int windowWidth = 0;
    int windowHeight = 0;
};

// A resizable window whose renderer draws on the logical screen, scaled to
// fit (letterboxed). Prefers a hardware renderer, falls back to software
// (SDL_RENDER_DRIVER=software forces it). Vsync stays off: the app paces frames.
class SdlWindow {
public:
    // Throws std::runtime_error when no display or renderer can be opened.
    explicit SdlWindow(const SdlWindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    std::string rendererName() const;

    // Window pixels (top-left origin) to screen pixels (bottom-left origin).
    Vec2 windowToScreen(float x, float y) const;
    // A logical point as SDL reports it for mouse events (top-left origin),
    // flipped to screen pixels.
    Vec2 logicalToScreen(float x, float y) const { return {x, static_cast<float>(screenHeight_) - y}; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int screenWidth_;
    int screenHeight_;
};

} // namespace engine

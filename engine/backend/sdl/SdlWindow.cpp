/*
 * Opens the video subsystem, the window and its renderer, and converts positions into screen
 * pixels that count upward from the bottom. The constructor either finishes with both window_ and
 * renderer_ set or undoes what it opened and throws, so the other methods need no null checks. The
 * renderer's logical size does the scaling, which lets callers draw in fixed coordinates whatever
 * size the window has.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

// About 90% of the usable display height, in the logical screen's proportions.
SDL_Point fittedSize(const SdlWindowSettings& s) {
    // Both sizes must be given for them to count; one alone is ignored.
    if (s.windowWidth > 0 && s.windowHeight > 0) return {s.windowWidth, s.windowHeight};
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) Log::warn(std::string("display size unknown: ") + SDL_GetError());
    double aspect = static_cast<double>(s.screenWidth) / s.screenHeight;
    // Height leads and width follows: a 1080 x 1920 screen on a 1920 x 1040 desktop gives 936 and
    // 526.5, so 526 x 936. Where only 500 is usable across, 526.5 is over 450, and the size
    // becomes 450 x 800.
    double h = usable.h * 0.9, w = h * aspect;
    if (w > usable.w * 0.9) {
        w = usable.w * 0.9;
        h = w / aspect;
    }
    return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

} // namespace

SdlWindow::SdlWindow(const SdlWindowSettings& settings)
    : screenWidth_(std::max(1, settings.screenWidth)), screenHeight_(std::max(1, settings.screenHeight)) {
    // SDL reads these hints when it creates textures and renderers, so they are set before either
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    auto noDisplay = [](const std::string& detail) {
        std::string why = "cannot open a display for the game window (" + detail +
                          "); run in a desktop session or under xvfb-run";
        Log::error(why);
        throw std::runtime_error(why);
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) noDisplay(std::string("SDL: ") + SDL_GetError());
    // Without a display SDL falls back to an invisible window; only take that when asked for.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 && !(asked && SDL_strcmp(asked, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        noDisplay("only SDL's offscreen driver is available; set SDL_VIDEODRIVER=offscreen to draw without one");
    }
    SDL_Point size = fittedSize(settings);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) {
            Log::info(std::string("no hardware renderer (") + SDL_GetError() + "); drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    if (!renderer_) {
        // The error text is copied before the clean-up calls, which could replace it. The
        // destructor does not run when a constructor throws, so everything is released by hand
        // here.
        std::string why = std::string("cannot create the game window (SDL: ") + SDL_GetError() + ")";
        Log::error(why);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(why);
    }
    SDL_RenderSetLogicalSize(renderer_, screenWidth_, screenHeight_);
    Log::info("window " + std::to_string(size.x) + "x" + std::to_string(size.y) + " drawing " +
              std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) + " with the " + rendererName() +
              " renderer on the " +
              SDL_GetCurrentVideoDriver() + " video driver");
}

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws to.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

Vec2 SdlWindow::windowToScreen(float x, float y) const {
    float lx = 0, ly = 0;
    // SDL takes whole window pixels here and allows for the scale and the letterbox bars.
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), &lx, &ly);
    return logicalToScreen(lx, ly);
}

} // namespace engine

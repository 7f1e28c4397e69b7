/*
 * Owns the window, the event translator and the drawer, and joins them into one backend. Events go
 * from SDL's queue through events_ to the Runtime; the scene goes from the Runtime into list_,
 * then through drawer_ to the window. list_ keeps its commands between calls, so present() and
 * readPixels() can show the same picture again without the scene.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/backend/sdl/PngWriter.h"
#include "engine/log/Log.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

// The window must come first: events_ and drawer_ are built from it, and members are destroyed in
// reverse order, so it outlives both.
SdlBackend::SdlBackend(const SdlWindowSettings& settings)
    : window_(settings), events_(window_), drawer_(window_.renderer(), window_.screenHeight()) {}

SdlBackend::~SdlBackend() = default;

SdlWindowSettings SdlBackend::settingsFor(const RuntimeOptions& options) {
    // windowWidth and windowHeight stay 0, so the window is fitted to the display.
    SdlWindowSettings s;
    s.screenWidth = options.screenWidth;
    s.screenHeight = options.screenHeight;
    s.title = options.productName;
    return s;
}

void SdlBackend::pollEvents(Runtime& runtime) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) events_.handle(event, runtime);
}

void SdlBackend::draw(Runtime& runtime) {
    if (paused()) return;
    buildDrawList(runtime, list_);
    present();
}

void SdlBackend::present() {
    drawer_.render(list_);
    SDL_RenderPresent(window_.renderer());
}

void SdlBackend::setLifecycleHandlers(std::function<void()> onPause, std::function<void()> onResume,
                                      std::function<void(bool)> onFocus) {
    events_.setLifecycle({std::move(onPause), std::move(onResume), std::move(onFocus)});
}

Texture SdlBackend::readPixels() {
    Texture image;
    image.name = "screenshot";
    SDL_Renderer* renderer = window_.renderer();
    const int w = window_.screenWidth(), h = window_.screenHeight();
    // Drawn again off screen at exactly the logical size, whatever the window's size.
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer, target) != 0) {
        Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
        if (target) SDL_DestroyTexture(target);
        return image;
    }
    drawer_.render(list_);
    // Four bytes per pixel with no row padding, matching the pitch of w * 4 below: 1080 x 1920
    // needs 8,294,400 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    // Restored before the result is checked, so a failed read does not leave later frames aimed at
    // the destroyed target.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    if (read != 0) {
        Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
        return image;
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255; // a window shows no transparency
    image.width = w;
    image.height = h;
    image.rgba = std::move(pixels);
    return image;
}

bool SdlBackend::saveScreenshot(const std::filesystem::path& path) {
    Texture image = readPixels();
    if (!PngWriter::write(path, image)) return false;
    Log::info("screenshot saved to " + path.string());
    return true;
}

} // namespace engine

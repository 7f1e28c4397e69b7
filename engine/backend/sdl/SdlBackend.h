#pragma once
#include <filesystem>
#include <functional>

#include "engine/RuntimeOptions.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/backend/sdl/SdlEvents.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// The desktop window: SDL2 events in, the scene drawn through SDL's renderer.
class SdlBackend : public Backend {
public:
    // Throws std::runtime_error when no window can be opened (no display).
    explicit SdlBackend(const SdlWindowSettings& settings = {});
    static SdlWindowSettings settingsFor(const RuntimeOptions& options);
    ~SdlBackend() override;

    void pollEvents(Runtime& runtime) override;
    // Builds the scene's draw list and shows it (skipped while minimised).
    void draw(Runtime& runtime) override;

    // The list shown by present(); draw() refills it from the scene.
    DrawList& drawList() { return list_; }
    void present();

    void setLifecycleHandlers(std::function<void()> onPause, std::function<void()> onResume,
                              std::function<void(bool)> onFocus);
    // True while the window is minimised or hidden: the app stops simulating.
    bool paused() const { return events_.paused(); }
    // Hidden or shown as the page learns it, ahead of SDL's queued window event.
    void setHidden(bool hidden) { events_.setHidden(hidden); }

    // The current draw list rendered at the logical screen size, row 0 at the top.
    // Empty (0 x 0) if the renderer cannot draw off screen.
    Texture readPixels();
    bool saveScreenshot(const std::filesystem::path& path);

    SdlWindow& window() { return window_; }
    SdlDrawer& drawer() { return drawer_; }

private:
    SdlWindow window_;
    SdlEvents events_;
    SdlDrawer drawer_;
    DrawList list_;
};

} // namespace engine

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

// Scenes are registered as builders by name; loading one replaces the active
// scene, keeping only the nodes marked to survive scene switches.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const;

    // Inside a frame the switch happens at its end; outside, at once.
    void loadScene(std::string_view name);
    // Loads over `loadFrames` frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    void setBackgroundLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Searches the active scene, then the persistent one.
    Node* find(std::string_view path) const;

    // Runtime hooks.
    void setInFrame(bool inFrame) { inFrame_ = inFrame; }
    void endOfFrame(); // advances background loads and performs a pending switch
    void unloadAll();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op; // null for a plain load
        int framesLoaded = 0;
    };
    void activate(const std::string& name);

    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Pending> pending_;
    int loadFrames_ = 10;
    bool inFrame_ = false;
};

} // namespace engine

/*
 * Keeps one active scene and one that outlives every switch, and replaces the active one by
 * running the builder registered under a name. A background load, or a plain one asked for inside
 * a frame, is parked in the single pending slot until endOfFrame() takes it up. Both routes end in
 * activate(), which tears down the old scene and builds the new one.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr float kHeldProgress = 0.9f; // where a held background load waits
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::unloadAll() {
    // Teardown in one scene may create nodes in the other.
    for (int round = 0; round < 4 && !(active_->empty() && persistent_->empty()); ++round) {
        active_->clear();
        persistent_->clear();
    }
}

void SceneManager::registerScene(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("loadScene: no scene named '" + std::string(name) + "'");
        return;
    }
    if (!inFrame_) {
        activate(std::string(name));
        return;
    }
    pending_ = std::make_unique<Pending>(Pending{std::string(name), nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!hasScene(name)) {
        Log::error("loadSceneAsync: no scene named '" + std::string(name) + "'");
        op->isDone = true;
        return op;
    }
    // The slot holds one request, so a newer load of either kind replaces one that is still
    // waiting.
    pending_ = std::make_unique<Pending>(Pending{std::string(name), op, 0});
    return op;
}

void SceneManager::endOfFrame() {
    if (!pending_) return;
    if (auto& op = pending_->op) {
        if (pending_->framesLoaded < loadFrames_) {
            ++pending_->framesLoaded;
            // With 10 load frames the first call reports 0.09 and the tenth 0.9; the eleventh is
            // the first that can switch.
            op->progress = kHeldProgress * static_cast<float>(pending_->framesLoaded) / static_cast<float>(loadFrames_);
            return;
        }
        if (!op->allowSceneActivation) return;
    }
    // Emptying the slot before the switch keeps a load that the builder itself requests: it stays
    // pending for the next endOfFrame().
    auto done = std::move(pending_);
    activate(done->name);
    if (done->op) {
        done->op->progress = 1;
        done->op->isDone = true;
    }
}

Node* SceneManager::find(std::string_view path) const {
    if (Node* n = active_->find(path)) return n;
    return persistent_->find(path);
}

void SceneManager::activate(const std::string& name) {
    active_->clear();
    active_ = std::make_unique<Scene>(name);
    Log::debug("scene '" + name + "' active");
    // The new scene is already the active one here, so nodes the builder creates without a parent
    // land in it.
    builders_.at(name)(*active_);
}

} // namespace engine

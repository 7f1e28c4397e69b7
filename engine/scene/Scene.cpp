#include "engine/scene/Scene.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Teardown callbacks that create nodes forever must not hang the game.
constexpr int kMaxTeardownPasses = 16;
} // namespace

Scene::Scene(std::string name) : name_(std::move(name)), holder_(new Node(name_)) {
    holder_->sceneRoot_ = true;
    holder_->scene_ = this;
    holder_->activeInHierarchy_ = true;
}

Scene::~Scene() { clear(); }

std::vector<Node*> Scene::rootNodes() const {
    std::vector<Node*> roots;
    for (std::size_t i = 0; i < holder_->childCount(); ++i) roots.push_back(holder_->child(i));
    return roots;
}

Node* Scene::find(std::string_view path) const { return path.empty() ? nullptr : holder_->find(path); }

bool Scene::empty() const { return holder_->children_.empty(); }

void Scene::clear() {
    // Each pass tears down the roots there are, then frees the torn-down ones;
    // roots that appeared meanwhile wait for the next pass.
    auto& roots = holder_->children_;
    for (int pass = 0; !roots.empty(); ++pass) {
        if (pass == kMaxTeardownPasses) {
            Log::error("scene '" + name_ + "': teardown keeps creating nodes; freeing the rest as they are");
            auto rest = std::move(roots);
            roots.clear();
            return;
        }
        std::vector<Ref<Node>> fresh;
        for (auto& root : roots)
            if (!root->tornDown_) fresh.emplace_back(root.get());
        for (Ref<Node>& root : fresh)
            if (root) root->destroyNow();
        std::vector<std::unique_ptr<Node>> doomed;
        for (auto& root : roots)
            if (root->tornDown_) doomed.push_back(std::move(root));
        std::erase(roots, nullptr);
    }
}

} // namespace engine

#include "engine/scene/Scene.h"

#include "engine/scene/Node.h"

namespace engine {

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

void Scene::clear() {
    for (Node* root : rootNodes()) root->destroyNow();
    holder_->children_.clear();
}

} // namespace engine

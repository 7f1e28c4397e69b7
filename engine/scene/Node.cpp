#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, then our components, so no component outlives its node's subtree.
    children_.clear();
    components_.clear();
}

Node* Node::create(std::string name, Node* parent) {
    Node* holder = parent ? parent : &Runtime::get().scenes().activeScene().holder();
    std::unique_ptr<Node> node(new Node(std::move(name)));
    Node* raw = node.get();
    holder->adopt(std::move(node), -1);
    return raw;
}

Node* Node::parent() const { return parent_ && !parent_->sceneRoot_ ? parent_ : nullptr; }
Scene* Node::scene() const { return scene_; }

Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->destroyPending_) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

std::string Node::path() const {
    std::string p = name_;
    for (const Node* n = parent(); n; n = n->parent()) p = n->name_ + "/" + p;
    return p;
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    Node* p = parent_;
    auto self = release();
    p->adopt(std::move(self), index);
}

std::unique_ptr<Node> Node::release() {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::adopt(std::unique_ptr<Node> child, int index) {
    Node* c = child.get();
    c->parent_ = this;
    if (index < 0 || index > static_cast<int>(children_.size())) index = static_cast<int>(children_.size());
    children_.insert(children_.begin() + index, std::move(child));
    const std::function<void(Node*)> setScene = [&](Node* n) {
        n->scene_ = scene_;
        for (auto& k : n->children_) setScene(k.get());
    };
    setScene(c);
    c->refreshHierarchyActive(activeInHierarchy_);
}

void Node::setParent(Node* parent, bool worldPositionStays) {
    Node* holder = parent ? parent : (scene_ ? &scene_->holder() : nullptr);
    if (!holder || holder == parent_) return;
    for (Node* a = parent; a; a = a->parent_)
        if (a == this) {
            Log::error("setParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    auto self = release();
    holder->adopt(std::move(self), -1);
    if (!worldPositionStays) return;
    setPosition(worldPos);
    setRotation(worldRot);
    const Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale_.z};
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (parent_) refreshHierarchyActive(parent_->activeInHierarchy_);
}

void Node::refreshHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyPending_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Ref<Node> alive(this);
    // Index loops: callbacks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size() && alive; ++i) {
        Component* c = components_[i].get();
        if (now) c->activate();
        else c->deactivate();
    }
    for (std::size_t i = 0; alive && i < children_.size(); ++i) children_[i]->refreshHierarchyActive(activeInHierarchy_);
}

Vec3 Node::position() const {
    const Node* p = parent();
    if (!p) return localPosition_;
    const Vec2 ps = p->lossyScale();
    const Vec2 scaled{localPosition_.x * ps.x, localPosition_.y * ps.y};
    const Vec2 xy = p->position().xy() + rotate(scaled, p->rotation());
    return {xy.x, xy.y, p->position().z + localPosition_.z};
}

void Node::setPosition(Vec3 world) {
    const Node* p = parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    const Vec2 local = p->inverseTransformPoint(world.xy());
    localPosition_ = {local.x, local.y, world.z - p->position().z};
}

float Node::rotation() const {
    const Node* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Node::setRotation(float worldDegrees) {
    const Node* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec2 Node::lossyScale() const {
    const Node* p = parent();
    const Vec2 own{localScale_.x, localScale_.y};
    if (!p) return own;
    const Vec2 ps = p->lossyScale();
    return {own.x * ps.x, own.y * ps.y};
}

Vec2 Node::transformPoint(Vec2 local) const {
    const Vec2 s = lossyScale();
    return position().xy() + rotate({local.x * s.x, local.y * s.y}, rotation());
}

Vec2 Node::inverseTransformPoint(Vec2 world) const {
    const Vec2 s = lossyScale();
    const Vec2 v = rotate(world - position().xy(), -rotation());
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0};
}

void Node::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) c->activate();
}

void Node::removeComponent(Component* c) {
    c->destroyNow();
    std::erase_if(components_, [c](auto& owned) { return owned.get() == c; });
}

void Node::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    if (Runtime::exists()) Runtime::get().registry().queueDestroy(this);
}

void Node::destroyNow() {
    // Deactivate the whole subtree first (onDisable), then onDestroy bottom-up.
    destroyPending_ = true;
    refreshHierarchyActive(false);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->destroyNow();
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->destroyNow();
}

void Node::dontDestroyOnLoad() {
    if (parent()) {
        Log::warn("dontDestroyOnLoad only works on root nodes: '" + path() + "'");
        return;
    }
    Scene& keep = Runtime::get().scenes().persistentScene();
    if (scene_ == &keep) return;
    auto self = release();
    keep.holder().adopt(std::move(self), -1);
}

} // namespace engine

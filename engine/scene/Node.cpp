/*
 * Builds the scene tree, in which a node owns its children and components and moves by a release
 * from one parent and an adopt by the next. adopt gives the subtree its scene, drops cached poses
 * and works out the active state again, which wakes components or puts them to sleep. Scene roots
 * hang under a holder node that parent() hides, so paths and poses leave it out. World poses are
 * computed on demand and cached until a placement at or above the node changes. destroy queues a
 * node, and destroyNow runs the teardown callbacks without freeing it.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // A node freed without its teardown (one that appeared while its scene was
    // unloading) still gets it, so nothing registered points at it afterwards.
    if (!tornDown_ && Runtime::exists()) destroyNow();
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

std::unique_ptr<Node> Node::createDetached(std::string name) { return std::unique_ptr<Node>(new Node(std::move(name))); }

Node* Node::parent() const { return parent_ && !parent_->sceneRoot_ ? parent_ : nullptr; }
Scene* Node::scene() const { return scene_; }

// Follows one name at a time: "Panel/Title" takes the first child named Panel, then its first
// child named Title, and does not go back to try a second Panel. An empty path gives this node,
// and nodes waiting for destruction are passed over.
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

// Searches the real parent's children, so a scene root has an index among the roots. A node
// without a parent gives 0.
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
    // The index applies to the list after removal: moving A to 1 in A, B, C gives B, A, C. A
    // negative or too large index puts the node last.
    auto self = release();
    p->adopt(std::move(self), index);
}

// Requires a parent, since parent_ is used unchecked, and passes ownership to the caller. The
// scene and active flag keep their old values, so a following adopt can compare the old activity
// with the new.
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
    // Poses and scene are settled for the whole subtree before the activity refresh, because that
    // refresh runs callbacks which may read them.
    c->invalidatePose();
    const std::function<void(Node*)> setScene = [&](Node* n) {
        n->scene_ = scene_;
        for (auto& k : n->children_) setScene(k.get());
    };
    setScene(c);
    // A move between two active parents leaves an active node's state as it was, so neither
    // onDisable nor onEnable runs.
    c->refreshHierarchyActive(activeInHierarchy_);
}

void Node::setParent(Node* parent, bool worldPositionStays) {
    // Null means a root of the node's own scene, or of the active scene if it has none. A node
    // already under that holder returns early and keeps its place among its siblings.
    Node* holder = parent ? parent : &(scene_ ? *scene_ : Runtime::get().scenes().activeScene()).holder();
    if (holder == parent_) return;
    for (Node* a = parent; a; a = a->parent_)
        if (a == this) {
            Log::error("setParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    // Read before the node leaves its old parent, because these values depend on that parent's
    // pose.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    auto self = release();
    holder->adopt(std::move(self), -1);
    if (!worldPositionStays) return;
    setPosition(worldPos);
    setRotation(worldRot);
    const Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
    // A world scale of 2 under a parent scale of 4 needs a local scale of 0.5, and a parent scale
    // of zero gives 0. The z scale is kept, as world scale covers only x and y.
    setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale_.z});
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Without a parent only the flag changes; adopt applies it once the node joins a tree.
    if (parent_) refreshHierarchyActive(parent_->activeInHierarchy_);
}

void Node::refreshHierarchyActive(bool parentActive) {
    // destroyPending_ counts as inactive here, but destroy does not call this, so a queued node
    // stays awake until the next refresh or its teardown.
    const bool now = parentActive && activeSelf_ && !destroyPending_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // A callback may free this node, so the reference is tested before each further step.
    Ref<Node> alive(this);
    // Index loops: callbacks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size() && alive; ++i) {
        Component* c = components_[i].get();
        if (now) c->activate();
        else c->deactivate();
    }
    for (std::size_t i = 0; alive && i < children_.size(); ++i) children_[i]->refreshHierarchyActive(activeInHierarchy_);
}

void Node::setLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    invalidatePose();
}

void Node::setLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    invalidatePose();
}

void Node::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    invalidatePose();
}

void Node::invalidatePose() {
    // worldPose refreshes a parent before its child, so below a stale node everything is stale
    // already and the walk can stop.
    if (poseStale_) return;
    poseStale_ = true;
    for (auto& c : children_) c->invalidatePose();
}

const WorldPose& Node::worldPose() const {
    if (poseStale_) {
        const Node* p = parent();
        pose_ = (p ? p->worldPose() : WorldPose{}).child(localPosition_, localRotation_, localScale_);
        poseStale_ = false;
    }
    return pose_;
}

Vec3 Node::position() const {
    const WorldPose& w = worldPose();
    return {w.position.x, w.position.y, w.z};
}

void Node::setPosition(Vec3 world) {
    const Node* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    // Runs the parent's pose backwards to get local values; for z that is a plain difference, so
    // world z 7 under a parent at z 5 is stored as 2.
    const WorldPose& pp = p->worldPose();
    const Vec2 local = pp.inverse(world.xy());
    setLocalPosition({local.x, local.y, world.z - pp.z});
}

float Node::rotation() const { return worldPose().rotation; }

void Node::setRotation(float worldDegrees) {
    const Node* p = parent();
    setLocalRotation(p ? worldDegrees - p->worldPose().rotation : worldDegrees);
}

Vec2 Node::lossyScale() const { return worldPose().scale; }

Vec2 Node::transformPoint(Vec2 local) const { return worldPose().apply(local); }

Vec2 Node::inverseTransformPoint(Vec2 world) const { return worldPose().inverse(world); }

void Node::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    // Stored before activation, so awake runs on a component that has its node and is already in
    // the list.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) c->activate();
}

void Node::removeComponent(Component* c) {
    // The teardown comes first, while the list still owns the component; the erase then frees it.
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
    // Tells the destructor that the callbacks have run, so it does not start the teardown again.
    tornDown_ = true;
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
    // adopt gives the whole subtree the persistent scene, so it no longer hangs under the holder
    // of the scene it came from.
    auto self = release();
    keep.holder().adopt(std::move(self), -1);
}

} // namespace engine

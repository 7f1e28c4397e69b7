#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldPose.h"

namespace engine {

class Scene;

// A scene-tree node: a name, a 2D transform (with a z for depth), ordered
// children and the components that give it behaviour.
class Node final : public Object {
public:
    // A node without a parent becomes a root of the active scene.
    static Node* create(std::string name, Node* parent = nullptr);
    // A node outside every scene, so never active: a tree built under it
    // wakes only once it is moved into a scene, with all its parts in place.
    static std::unique_ptr<Node> createDetached(std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // --- hierarchy
    Node* parent() const;
    Scene* scene() const;
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t i) const { return children_[i].get(); }
    // Slash path of child names below this node ("PanelInfo/CollectButton"); inactive nodes count too.
    Node* find(std::string_view path) const;
    // Reparents (a null parent means a root of this node's scene, or of the
    // active scene for a detached tree); with worldPositionStays the world
    // placement is kept, otherwise the local one.
    void setParent(Node* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(-1); }
    // Path from the scene root, for logs and UI dumps.
    std::string path() const;

    // --- activation
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // --- transform (local values are relative to the parent)
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; } // degrees about z, counter-clockwise
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // The world placement, kept until this node or an ancestor moves, so a
    // read costs one step per level that moved since the last read.
    const WorldPose& worldPose() const;
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    // --- components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_)
                if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const { return components_[i].get(); }

    // --- lifetime
    // Destruction happens at the end of the frame; until then the node still exists.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Moves this root node to the scene that survives scene switches.
    void dontDestroyOnLoad();

private:
    friend class Scene;
    friend class Component;
    friend class ComponentRegistry;

    explicit Node(std::string name);
    void attach(std::unique_ptr<Component> component);
    void adopt(std::unique_ptr<Node> child, int index);
    std::unique_ptr<Node> release();
    void refreshHierarchyActive(bool parentActive);
    void destroyNow(); // runs onDisable/onDestroy of the subtree; caller frees
    void removeComponent(Component* c);
    void invalidatePose();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool tornDown_ = false;  // onDisable/onDestroy have run for the whole subtree
    bool sceneRoot_ = false; // the hidden node that holds a scene's roots
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::one();
    // A stale pose means every pose below it is stale too, so marking stops early.
    mutable WorldPose pose_;
    mutable bool poseStale_ = true;
};

template <class T>
T* Component::getComponent() const {
    return node_->getComponent<T>();
}

} // namespace engine

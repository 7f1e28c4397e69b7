#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// A loaded scene: a name and its root nodes (children of a hidden holder node).
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    std::vector<Node*> rootNodes() const;
    // "Canvas/TopPanel": the first segment names a root node.
    Node* find(std::string_view path) const;
    Node& holder() const { return *holder_; }
    bool empty() const;
    // Destroys every root at once, with their onDisable/onDestroy, including
    // roots that those callbacks create or move to the top.
    void clear();

private:
    std::string name_;
    std::unique_ptr<Node> holder_;
};

} // namespace engine

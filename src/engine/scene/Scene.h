#pragma once
// A loaded scene: its root nodes. The persistent scene (index -1) holds what survives scene loads.

#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class Scene {
public:
    Scene(std::string name, int index) : name(std::move(name)), index(index) {}
    ~Scene();

    const std::string& Name() const { return name; }
    /// Place in the scene list; -1 for the persistent scene.
    int Index() const { return index; }

    /// A new root node, active.
    Node& CreateRoot(std::string rootName);
    /// Adopts a built tree (from a template) as a root; activation runs then.
    Node& AddRoot(std::shared_ptr<Node> root);
    /// Adopts several built trees: all join the scene before any activates, so each creation can find the rest.
    void AddRoots(const std::vector<std::shared_ptr<Node>>& newRoots);
    const std::vector<std::shared_ptr<Node>>& Roots() const { return roots; }
    /// A node by a path from a root: "HUD/Controls/Brake"; null when absent.
    Node* Find(std::string_view path) const;

private:
    friend class Node;
    friend class World;
    void Remove(Node& root);

    std::string name;
    int index;
    std::vector<std::shared_ptr<Node>> roots;
};

} // namespace gf

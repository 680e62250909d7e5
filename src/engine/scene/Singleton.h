#pragma once
// The game's app-wide singletons: the first instance registers itself and lives across scene loads; a second
// one, brought by the next scene, destroys its own node and leaves the first registered.

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace gf {

/// Registers `self` in `slot` unless another instance holds it, in which case `self`'s node is destroyed.
/// True when `self` is the registered one.
template <class T>
bool RegisterSingleton(Ref<T>& slot, T& self) {
    if (slot && slot.Get() != &self) {
        Behaviour::Destroy(self.node());
        return false;
    }
    slot = &self;
    return true;
}

/// Moves the behaviour's root node to the persistent scene, once it stands in a loaded one.
inline void KeepAcrossSceneLoads(Behaviour& behaviour) {
    Node* root = &behaviour.node();
    while (root->Parent()) root = root->Parent();
    if (auto* world = World::CurrentOrNull(); world && root->GetScene() && root->GetScene()->Index() != -1)
        world->DontDestroyOnLoad(*root);
}

} // namespace gf

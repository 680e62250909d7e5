#include "core/ui/CanvasDoTween.h"

#include "engine/anim/Tween.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(CanvasDoTween);

namespace {

// The interface module's classes are found by their content names, so this panel rule does not tie the
// tween module to the canvas's header.
Behaviour* FindByName(Node& node, std::string_view name) {
    const BehaviourType* type = Registry::FindBehaviour(name);
    if (!type) return nullptr;
    for (auto& b : node.Behaviours()) {
        Behaviour& behaviour = *b;
        if (std::type_index(typeid(behaviour)) == type->type && !behaviour.IsDestroying()) return &behaviour;
    }
    return nullptr;
}

} // namespace

void CanvasDoTween::Start() {
    if (!FindByName(node(), "GraphicRaycaster"))
        if (const BehaviourType* raycaster = Registry::FindBehaviour("GraphicRaycaster"))
            node().AddBehaviour(raycaster->create());
    canvas = FindByName(node(), "Canvas");

    for (Tween* component : node().GetAll<Tween>()) {
        auto& tween = component->Instance();
        if (!tween) continue;
        tween->onPlay.Add(
            [this] {
                if (canvas) canvas->SetEnabled(true);
            },
            this);
        tween->onRewind.Add(
            [this] {
                if (canvas) canvas->SetEnabled(false);
            },
            this);
        break;
    }
    StartTask(HideAtEndOfFrame());
}

Task<> CanvasDoTween::HideAtEndOfFrame() {
    co_await EndOfFrame();
    if (canvas) canvas->SetEnabled(false);
}

} // namespace gf

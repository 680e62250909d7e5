#pragma once
// Switches a panel's canvas with its tween: on when the tween starts playing (after its delay, and on each
// resume), off when it is rewound or reaches its start going backwards. The panel starts hidden, so a
// hidden panel neither draws nor catches touches.

#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"

namespace gf {

class CanvasDoTween final : public Behaviour {
public:
    /// The canvas on this node, found when it starts.
    Ref<Canvas> canvas;

protected:
    void Start() override;

private:
    Task<> HideAtEndOfFrame();
};

} // namespace gf

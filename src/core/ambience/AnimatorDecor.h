#pragma once
// Decoration driven through an animator: trees swaying at noisy speeds, and rare idles.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class Animator;
class Renderer;

/// While its "Base" sway plays on layer 1, the animator's speed wanders by noise between the bounds.
/// Works only while the node's renderer is on screen.
class ForestAnimation final : public Behaviour {
public:
    float minSpeed = 1;
    float maxSpeed = 1;
    float frequency = 1;
    /// Weight of the sway layer.
    float stiffness = 1;
    FIELDS(minSpeed, maxSpeed, frequency, stiffness)

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Animator> animator;
    Ref<Renderer> renderer;
    float seed = 0;
};

/// Each time the animator enters `state`, picks the next idle through the integer "RareIdle": after a rare
/// idle (0) always the normal one (1), otherwise a random one in [0, max).
class RandomIdle final : public Behaviour {
public:
    int max = 1;
    /// The state that carries the idle choice, on layer 0.
    std::string state;
    FIELDS(max, state)

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Entered();
    Ref<Animator> animator;
    bool inside = false;
    float lastTime = 0;
};

} // namespace gf

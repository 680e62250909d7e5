#pragma once
// The field of the jump and the hack: a trigger box that rides on the car while the skill is on and hands
// each other car it meets to the skill, once per activation. The owner's own colliders never count.

#include "engine/scene/Behaviour.h"

#include <functional>
#include <set>

namespace gf {

class Collider;
class RaceCar;

class RaceCarSkillTouch final : public Behaviour {
public:
    using Method = std::function<void(Node& carRoot)>;

    Ref<Node> car;
    Ref<RaceCar> raceCarScript;
    Method touchMethod;
    /// The cars already touched in this activation.
    std::set<const Node*> listCars;

    /// Moves the field under the car's root, makes it blind to the car's body, and binds the skill.
    void SetValues(RaceCar& owner, Method method);
    void Active();
    void Disable();
    void TouchEnter(Collider& other);

private:
    /// The field never meets the car body's own colliders.
    void IgnoreOwner();
};

} // namespace gf

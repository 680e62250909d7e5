#pragma once
// Turns a target's share of an element's damage into a hit: whole points on a car, seconds of fire on a
// race object's shield.

#include "engine/scene/Behaviour.h"
#include "race/elements/RaceElementTypes.h"

namespace gf {

class RaceCar;

class RaceElementDamage final : public Behaviour {
public:
    /// Points of a full hit: the weapon's shot damage, or the object's damage.
    int maxDamage = 0;
    /// The car that caused it; none for track objects.
    Ref<RaceCar> raceCarScript;

    void Setup(int value, RaceCar* car);
    /// A car target to HitCar, an object target to HitObject; terrain and shots do nothing.
    void Hit(const RaceElementTarget& target);
    /// CeilToInt(share x maxDamage) points, so any positive share of a positive damage costs at least one.
    void HitCar(Node* carHitted, const RaceElementTarget& target);
    /// Only on an active object with a shield, which loses the target's share.
    void HitObject(Node* objectHitted, const RaceElementTarget& target);
};

} // namespace gf

#pragma once
// The car side of the track's race points. The body sensor reacts to respawn points, road switches, the
// finish, the weapons line and the zones of the track, and to the surface of the terrain it meets. Only cars
// simulated on this machine carry it.

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace gf {

class Collider;
class RaceCar;

class RaceCarTriggerBody final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    /// The last race point handled; -1 when none. Passing A, B, A handles A twice; staying in A, once.
    int64_t last = -1;

    /// Forgotten at every destruction, so that the point last passed works again after the respawn.
    void ResetLast() { last = -1; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;
};

/// The roof: touching a road with it ends the car, before the start too. A roof that meets a road from
/// behind (a car rising through a high road) is no crash; one that keeps touching a road is tested again
/// every step, so a car that tips onto its roof where it first only grazed the road is ended then.
class RaceCarTriggerSuicide final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    /// Whether a road of `layer` lies under the body through some part of the roof.
    bool RoofOnRoad(int layer) const;

    /// The roads the roof touches now.
    std::vector<Ref<Collider>> touching;
};

} // namespace gf

#pragma once
// A car's death and return. Destroyed, the body is switched off, the car's explosion plays and the respawn
// countdown runs on the root; at 0 the body comes back at the last respawn point, full and immortal for a
// while. With respawn switched off, destroyed is final.

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

#include <utility>
#include <vector>

namespace gf {

class RaceCar;

class RaceCarDestroy final : public Behaviour {
public:
    Ref<RaceCar> raceCarScript;
    /// The body object.
    Ref<Node> car;
    /// Seconds from destruction to respawn, and seconds left.
    float timeInitial = 0;
    float timeRespaw = 0;
    bool isDestroyed = false;
    /// The lights were on at destruction.
    bool isLightsOn = false;
    bool isRespawOn = true;

    /// `carShootingScript` is credited with a kill, then the car is destroyed.
    void KillCar(RaceCar* carShootingScript);
    /// Destroyed without a killer (terrain, the roof on the road, burning without a known attacker). A car
    /// already destroyed is left alone.
    void Suicide();
    void Respaw();
    void SetRespawOff() { isRespawOn = false; }
    bool IsRespawOff() const { return !isRespawOn; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void DestroyCar();
    /// The body and its wheels together.
    void SetCarActive(bool active);

    /// Wrecks a racing car that has stood still off its wheels for `stuckSeconds`.
    void WatchStuck();

    /// Each wheel's place and angle on the body when it went.
    std::vector<std::pair<Vec2, float>> wheelPlaces;
    float stuckSeconds = 0, stuckFor = 0;
};

} // namespace gf

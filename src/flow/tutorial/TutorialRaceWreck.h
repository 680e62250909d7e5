#pragma once
// The boss scene's last shot. Once the boss has wrecked the player's car for good (no respawn), its burnt-out
// hulk stays on the road where the car went, and the camera lets go of the boss and holds on it while the boss
// drives off and the guide has the last word; else the shot would drift over the empty road the car left.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class TutorialRaceWreck final : public Behaviour {
public:
    /// The hulk's template: its origin on the road under the car's middle.
    std::string wreckPrefab;
    /// Seconds over which the camera lets go of the boss.
    float releaseSeconds = 1;
    FIELDS(wreckPrefab, releaseSeconds)

    /// The hulk once it is down; null before.
    Ref<Node> wreck;

protected:
    void Update() override;
};

} // namespace gf

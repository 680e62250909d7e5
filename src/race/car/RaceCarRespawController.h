#pragma once
// The point where a destroyed car reappears: replaced by every respawn point passed and by the finish line.
// The first one is where the car stood when it was set up, on road 0, in front.

#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarStatistics.h"

#include <vector>

namespace gf {

class Collider;

/// Keeps the point where the car reappears after a destruction.
class RaceCarRespawController final : public Behaviour {
public:
    /// The car's record, owned by its progress.
    RaceCarRespaw* respaw = nullptr;

    /// Saves the point from a trigger collider: its place, and the first track trigger's roads and side.
    void OnTrigger(Collider& collider);
    void SaveRespawPosition(const Node& transform, std::vector<bool> collisions, bool back);

protected:
    void Start() override;
};

} // namespace gf

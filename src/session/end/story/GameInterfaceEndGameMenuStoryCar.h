#pragma once
// Frames the winning car and lifts it over the end screen, so the player's car stands in the victory.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceEndGameMenuStoryCar final : public Behaviour {
public:
    /// The camera's zoom on the winning car.
    float zoom = 11;
    FIELDS(zoom)

    void Setup();
};

} // namespace gf

#pragma once
// A patrol stop placed in scenes; nothing reads its fields yet, so the scenes keep their authored values.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class PatrolWaypoint final : public Behaviour {
public:
    float StopProbability = 0.5f;
    float StopDuration = 3;
    float StopDurationVariation = 2;
    FIELDS(StopProbability, StopDuration, StopDurationVariation)
};

} // namespace gf

#pragma once
// Marks a terrain mesh of a road's look as a rock stratum: the track bends its copy of the profile by a
// slow noise, so the layers under the road wander instead of running parallel to it.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class TrackStratum final : public Behaviour {
public:
    /// Units up and down at most.
    float amplitude = 1;
    /// Units along the road of one wander.
    float wavelength = 40;
    /// Picks the curve, so neighbouring strata differ.
    float seed = 0;
    FIELDS(amplitude, wavelength, seed)

    /// The profile resampled at least every few units and bent by the noise.
    std::vector<Vec2> Bend(const std::vector<Vec2>& profile) const;
};

} // namespace gf

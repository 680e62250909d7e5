/*
 * Bends a road profile by shifting each resampled point up or down with noise read at its x; x
 * itself never changes.
 */
#include "race/track/TrackStratum.h"

#include "core/ambience/Noise.h"
#include "engine/content/Registry.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(TrackStratum);

std::vector<Vec2> TrackStratum::Bend(const std::vector<Vec2>& profile) const {
    std::vector<Vec2> out;
    if (profile.empty()) return out;
    // Dense enough that the bend shows between sparse road points.
    float step = std::max(1.0f, wavelength / 8);
    auto bent = [&](Vec2 p) {
        float n = PerlinNoise(p.x / std::max(wavelength, 1.0f), seed);
        return Vec2{p.x, p.y + (n - 0.5f) * 2 * amplitude};
    };
    out.push_back(bent(profile.front()));
    for (size_t i = 1; i < profile.size(); ++i) {
        Vec2 a = profile[i - 1], b = profile[i];
        // With wavelength 40 the step is 5, so a 12-unit segment gets three cuts of 4 units. A
        // vertical segment still gets one, which keeps its end point.
        int cuts = std::max(1, int(std::ceil((b.x - a.x) / step)));
        for (int k = 1; k <= cuts; ++k) out.push_back(bent(a + (b - a) * (float(k) / float(cuts))));
    }
    return out;
}

} // namespace gf

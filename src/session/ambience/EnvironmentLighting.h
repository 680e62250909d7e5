#pragma once
// The scene's lighting presets: fog, ambient colour and the directional light, applied at once or blended
// along a curve. While no blend runs, the fog end follows the race camera's zoom so that the haze moves
// back when the camera opens up.

#include "core/ambience/Curve.h"
#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "race/track/RaceGameTrack.h"

#include <optional>
#include <vector>

namespace gf {

class Light;

struct AmbientLightingData {
    RaceGameAmbientLight type = RaceGameAmbientLight::Brightess;
    Color fogColor{0.74f, 0.56f, 0.34f, 1};
    float fogStart = 0, fogEnd = 0;
    Color ambientColor{0.74f, 0.56f, 0.34f, 1};
    Color directionalColor{0.74f, 0.56f, 0.34f, 1};
    float directionalIntensity = 0;
    /// Euler angles in degrees; the light uses x and y.
    Vec3 directionalRotation{0, 0, 0};
    /// Plays the screen effect of its kind when blended to.
    bool effectOn = true;
    FIELDS(type, fogColor, fogStart, fogEnd, ambientColor, directionalColor, directionalIntensity, directionalRotation,
           effectOn)
};

class EnvironmentLighting final : public Behaviour {
public:
    /// Length of the current or last blend, in seconds.
    float timeDuration = 1;
    /// Blend progress (0..1) to blend weight.
    Curve transitionCurve;
    /// Fog end added per unit of zoom away from the following zoom.
    float fogMultiplier = 2;
    Ref<Light> lightObject;
    FIELDS(timeDuration, transitionCurve, fogMultiplier, lightObject)

    /// Applies a preset at once; a running blend goes on toward it.
    void SetValues(const AmbientLightingData& data);
    /// Blends from the current target preset to this one; 0 s reuses the last duration.
    void UpdateValues(const AmbientLightingData& data, float transitionTime);

    const std::optional<AmbientLightingData>& Target() const { return lightingData; }
    bool IsBlending() const { return timeScale > 0; }

protected:
    void Update() override;

private:
    std::optional<AmbientLightingData> lightingData, lightingOldData;
    /// Seconds of blend left.
    float timeScale = 0;
};

} // namespace gf

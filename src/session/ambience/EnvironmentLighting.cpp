/*
 * Writes fog, ambient colour and a directional light from presets into the shared Lighting state.
 * SetValues writes a preset directly, while UpdateValues only stores the old and new presets and
 * starts a countdown that Update then works through frame by frame. Once the countdown is at zero,
 * Update touches the fog end alone.
 */
#include "session/ambience/EnvironmentLighting.h"

#include "engine/content/Registry.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "session/camera/RaceGameCamera.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(EnvironmentLighting);

namespace {

// Unclamped, as the caller has already limited the weight to 0..1.
Color Mix(Color a, Color b, float w) {
    return {LerpUnclamped(a.r, b.r, w), LerpUnclamped(a.g, b.g, w), LerpUnclamped(a.b, b.b, w),
            LerpUnclamped(a.a, b.a, w)};
}

} // namespace

// The countdown is left alone, so during a blend the next Update overwrites these values with a
// mix toward the new preset.
void EnvironmentLighting::SetValues(const AmbientLightingData& data) {
    lightingData = data;
    Lighting::fog.enabled = true;
    Lighting::fog.color = data.fogColor;
    Lighting::fog.start = data.fogStart;
    Lighting::fog.end = data.fogEnd;
    Lighting::ambient = data.ambientColor;
    if (lightObject) {
        lightObject->color = data.directionalColor;
        lightObject->intensity = data.directionalIntensity;
        lightObject->angles = {data.directionalRotation.x, data.directionalRotation.y};
    }
}

void EnvironmentLighting::UpdateValues(const AmbientLightingData& data, float transitionTime) {
    lightingOldData = lightingData;
    lightingData = data;
    // The new length replaces the timeDuration field, so a later call with 0 repeats it.
    if (transitionTime > 0) timeDuration = transitionTime;
    timeScale = timeDuration;
}

void EnvironmentLighting::Update() {
    if (timeScale > 0) {
        // Counted down before mixing, so the last frame reaches progress 1 exactly. With a
        // duration of 2 s, 0.5 s left and a frame of 0.1 s, 0.4 s remain and progress is 0.8.
        timeScale = std::max(0.0f, timeScale - Time::DeltaTime());
        // If no preset was set before the first blend, both ends are the target and its values
        // show at once.
        if (!lightingOldData) lightingOldData = lightingData;
        const auto& from = *lightingOldData;
        const auto& to = *lightingData;
        float progress = timeDuration > 0 ? (timeDuration - timeScale) / timeDuration : 1;
        float w = std::clamp(transitionCurve.Evaluate(progress), 0.0f, 1.0f);
        Lighting::fog.enabled = true;
        Lighting::fog.color = Mix(from.fogColor, to.fogColor, w);
        Lighting::fog.start = LerpUnclamped(from.fogStart, to.fogStart, w);
        Lighting::fog.end = LerpUnclamped(from.fogEnd, to.fogEnd, w);
        Lighting::ambient = Mix(from.ambientColor, to.ambientColor, w);
        if (lightObject) {
            lightObject->color = Mix(from.directionalColor, to.directionalColor, w);
            lightObject->intensity = LerpUnclamped(from.directionalIntensity, to.directionalIntensity, w);
            lightObject->angles = {LerpUnclamped(from.directionalRotation.x, to.directionalRotation.x, w),
                                   LerpUnclamped(from.directionalRotation.y, to.directionalRotation.y, w)};
        }
        return;
    }
    auto* camera = RaceGameCamera::data.Get();
    // Until a preset has been given, the scene's own fog is left as it is.
    if (!camera || !lightingData) return;
    // The camera opens its zoom when cars fly high: the haze moves back with it.
    Lighting::fog.end =
        lightingData->fogEnd + std::abs(camera->settings.zoomGameStart - camera->Zoom()) * fogMultiplier;
}

} // namespace gf

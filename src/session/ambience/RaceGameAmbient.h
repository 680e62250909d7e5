#pragma once
// Track ambience: the race's modifiers (Day, Night, NightRain ...) switch on authored groups of scene
// objects; the first one also picks the main ambient object, whose element holds the lighting presets and
// may turn the cars' lights on and fade the on-screen controls.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "session/ambience/EnvironmentLighting.h"

#include <string>
#include <vector>

namespace gf {

class CanvasGroup;

/// The lighting presets of a main ambient object, next to its EnvironmentLighting.
class RaceGameAmbientElement final : public Behaviour {
public:
    using Light = RaceGameAmbientLight;
    static constexpr const char* BRIGHTNESS_TAG = "Brightness";
    static constexpr const char* DARKNESS_TAG = "Darkness";

    /// An authoring aid: applies the Brightess preset every frame in development runs.
    bool test = false;
    std::vector<AmbientLightingData> lights;
    FIELDS(test, lights)

    /// Applies (start) or blends to the preset of that kind.
    void UpdateAmbient(Light lightType, bool start) { UpdateLight(lightType, start); }
    void UpdateAmbient(const AmbientLightingData& data, float transitionTime, bool start) {
        UpdateLight(data, start, transitionTime);
    }
    void UpdateLight(Light lightType, bool start);
    void UpdateLight(const AmbientLightingData& data, bool start, float transitionTime);
    /// The screen effect of a kind: Darkness and Brightess play their tweens, Darkness2 none.
    void PlayEffect(Light lightType);

protected:
    void Update() override;
};

struct RaceGameAmbientModifier {
    std::string name;
    bool isLightsOn = false;
    float interfaceControlsAlpha = 1;
    Ref<Node> terrainElements;
    FIELDS(name, isLightsOn, interfaceControlsAlpha, terrainElements)
};

class RaceGameAmbient final : public Behaviour {
public:
    static inline Ref<RaceGameAmbient> Instance;

    std::vector<RaceGameAmbientModifier> ambientModifiers;
    Ref<CanvasGroup> canvasGroup;
    FIELDS(ambientModifiers, canvasGroup)

    /// The race's modifier names, as applied at start.
    std::vector<std::string> modifiers;
    /// The first modifier's group, whose element lights the scene; null until chosen.
    Ref<Node> MainAmbient;

    /// Applies modifiers: the first one's entry sets the controls' alpha, the lights and the main ambient;
    /// every named entry's group is switched on.
    void ApplyModifiers(std::vector<std::string> names);
    /// Waits, step by step, for the main ambient's element, then applies its preset of this kind at once.
    Task<> WaitToUpdateAmbient(RaceGameAmbientLight lightType);
    void SetLight(RaceGameAmbientLight lightType);
    /// Blends to a given preset, switching off the modifiers' extra lights first.
    void SetLight(const AmbientLightingData& data, float transitionTime);
    /// Set when a modifier asks for the cars' lights.
    bool LightsOn() const { return lightsOn; }

protected:
    void Awake() override;
    void Start() override;

private:
    RaceGameAmbientElement* MainElement() const;
    bool lightsOn = false;
};

} // namespace gf

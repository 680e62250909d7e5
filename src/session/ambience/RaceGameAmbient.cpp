/*
 * Chooses the ambience of a race from its modifiers and passes lighting changes on to the element
 * that carries it. ApplyModifiers matches names against the configured entries; the first modifier
 * decides the main ambient, and MainElement finds the element there. Lighting requests go through
 * that element to the EnvironmentLighting on its node, either at once or as a blend.
 */
#include "session/ambience/RaceGameAmbient.h"

#include "core/ambience/LightFlicker.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/app/Application.h"
#include "engine/content/Registry.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"

namespace gf {

GF_BEHAVIOUR(RaceGameAmbientElement);
GF_BEHAVIOUR(RaceGameAmbient);

// The first entry of the type wins; without one nothing changes. The transition time of 0 makes a
// blend reuse the last duration.
void RaceGameAmbientElement::UpdateLight(Light lightType, bool start) {
    for (auto& data : lights)
        if (data.type == lightType) {
            UpdateLight(data, start, 0);
            return;
        }
}

void RaceGameAmbientElement::UpdateLight(const AmbientLightingData& data, bool start, float transitionTime) {
    auto* lighting = node().Get<EnvironmentLighting>();
    if (!lighting) return;
    // A start applies the preset directly and plays no screen effect, even when effectOn is set.
    if (start) {
        lighting->SetValues(data);
        return;
    }
    lighting->UpdateValues(data, transitionTime);
    if (data.effectOn) PlayEffect(data.type);
}

void RaceGameAmbientElement::PlayEffect(Light lightType) {
    if (lightType == Light::Darkness) AnimatorUtilities::AnimateElement(DARKNESS_TAG, true);
    if (lightType == Light::Brightess) AnimatorUtilities::AnimateElement(BRIGHTNESS_TAG, true);
}

// With test set in a dev configuration, the preset is applied again on every update, so edits to
// it show while running.
void RaceGameAmbientElement::Update() {
    auto* app = Application::Current();
    if (!test || !app || !app->Config().dev) return;
    UpdateLight(Light::Brightess, true);
}

void RaceGameAmbient::Awake() {
    Instance = this;
}

void RaceGameAmbient::Start() {
    if (const RaceData* info = RaceGameLocal::CurrentRaceInfo()) ApplyModifiers(info->modifiers);
}

// The first modifier alone sets the interface alpha, the lights and the main ambient; the second
// pass switches on the terrain elements of every modifier. For names A and B, both terrains are
// shown but lighting goes to A. Where entries share a name, the first one counts.
void RaceGameAmbient::ApplyModifiers(std::vector<std::string> names) {
    modifiers = std::move(names);
    if (modifiers.empty()) return;
    for (auto& entry : ambientModifiers)
        if (entry.name == modifiers.front()) {
            if (canvasGroup) canvasGroup->alpha = entry.interfaceControlsAlpha;
            if (entry.isLightsOn) {
                // Kept even when there is no race object yet to receive SetLightsOn.
                lightsOn = true;
                if (auto* race = RaceGame::race.Get()) race->SetLightsOn();
            }
            MainAmbient = entry.terrainElements;
            break;
        }
    for (auto& name : modifiers)
        for (auto& entry : ambientModifiers)
            if (entry.name == name) {
                if (entry.terrainElements) entry.terrainElements->SetActive(true);
                break;
            }
}

// Null until ApplyModifiers has matched the first modifier to an entry with terrain elements that
// carry the component.
RaceGameAmbientElement* RaceGameAmbient::MainElement() const {
    return MainAmbient ? MainAmbient->Get<RaceGameAmbientElement>() : nullptr;
}

// Lets a light be requested before the modifiers are applied; the request is held until the main
// element exists.
Task<> RaceGameAmbient::WaitToUpdateAmbient(RaceGameAmbientLight lightType) {
    // Without modifiers there is never a main ambient: the task waits until the scene ends.
    while (!MainElement()) co_await NextStep{};
    MainElement()->UpdateAmbient(lightType, true);
}

void RaceGameAmbient::SetLight(RaceGameAmbientLight lightType) {
    StartTask(WaitToUpdateAmbient(lightType));
}

// Unlike the overload by type, this one does not wait: without a main element the request is
// dropped.
void RaceGameAmbient::SetLight(const AmbientLightingData& data, float transitionTime) {
    auto* element = MainElement();
    if (!element) return;
    for (auto& name : modifiers)
        for (auto& entry : ambientModifiers)
            if (entry.name == name) {
                if (entry.terrainElements)
                    for (auto* flicker : entry.terrainElements->GetAllInChildren<LightFlicker>())
                        if (flicker->IsActiveAndEnabled()) {
                            // One flicker per modifier is switched off in each call, the first
                            // still active. With three active ones on separate nodes, three calls
                            // are needed to silence them all.
                            flicker->node().SetActive(false);
                            break;
                        }
                break;
            }
    // Passing false for start makes this a blend, which also plays the screen effect if the preset
    // asks for it.
    element->UpdateLight(data, false, transitionTime);
}

} // namespace gf

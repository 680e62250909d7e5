/*
 * Applies authored settings once as objects come up. Visibility is set in Awake, while renderer
 * properties are written in Start; none of it is repeated later, so a quality change afterwards
 * does not reach objects already awake.
 */
#include "core/ambience/SceneSwitches.h"

#include "engine/base/Errors.h"
#include "engine/content/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace gf {

GF_BEHAVIOUR(TurnOnOff);
GF_BEHAVIOUR(QualityEnable);
GF_BEHAVIOUR(SortingLayerMesh);
GF_BEHAVIOUR(ChangeMaterial);

void TurnOnOff::Awake() {
    for (auto& n : turnOn) n->SetActive(true);
    // Hiding runs second, so a node in both lists ends up hidden.
    for (auto& n : turnOff) n->SetActive(false);
}

void QualityEnable::Awake() {
    int level = RenderSystem::Quality();
    // Sets both outcomes: level 1 shows Medium and hides High, level 0 hides both.
    if (Medium) Medium->SetActive(level > 0);
    if (High) High->SetActive(level > 1);
}

void ChangeMaterial::Start() {
    for (auto& renderer : meshRenderers) {
        renderer->blend = newMaterial.blend;
        renderer->lit = newMaterial.lit;
        renderer->fogged = newMaterial.fogged;
    }
}

void SortingLayerMesh::Start() {
    auto* renderer = node().Get<Renderer>();
    if (!renderer) throw NullReferenceError("a SortingLayerMesh needs a renderer on its node");
    renderer->sortingLayer = SortingLayer::Named(layerName);
    renderer->sortingOrder = sortingOrderNumber;
}

} // namespace gf

/*
 * Creates the layer table in Awake, then hands the remaining settings to the engine systems in
 * Start.
 */
#include "flow/startup/GameManager.h"

#include "engine/anim/TweenSystem.h"
#include "engine/app/Application.h"
#include "engine/content/Registry.h"
#include "engine/render/RenderSystem.h"
#include "race/util/LayerUtilities.h"

namespace gf {

GF_BEHAVIOUR(GameManager);

void GameManager::Awake() {
    LayerUtilities::Create();
}

// A missing system skips only its own setting; the others still apply.
void GameManager::Start() {
    if (auto* tweens = TweenSystem::Current()) tweens->Reserve(kTweens);
    if (auto* render = RenderSystem::Current()) render->SetVSync(false);
    if (auto* app = Application::Current()) app->SetTargetFrameRate(kFramesPerSecond);
}

} // namespace gf

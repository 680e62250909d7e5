/*
 * Polls the bound skill status every frame and redraws the button only when the charge differs
 * from the one last shown. Setup must supply the status first; until then the update draws
 * nothing. The last shown charge doubles as memory: compared with the current status, it tells a
 * skill that has just been used from one still filling.
 */
#include "session/hud/controls/GameInterfaceControllerSkill.h"

#include "core/audio/AudioUtilities.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarHack.h"
#include "race/car/RaceCarStatistics.h"
#include "session/flow/RaceGame.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceControllerSkill);

void GameInterfaceControllerSkill::Awake() {
    data = this;
}

void GameInterfaceControllerSkill::Setup(RaceCarStatusSkill& status) {
    skillStatus = &status;
    UpdateColor(cooldownColor);
}

void GameInterfaceControllerSkill::Update() {
    if (!raceCarScript)
        if (auto* main = RaceGame::mainRaceCar.Get()) raceCarScript = main->Get<RaceCar>();
    if (skillStatus) SetSkillLabel();
}

void GameInterfaceControllerSkill::SetSkillLabel() {
    if (!skillStatus) return;
    const RaceCarStatusSkill& status = *skillStatus;
    if (auto* car = raceCarScript.Get(); car && car->hackScript && car->HackIsHacked()) {
        // Shown empty while hacked; when the hack ends, a ready skill lights up again.
        if (auto* fill = imageFill.Get()) fill->SetFillAmount(0);
        // Zero differs from any charge the car holds when the hack ends, so the next update
        // redraws the ring; a charge of 0 needs no redraw.
        skillCurrent = 0;
        return;
    }
    // While the skill is not ready, going from 0.4 to 0.5 only moves the ring, whereas 1 to 0 also
    // plays the used effect and brings back the cooldown colours.
    if (status.current == skillCurrent) return;
    if (status.actived) {
        if (auto* ready = effectReady.Get()) ready->Play();
        AudioUtilities::PlayAudio(&node());
        UpdateColor(readyColors);
    } else if (skillCurrent == 1) {
        // Full a moment ago and not ready now: the skill has just been used.
        if (auto* used = effectActive.Get()) used->Play();
        UpdateColor(cooldownColor);
    }
    if (auto* fill = imageFill.Get()) fill->SetFillAmount(status.current);
    skillCurrent = status.current;
}

void GameInterfaceControllerSkill::SetColor() {
    if (!skillStatus) return;
    UpdateColor(skillStatus->actived ? readyColors : cooldownColor);
}

void GameInterfaceControllerSkill::UpdateColor(const GameInterfaceControllerSkillColors& colors) {
    if (auto* button = buttonImage.Get()) button->color = colors.button;
    if (auto* icon = iconImage.Get()) icon->color = colors.icon;
}

} // namespace gf

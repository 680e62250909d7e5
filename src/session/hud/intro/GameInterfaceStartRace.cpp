/*
 * Starts the countdown once both permission flags are set, and removes it at its end or early.
 * StartRace prepares camera and controls, waits, and sets one flag; StartCounter sets the other.
 * Update polls the two and launches the counter and the flag girl's task a single time.
 * StartCounterAnimation destroys the node after the animation unless RemoveCounter has already
 * done so.
 */
#include "session/hud/intro/GameInterfaceStartRace.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/modes/PhotonGameModeRaceCompetitiveOnline.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"
#include "session/hud/GameInterface.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceStartRace);

void GameInterfaceStartRace::Awake() {
    data = this;
}

void GameInterfaceStartRace::OnDestroy() {
    if (data == this) data = nullptr;
}

Task<> GameInterfaceStartRace::StartRace() {
    Ref<GameInterfaceStartRace> self = this;
    if (RaceGame::race) flagGirlAnimator = RaceGame::race->flagGirlAnimator;
    if (RaceGameCamera::data) RaceGameCamera::data->SetModeFollowing();
    if (GameInterface::data) GameInterface::data->ActivateObjectives();
    // On an inactive node the permission is not given, though camera and objectives are already
    // set.
    if (!node().ActiveInHierarchy()) co_return;
    // Started on the interface, so StopAllTasks in RemoveCounter does not cut it off.
    if (GameInterface::data) GameInterface::data->StartTask(GameInterface::data->ShowControllers());
    co_await Seconds(delayCounter);
    if (!self || !RaceGame::race) co_return;
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->ShowMainCarIndicator(false, nullptr);
    canStartCounterDelay = true;
    // In an online race the master paces the countdown for the whole room.
    if (auto* room = PhotonMatchmakingRoom::Instance.Get(); room && room->IsMaster() && RaceGame::race->IsMultiplayer())
        PhotonGameModeRaceCompetitiveOnline::SendStartCount();
}

// Only raises a flag, so a call that comes before the interface is ready is kept until Update
// finds both.
void GameInterfaceStartRace::StartCounter() {
    canStartCounterServer = true;
}

void GameInterfaceStartRace::Update() {
    if (start || !canStartCounterDelay || !canStartCounterServer) return;
    StartTask(StartCounterAnimation());
    if (flagGirlAnimator) StartTask(StartFlagGirlAnimation(nullptr));
    start = true;
}

Task<> GameInterfaceStartRace::StartCounterAnimation() {
    Ref<GameInterfaceStartRace> self = this;
    // The announcer speaks the count when there is one, so that nothing talks over it.
    if (GameInterfaceActionText::data)
        GameInterfaceActionText::data->Counter(clip);
    else if (clip)
        AudioUtilities::PlayAudio(&node(), clip);
    if (animator) {
        animator->SetBool(ACTIVE, true);
        co_await AnimatorUtilities::WaitForAnimation(animator, ANIMATION_COUNTER, 1);
    }
    // Removed early, the countdown is gone already: nothing may follow its end.
    if (!self || removed) co_return;
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->ShowIndicators(true);
    Destroy(node());
}

Task<> GameInterfaceStartRace::StartFlagGirlAnimation(Ref<Animator> starter) {
    Ref<Animator> target = starter ? starter : flagGirlAnimator;
    co_await Seconds(flagGirlDelay);
    if (target) target->SetTrigger("Start");
}

void GameInterfaceStartRace::RemoveCounter() {
    if (removed) return;
    float progress = animator ? animator->GetCurrentState(0).normalizedTime : 0;
    // The time of another state says nothing about the count, so the countdown is taken as not
    // begun and goes.
    if (animator && animator->GetCurrentState(0).name != ANIMATION_COUNTER) progress = 0;
    // At 0.5 the countdown is removed; at 0.6 it stays and StartCounterAnimation destroys it at
    // the end.
    if (progress >= REMOVE_BEFORE) return;
    removed = true;
    StopAllTasks();
    Destroy(node());
}

} // namespace gf

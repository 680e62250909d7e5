/*
 * Picks the track variant for a race, switches it on and hands its spots, clips and lighting to
 * the session's singletons. The choice goes from the race's wanted name to an exact node name, and
 * from there to the first usable entry. Setup is the step that changes anything; the lookups
 * before it only read.
 */
#include "race/track/RaceGameTrack.h"

#include "engine/anim/Animator.h"
#include "engine/content/Registry.h"
#include "session/ambience/RaceGameAmbient.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEnding.h"
#include "session/flow/RaceGameEndingSoundsEffects.h"
#include "session/flow/RaceGameLocal.h"

namespace gf {

GF_BEHAVIOUR(RaceGameTrack);
GF_BEHAVIOUR(RaceGameTrackManager);

void RaceGameTrackManager::Awake() {
    // With several managers, the last one to wake is the one found here.
    Instance = this;
}

std::string RaceGameTrackManager::WantedTrack() {
    // A scene that runs by itself names its own track, a game mode its race's; without either the first one.
    const RaceData* info = RaceGameLocal::CurrentRaceInfo();
    return info ? info->track : std::string();
}

RaceGameTrack* RaceGameTrackManager::GetTrack(const std::string& name) const {
    for (auto& track : tracks)
        if (track && track->node().name == name) return track.Get();
    return nullptr;
}

// An unknown name is no error: it falls back to the first entry that is not empty.
RaceGameTrack* RaceGameTrackManager::Choose(const std::string& name) const {
    if (auto* named = GetTrack(name)) return named;
    for (auto& track : tracks)
        if (track) return track.Get();
    return nullptr;
}

RaceGameTrack* RaceGameTrackManager::Setup(int totalCars) {
    RaceGameTrack* track = Choose(WantedTrack());
    // Stored before the null check, so a failed choice also clears the previous track.
    current = track;
    if (!track) return nullptr;
    // Only switches on; the other variants are not touched and have to be authored inactive.
    track->node().SetActive(true);
    if (auto* camera = RaceGameCamera::data.Get())
        camera->Setup(track->waitingStart, track->waitingEnd, track->cinematicTarget, totalCars);
    if (auto* race = RaceGame::race.Get())
        race->SetSpots("track-" + track->trackName, track->presentationClip, track->flagGirlAnimator, track->spotStart,
                       track->spotEnd);
    // The spot is dereferenced here, so it must exist; the calls above pass theirs on as they are,
    // set or not.
    if (auto* ending = RaceGameEnding::data.Get(); ending && track->spotEnd) ending->SetEndSpot(*track->spotEnd);
    if (auto* sounds = RaceGameEndingSoundsEffects::data.Get()) sounds->Setup(track->objectFinishAnimationScripts);
    if (auto* ambient = RaceGameAmbient::Instance.Get()) ambient->SetLight(track->lightType);
    return track;
}

} // namespace gf

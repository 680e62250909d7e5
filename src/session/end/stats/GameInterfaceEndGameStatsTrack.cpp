/*
 * Shows the race counters one after another in a panel. Setup collects the counters that exist and
 * starts Open, which waits for the panel's tween and calls Play; Update then advances through
 * tracks until PlayValueRows reports the end. HideStats plays the panel back and keeps Update idle
 * until the next Open.
 */
#include "session/end/stats/GameInterfaceEndGameStatsTrack.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/InputUtilities.h"
#include "session/end/stats/GameInterfaceEndGameStatsValue.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsTrack);

// Meant to be called once a frame with the caller's own index, which moves on by at most one row
// per call. The end is reported on the call after the last row finishes, and at once for an empty
// list.
bool PlayValueRows(std::vector<Ref<GameInterfaceEndGameStatsValue>>& rows, int& index, const char* rowTween) {
    if (index >= int(rows.size())) return true;
    auto* row = rows[std::size_t(index)].Get();
    // A row lost with its object is skipped rather than holding the panel for ever.
    if (!row) {
        ++index;
        return false;
    }
    Ref<Node> object = &row->node();
    if (InputUtilities::DetectClick()) row->Finished();
    // This check lets the row's tween and its count start only once, on the first frame the row is
    // current.
    if (!AnimatorUtilities::IsInitializedAnimateElementByObject(object)) {
        AnimatorUtilities::AnimateElementByObject(object, rowTween, true);
        row->StartAnimation();
    }
    if (row->IsFinished()) ++index;
    return false;
}

void GameInterfaceEndGameStatsTrack::Setup(const RaceGameStatisticsCar& row) {
    const auto& s = row.statistics;
    tracks.clear();
    index = 0;
    std::pair<Ref<GameInterfaceEndGameStatsValue>*, int> rows[] = {
        {&flipsObj, s.flips}, {&damageObj, s.damage}, {&killsObj, s.kills}, {&deathsObj, s.deaths}};
    for (auto& [obj, value] : rows) {
        if (!*obj) continue;
        (*obj)->Initialize("", value, timeValueAnimation);
        tracks.push_back(*obj);
    }
    StartTask(Open());
}

Task<> GameInterfaceEndGameStatsTrack::Open() {
    isRewind = false;
    AnimatorUtilities::AnimateElement(GAME_END_STATS_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_END_STATS_TAG);
    Play();
}

// Setting isRewind keeps Update from completing the very tween that is being played back.
void GameInterfaceEndGameStatsTrack::HideStats() {
    isRewind = true;
    AnimatorUtilities::AnimateElement(GAME_END_STATS_TAG, false);
}

void GameInterfaceEndGameStatsTrack::Update() {
    if (isRewind) return;
    if (IsPlaying()) {
        if (PlayValueRows(tracks, index, GAME_END_STATS_TRACK_TAG)) Complete();
    } else if (!AnimatorUtilities::DOTweenAnimationIsOff(GAME_END_STATS_TAG)) {
        // The counters come in with their own rows; the panel itself is simply there.
        AnimatorUtilities::CompleteAnimateElementByTag(GAME_END_STATS_TAG);
    }
}

} // namespace gf

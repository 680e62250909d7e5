/*
 * Builds the rows for the chips paid and counts them up in turn. Setup creates the rows, adds up
 * totalChips and starts Open, which lets the panel's entrance finish before it calls Play. Update
 * does nothing until then; afterwards it steps through rewards with PlayValueRows or, when
 * exhausted, plays the notice instead.
 */
#include "session/end/stats/GameInterfaceEndGameStatsRewards.h"
#include "menus/ranking/MenuRankingPlayerItem.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "session/end/stats/GameInterfaceEndGameStatsTrack.h"
#include "session/end/stats/GameInterfaceEndGameStatsValue.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsRewards);

GameInterfaceEndGameStatsValue* GameInterfaceEndGameStatsRewards::CreateRow(const std::string& titleKey, int value) {
    if (!container || prefab.empty()) return nullptr;
    // Rows after the place row stand one slot to its right.
    bool follows = !rewards.empty();
    Node& object = Content::Get().Instantiate(prefab, *container);
    // The first row stands at 122 and a later one at 322; follows is read before the new row joins
    // rewards.
    float x = 122 + 200 * float(follows);
    if (auto* rect = object.Get<RectTransform>())
        rect->at = {x, 0};
    else
        object.localPosition = {x, 0, 0};
    auto* row = object.Get<GameInterfaceEndGameStatsValue>();
    if (!row) return nullptr;
    row->Initialize(titleKey, value, timeValueAnimation);
    rewards.push_back(row);
    return row;
}

// Place chips of 20 and mission chips of 15 make a total of 35; when exhausted, only the 15 count
// and no total row is added. Call it once per object, since totalChips and rewards are added to,
// not reset.
void GameInterfaceEndGameStatsRewards::Setup(const RaceResultResponseUserChipsData& chips, int place) {
    exhausted = chips.exhausted;
    if (!exhausted) {
        totalChips += chips.position;
        if (auto* row = CreateRow("place-complete", chips.position))
            if (auto* title = row->LocalizeStringEvent()) MenuRankingPlayerItem::UpdatePosition(*title, place, 2);
    }
    if (chips.missions > 0) {
        totalChips += chips.missions;
        CreateRow("missions", chips.missions);
    }
    if (!exhausted && totalObj) {
        totalObj->Initialize("total", totalChips, timeValueAnimation);
        // Goes in last, so the total counts up after its parts.
        rewards.push_back(totalObj);
    }
    StartTask(Open());
}

Task<> GameInterfaceEndGameStatsRewards::Open() {
    AnimatorUtilities::AnimateElement(GAME_END_REWARDS_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_END_REWARDS_TAG);
    Play();
}

void GameInterfaceEndGameStatsRewards::Update() {
    if (!IsPlaying()) return;
    if (exhausted) {
        // Each frame acts on the notice's tween state: off starts it, complete ends the panel, and
        // in between the panel waits.
        if (AnimatorUtilities::DOTweenAnimationIsComplete(GAME_END_REWARDS_EXHAUSTED_TAG))
            Complete();
        else if (AnimatorUtilities::DOTweenAnimationIsOff(GAME_END_REWARDS_EXHAUSTED_TAG))
            AnimatorUtilities::AnimateElement(GAME_END_REWARDS_EXHAUSTED_TAG, true);
        return;
    }
    if (PlayValueRows(rewards, index, GAME_END_REWARDS_CHIP_TAG)) Complete();
}

} // namespace gf

/*
 * Maps a score to a league division and its score range, then shows both as badges and a filling
 * bar. SetData stores the result in playerData and starts the coin counter. Update reads the
 * counter's current value back each frame and turns it into the fill, so the bar follows the count
 * and not the final score. When the bar fills up, Update takes the division from the profile
 * again, which is how a score set through UpdateScore reaches the badges.
 */
#include "menus/league/MenuPlayerLeague.h"

#include "core/data/DataController.h"
#include "core/ui/Badges.h"
#include "menus/wallet/MenuMoney.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuPlayerLeague);

MenuPlayerLeagueData MenuPlayerLeague::UserLeagueDivisionData(const UserDataSeasonLeagueDivisions& divisions,
                                                              int score) {
    MenuPlayerLeagueData data;
    const auto& scores = divisions.scores;
    data.division = divisions.DivisionOf(score);
    data.score = score;
    int count = int(scores.size());
    data.isMax = data.division == count;
    // The top division has no next threshold, so it steps back one. With thresholds 100, 200 and
    // 300, division 1 gives 100 to 200, while division 3 is the maximum, uses d = 2 and gives 200
    // to 300.
    int d = data.isMax ? data.division - 1 : data.division;
    // Below the first threshold, or a single threshold passed, leaves no range to draw.
    if (d >= 1 && d < count) {
        data.intervalMin = scores[d - 1];
        data.intervalMax = scores[d];
    }
    return data;
}

MenuPlayerLeagueData
MenuPlayerLeague::UserLeagueDivisionData(const std::shared_ptr<UserDataSeasonLeagueDivisions>& divisions, int score) {
    if (divisions) return UserLeagueDivisionData(*divisions, score);
    MenuPlayerLeagueData data;
    data.division = 0;
    data.score = score;
    return data;
}

void MenuPlayerLeague::Awake() {
    data = this;
}

void MenuPlayerLeague::OnDestroy() {
    // A newer instance may already have taken the slot, so it is cleared only while it still
    // points here.
    if (data.Get() == this) data = nullptr;
}

void MenuPlayerLeague::SetData(const UserDataSeasonLeague* league) {
    auto* counter = coinsScript.Get();
    if (league) {
        playerData = UserLeagueDivisionData(league->divisions, league->score);
        if (auto* next = nextLeagueBadgeScript.Get()) next->SetBadge(playerData.division + 1);
        if (counter) {
            counter->SetTextValue("[value]");
            counter->UpdateText();
        }
    }
    if (auto* badge = leagueBadgeScript.Get()) badge->SetBadge(playerData.division);
    if (counter) counter->UpdateCoin(playerData.score, nullptr);
}

void MenuPlayerLeague::UpdateScore(Node* origin) {
    auto* store = DataController::data.Get();
    int score = store && store->user ? store->user->season.league.score : 0;
    if (auto* counter = coinsScript.Get()) counter->UpdateCoin(score, origin);
}

bool MenuPlayerLeague::IsFinished() const {
    auto* counter = coinsScript.Get();
    return !counter || counter->IsFinished();
}

// For a range of 100 to 200, a value of 150 gives 0.5. The equal-ends test keeps the division
// below from dividing by zero.
float MenuPlayerLeague::FillFor(int value) const {
    if (playerData.isMax) return 1;
    if (playerData.intervalMin == playerData.intervalMax) return 0;
    float fill = float(value - playerData.intervalMin) / float(playerData.intervalMax - playerData.intervalMin);
    return std::clamp(fill, 0.0f, 1.0f);
}

void MenuPlayerLeague::Update() {
    auto* counter = coinsScript.Get();
    if (!counter) return;
    float fill = FillFor(counter->GetCurrentValue());
    // currentFillAmount starts at -1, outside the 0 to 1 that FillFor returns, so the first frame
    // with a counter gets past this test.
    if (fill == currentFillAmount) return;
    if (auto* image = scoreFill.Get()) image->SetFillAmount(fill);
    currentFillAmount = fill;
    // A full bar moves the badges on; the counter keeps counting into the next division's range.
    if (fill >= 1 && !playerData.isMax)
        if (auto* store = DataController::data.Get(); store && store->user) {
            auto next = UserLeagueDivisionData(store->user->season.league.divisions, store->user->season.league.score);
            if (next.division != playerData.division) SetData(&store->user->season.league);
        }
}

} // namespace gf

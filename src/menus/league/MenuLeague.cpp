/*
 * Builds the league screen in one pass when the scene starts. Setup takes thresholds and score
 * from the profile and rewards from the settings, and has MenuPlayerLeague work out the player's
 * division. It then creates one item per division; each fills its own labels and passes its
 * rewards on to MenuLeagueRewards. The measured width of the first item sets the spacing and the
 * length of the score line.
 */
#include "menus/league/MenuLeague.h"

#include "core/data/DataController.h"
#include "core/ui/Badges.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuTimer.h"
#include "menus/league/MenuPlayerLeague.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuLeague);
GF_BEHAVIOUR(MenuLeagueItem);
GF_BEHAVIOUR(MenuLeagueRewards);

void MenuLeagueRewards::SetData(const std::vector<SettingsSeasonLeagueDivisionReward>& rewards, bool currentDivision) {
    int boxId = -1;
    // The chest is optional. Without one the id stays -1, which hides every box whose authored id
    // is not negative.
    if (rewards.size() >= 2 && rewards[1].details.chest) boxId = rewards[1].details.chest->id;
    for (auto& box : boxes) {
        bool shown = box.id == boxId;
        if (auto* obj = box.obj.Get()) obj->SetActive(shown);
        // The amount is written only for the matching box, so with no match the text stays as
        // authored.
        if (!shown) continue;
        if (auto* text = boxValueText.Get()) {
            text->SetText("x<size=140%>" + std::to_string(rewards[1].value));
            text->color = box.textColor;
        }
    }
    if (!rewards.empty()) {
        for (auto& money : moneyTypes) {
            // The first authored currency of the reward's type supplies picture and colour; an
            // unlisted type changes nothing.
            if (money.type != rewards[0].type) continue;
            if (auto* image = moneyImage.Get()) image->sprite = money.sprite;
            if (auto* text = moneyValueText.Get()) {
                text->SetText(std::to_string(rewards[0].value));
                text->color = money.textColor;
            }
            break;
        }
    }
    if (auto* marker = currentDivisionObj.Get()) marker->SetActive(currentDivision);
}

// The score here is the division's threshold, not the player's own.
void MenuLeagueItem::SetData(const SettingsSeasonLeagueDivision& division, int score, bool currentDivision) {
    if (auto* text = scoreText.Get()) text->SetText(std::to_string(score));
    if (auto* top = topLocalizeStringEvent.Get()) {
        // Division 3 gives 110 - 30 = 80.
        top->SetVariable("value", TopPercent(division.division));
        top->Refresh();
    }
    if (auto* badge = leagueBadgeScript.Get()) badge->SetBadge(division.division);
    if (auto* number = divisionText.Get()) number->SetText(std::to_string(division.division));
    if (auto* rewards = rewardsScript.Get()) rewards->SetData(division.rewards, currentDivision);
}

void MenuLeague::Awake() {
    data = this;
}

void MenuLeague::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuLeague::Start() {
    Setup();
}

int MenuLeague::UnlockTrophies() {
    auto* store = DataController::data.Get();
    // Static, so the hub's badge can ask for the threshold without this screen; a gap anywhere in
    // the settings gives the default.
    if (!store || !store->settings || !store->settings->season.league.unlock) return DEFAULT_UNLOCK_TROPHIES;
    return store->settings->season.league.unlock->trophies;
}

void MenuLeague::SetupTimer(int, const std::string& finishedAt) {
    auto* label = timerLocalizeStringEvent.Get();
    // The timer is looked up on the label's own node, so without a MenuTimer there nothing counts
    // down.
    auto* timer = label ? label->node().Get<MenuTimer>() : nullptr;
    if (!timer) return;
    timer->StartTimer(finishedAt, {.expiresAction = nullptr, .expiresWating = 5000, .showText = false});
}

float MenuLeague::ScoreLineWidth(bool active, int division, int score, int intervalMin, int intervalMax, bool isMax,
                                 float itemWidth) {
    if (!active) return LINE_START_INACTIVE;
    float step = itemWidth + ITEM_SPACE;
    // With items 480 wide a step is 600. Division 3 starts at 2 * 600 + 4885 = 6085, and a score
    // of 150 in a range of 100 to 200 adds half a step, giving 6385.
    float width = step * float(division - 1) + LINE_START_ACTIVE;
    if (!isMax) {
        // Below the first threshold there is no range to grow along.
        if (intervalMax != intervalMin) width += step * float(score - intervalMin) / float(intervalMax - intervalMin);
    } else if (score > intervalMax) {
        // The top division has no next item to grow towards, so a score past its range gets a
        // fixed half item.
        width += itemWidth * 0.5f;
    }
    return width;
}

float MenuLeague::ScrollPosition(int division) {
    // Division 4 gives 3 / 9, about 0.33. The clamp turns division 0, which would give -1 / 9,
    // into 0.
    return std::clamp(float(division - 1) / float(TOTAL_DIVISIONS - 1), 0.0f, 1.0f);
}

void MenuLeague::Setup() {
    auto* store = DataController::data.Get();
    // A call made before settings and profile are loaded leaves built false, so a later call can
    // still build the screen.
    if (built || !store || !store->settings || !store->user) return;
    built = true;
    const auto& season = store->settings->season;
    // Started before the check for divisions, so the countdown runs even when the league has none.
    SetupTimer(season.season, season.finishedAt);
    const auto& divisions = season.league.divisions;
    if (divisions.empty()) return;
    const auto& league = store->user->season.league;
    // A positive score from the race takes precedence over the profile's, and is used for the
    // division, the line and the total alike.
    int score = store->GetRaceLeagueScore() > 0 ? store->GetRaceLeagueScore() : league.score;
    MenuPlayerLeagueData d = MenuPlayerLeague::UserLeagueDivisionData(league.divisions, score);
    static const std::vector<int> none;
    // A missing threshold list counts as empty: no items are made, but the line, total and scroll
    // are still set.
    const auto& thresholds = league.divisions ? league.divisions->scores : none;
    // The shortest list decides, so the loop can index both: 10, 8 divisions and 9 thresholds give
    // 8 items.
    int count = std::min({TOTAL_DIVISIONS, int(divisions.size()), int(thresholds.size())});

    float itemWidth = 0;
    auto* container = rewardsContainer.Get();
    if (container && !rewardPrefab.empty() && Content::Get().HasTemplate(rewardPrefab)) {
        for (int i = 0; i < count; ++i) {
            Node& item = Content::Get().Instantiate(rewardPrefab, container->node());
            item.localRotation = 0;
            // Named by division, so each can be told apart.
            item.name = "Division" + std::to_string(i + 1);
            auto* script = item.Get<MenuLeagueItem>();
            auto* rect = item.Get<RectTransform>();
            // Taken from the first item before any is placed, with its scale included. At 480 the
            // items land at 0, 600 and 1200.
            if (i == 0 && rect) itemWidth = rect->size.x * item.localScale.x;
            if (rect) rect->at = Vec2((itemWidth + ITEM_SPACE) * float(i), 0);
            // Placed already, so an item without the script leaves no gap in the row; it just
            // stays unfilled.
            if (!script) continue;
            rewardScripts.push_back(script);
            // No division is marked as the player's until the league has been entered.
            script->SetData(divisions[size_t(i)], thresholds[size_t(i)], league.active && d.division == i + 1);
        }
    }
    if (auto* line = scoreLine.Get())
        line->size.x =
            ScoreLineWidth(league.active, d.division, score, d.intervalMin, d.intervalMax, d.isMax, itemWidth);
    if (auto* total = scoreTotalText.Get()) total->SetText(std::to_string(score));
    if (auto* scroll = scrollRect.Get()) scroll->SetHorizontalPosition(ScrollPosition(d.division));
}

} // namespace gf

/*
 * Shows two gear pass readings on the competitive hub: the bucket that limits chip gains, with its
 * refill timer, and the level bar. The bucket view redraws itself from the profile whenever its
 * timer expires. The level bar is given its numbers by SetData, then follows the coin counter
 * through a progress callback that can roll it over several levels. SetData has to come before the
 * two after-race and after-claim updates, as it installs that callback and sets the thresholds
 * they build on.
 */
#include "menus/multiplayer/MenuMultiplayerGearPass.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicRaceBattlePass.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "menus/common/MenuTimer.h"
#include "menus/gearpass/MenuGearPass.h"
#include "menus/wallet/MenuMoney.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace gf {

GF_BEHAVIOUR(MenuMultiplayerChips);
GF_BEHAVIOUR(MenuMultiplayerGearPass);

namespace {
// Looked up afresh on each call and not kept, so callers see the profile as it is now. Null when
// the store, the user or the pass is absent.
UserDataSeasonBattlePass* ProfilePass() {
    auto* store = DataController::data.Get();
    return store && store->user ? store->user->season.battlePass.get() : nullptr;
}
} // namespace

// --- Chips bucket ---

void MenuMultiplayerChips::Awake() {
    Instance = this;
}

void MenuMultiplayerChips::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuMultiplayerChips::Start() {
    // The limits are taken once here, whereas the chip count is read again on each PopulateChips.
    if (auto* pass = ProfilePass(); pass && pass->bucket) settings = pass->bucket->settings;
    PopulateChips();
}

void MenuMultiplayerChips::PopulateChips() {
    auto* pass = ProfilePass();
    int chips = pass && pass->bucket ? pass->bucket->chips : 0;
    // The bucket stores chips already used, and the label shows the room left: 120 used of 300
    // reads as 180 of 300.
    int free = settings.maxChips - chips;
    if (auto* text = chipsText.Get())
        text->SetText(std::to_string(free) + " <size=75%>/" + std::to_string(settings.maxChips));
    auto* plus = chipsPlusLocalizeStringEvent.Get();
    if (plus) {
        // A refill cannot give back more than was used: with an interval of 50 and 20 chips used,
        // the label offers 20.
        plus->SetVariable("value", int32_t(std::min(settings.intervalChips, chips)));
        plus->Refresh();
    }
    auto* timer = menuTimerScript.Get();
    bool empty = free == settings.maxChips;
    if (plus) plus->node().SetActive(!empty);
    auto last = pass && pass->bucket ? DateUtilities::ParseDate(pass->bucket->lastReset) : std::nullopt;
    // Without a reset date or an interval the bucket never drains, and a refill counted from nothing would
    // expire again every frame.
    bool counts = !empty && last && settings.intervalMinutes > 0;
    if (timer) timer->node().SetActive(counts);
    if (!counts || !timer) {
        // A countdown left from an earlier, fuller bucket must not go on to expire.
        if (timer) timer->Stop();
        return;
    }
    // The refill falls one interval after the last reset: a reset at 10:00 with 30 minutes gives
    // 10:30.
    DateTime refill = *last + std::chrono::minutes(settings.intervalMinutes);
    timer->StartTimer(refill, {.expiresAction =
                                   [self = Ref<MenuMultiplayerChips>(this)] {
                                       // The callback holds a Ref and not a bare pointer, because
                                       // the timer may fire after this component is gone.
                                       if (auto* chips = self.Get()) chips->ExpiresTime();
                                   },
                               .expiresWating = 0,
                               .showText = false});
}

void MenuMultiplayerChips::ExpiresTime() {
    // The store is updated before the redraw, so that PopulateChips reads the new count and reset
    // date and sets the next countdown from them.
    if (auto* store = DataController::data.Get()) store->UpdateBucket();
    PopulateChips();
}

// --- Level bar ---

void MenuMultiplayerGearPass::Awake() {
    Instance = this;
}

void MenuMultiplayerGearPass::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuMultiplayerGearPass::Start() {
    if (auto state = ProfileState())
        SetData(state->chips, state->level, state->nextLevelChips, state->previusLevelChips, state->hasRewards,
                state->levelSettings);
}

std::optional<MenuGearPassState> MenuMultiplayerGearPass::ProfileState() {
    auto* pass = ProfilePass();
    auto* store = DataController::data.Get();
    if (!pass || !store || !store->settings) return std::nullopt;
    MenuGearPassState state;
    state.levelSettings = pass->levelSettings;
    state.chips = pass->chips;
    // The level comes first because both thresholds are looked up by it. The one for level - 1 is
    // where the current level's bar starts.
    state.level = ServerLogicRaceBattlePass::CalculateLevel(state.levelSettings, state.chips);
    state.nextLevelChips = ServerLogicRaceBattlePass::CalculateNextLevelChips(state.levelSettings, state.level);
    state.previusLevelChips = ServerLogicRaceBattlePass::CalculateNextLevelChips(state.levelSettings, state.level - 1);
    const auto& rewards = store->settings->season.battlePass.rewards;
    state.hasRewards = MenuGearPass::HasRewards(int(rewards.free.size()), int(rewards.paid.size()), pass->rewards,
                                                state.level, pass->subscribed);
    return state;
}

// Has to run after each change of nextChips, as the threshold is baked into the counter's text.
// With 500 it reads "[value] / 500", and the counter puts its number in the placeholder.
void MenuMultiplayerGearPass::SetTemplate() {
    if (auto* counter = coinsScript.Get()) {
        counter->SetTextValue("[value] / " + std::to_string(nextChips));
        counter->UpdateText();
    }
}

void MenuMultiplayerGearPass::SetData(int chips, int value, int nextLevelChips, int previusLevelChips, bool rewards,
                                      UserDataSeasonBattlePassLevelSettings curve) {
    // OnProgressUpdate never lowers the fill, so a new set of values has to start from an empty
    // bar.
    if (auto* fill = chipsFill.Get()) fill->SetFillAmount(0);
    prevChips = previusLevelChips;
    nextChips = nextLevelChips;
    SetTemplate();
    target = chips;
    if (auto* counter = coinsScript.Get()) {
        counter->UpdateCoin(chips, nullptr);
        counter->UpdateOnUpdate([self = Ref<MenuMultiplayerGearPass>(this)](float p) {
            if (auto* bar = self.Get()) bar->OnProgressUpdate(p);
        });
    }
    level = value;
    // Levels count from 0 inside and from 1 on screen.
    if (auto* text = levelText.Get()) text->SetText(std::to_string(level + 1));
    auto* store = DataController::data.Get();
    // While race data is held the claim message is kept back; UdpdateAfterRace sets the flag again
    // with its own value.
    hasRewards = rewards && !(store && store->HasRaceData());
    levelSettings = curve;
}

// Moves only the target. The level and thresholds stay at their old values and catch up through
// OnProgressUpdate as the coins count.
void MenuMultiplayerGearPass::UdpdateAfterRace(int chips, bool rewards, Node* origin) {
    hasRewards = rewards;
    target = chips;
    if (auto* counter = coinsScript.Get()) counter->UpdateCoin(chips, origin);
}

void MenuMultiplayerGearPass::UdpdateAfterRescue(int chips, bool rewards) {
    hasRewards = rewards;
    target = chips;
    if (auto* counter = coinsScript.Get()) counter->UpdateCoin(chips, nullptr);
    // Emptying the bar lets the full progress applied next draw a lower fill than before. The bar
    // jumps to its end state without waiting for the counter.
    if (auto* fill = chipsFill.Get()) fill->SetFillAmount(0);
    OnProgressUpdate(1);
}

// Rolls the bar through the levels. With thresholds 100 and 200, a target of 350 and progress 0.4,
// the fill is 250 * 0.4 / 100 = 1, so the level goes up. If the next threshold is 400, the second
// pass gives 150 * 0.4 / 200 = 0.3, which is below the full bar, and the loop returns. It also
// ends when the thresholds stop rising, which rules out a division by zero.
void MenuMultiplayerGearPass::OnProgressUpdate(float progress) {
    auto* fill = chipsFill.Get();
    // The full bar stays full; each further threshold the count has passed rolls the level once more.
    for (int guard = 0; guard < 1000 && nextChips > prevChips; ++guard) {
        float f = std::min(float(target - prevChips) * progress / float(nextChips - prevChips), 1.0f);
        if (fill && f < fill->fillAmount) return;
        if (fill) fill->SetFillAmount(f);
        if (f < 1) return;
        // Reaching a level counts as having something to claim, whatever the caller passed in.
        hasRewards = true;
        ++level;
        if (auto* text = levelText.Get()) text->SetText(std::to_string(level + 1));
        // The old upper threshold becomes the new lower one before it is replaced, and the new one
        // is looked up with the level already raised.
        prevChips = nextChips;
        nextChips = ServerLogicRaceBattlePass::CalculateNextLevelChips(levelSettings, level);
        SetTemplate();
    }
}

void MenuMultiplayerGearPass::Update() {
    auto* counter = coinsScript.Get();
    // Waits for the count to end, so the claim message does not cut in on the coins.
    // showRewardMessage then holds it to one showing until OpenScene clears the flag.
    if (!counter || !counter->IsFinished() || !hasRewards || showRewardMessage) return;
    AnimatorUtilities::AnimateElement(CHIPS_BAR_TAG, true);
    AnimatorUtilities::AnimateElement(CLAIM_TAG, true);
    showRewardMessage = true;
}

void MenuMultiplayerGearPass::OpenScene() {
    AnimatorUtilities::DOTweenAnimationRewind(CLAIM_TAG);
    AnimatorUtilities::DOTweenAnimationRewind(CHIPS_BAR_TAG);
    showRewardMessage = false;
}

void MenuMultiplayerGearPass::CloseScene() {
    // The chips bar is left as it is until the next OpenScene. The flag is kept too, so a message
    // already shown does not play again while the scene is closed.
    AnimatorUtilities::DOTweenAnimationRewind(CLAIM_TAG);
}

} // namespace gf

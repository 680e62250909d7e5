/*
 * Fills the stage details panel and leads from it into a race. A stage node calls OpenBossStage or
 * OpenCommonStage, which fill their own parts and share OpenStage for selection, cost, silver and
 * power. GoToRace takes the selected stage's set-up and races it for its gas cost or, when gas is
 * short, goes through an advert and a server request to a race at cost 0. Update keeps the race
 * button and the cost display in line with the player's gas and the adShowed flag.
 */
#include "menus/story/MenuStoryStageDetails.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "flow/modes/PhotonGameModeRaceStoryRequests.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuSprites.h"
#include "menus/garage/MenuCarStats.h"
#include "menus/gas/MenuGas.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/story/MenuStoryStarsReward.h"
#include "menus/tips/MenuTips.h"
#include "menus/tutorial/TutorialMenu.h"
#include "session/players/PlayerController.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(MenuStoryStageDetails);
GF_OPERATION(MenuStoryStageDetails, GoToRace);
GF_OPERATION(MenuStoryStageDetails, DeselectStage);

namespace {

// The block to switch sits two levels above the star that is referenced. A missing star, parent or
// grandparent leaves everything as it is.
void ShowGrandparent(const Ref<Node>& obj, bool shown) {
    if (auto* n = obj.Get())
        if (auto* parent = n->Parent())
            if (auto* grand = parent->Parent()) grand->SetActive(shown);
}

} // namespace

void MenuStoryStageDetails::Awake() {
    data = this;
}

void MenuStoryStageDetails::OnDestroy() {
    // Cleared only while it still points here: if another panel has woken since, its pointer must
    // survive this one's end.
    if (data.Get() == this) data = nullptr;
}

int MenuStoryStageDetails::SilverShown(bool completed, int silverReward, float rewardRepetitionPct) {
    // A first win shows the full reward and ignores the rate. A repeat rounds up: 25 silver at a
    // rate of 0.5 is 12.5 and shows as 13.
    if (!completed) return silverReward;
    // The server's own rule, so the figure shown is the silver paid.
    return int(std::ceil(double(silverReward) * rewardRepetitionPct));
}

void MenuStoryStageDetails::OpenBossStage(MenuStoryStage& stage, bool completed, Car car, int levelRecommended,
                                          int cost, int silverReward) {
    SetShown(objectiveObj, false);
    SetShown(bossObj, true);
    if (auto* boss = bossObj.Get())
        if (auto* portrait = boss->GetInChildren<Image>(true))
            if (auto* sprites = MenuSprites::data.Get()) portrait->sprite = sprites->GetPilotImage(car);
    if (auto* name = bossNameLocalizeStringEvent.Get()) {
        LocalizationUtilities::UpdateReference(*name, LocalizationUtilities::TableName::Cars, MenuPilot::CarName(car));
        LocalizationUtilities::RefreshText(*name);
    }
    OpenStage(stage, completed, levelRecommended, cost, silverReward);
}

void MenuStoryStageDetails::OpenCommonStage(MenuStoryStage& stage, const UserDataStoryStage* userData,
                                            int levelRecommended, int cost, int silverReward,
                                            const StoryObjective& objective2, const StoryObjective& objective3) {
    SetShown(objectiveObj, true);
    SetShown(bossObj, false);
    OpenStage(stage, userData && userData->completed, levelRecommended, cost, silverReward);
    // Must come before the next three calls, which read the isUniqueObjetive flag it sets. These
    // calls also run when OpenStage returns early for a stage already selected, so the objectives
    // are refreshed either way.
    UpdateUniqueObjectiveData(objective2);
    UpdateObjectiveData(objective2DescLocalizeStringEvent.Get(), objective2);
    UpdateObjectiveData(objective3DescLocalizeStringEvent.Get(), objective3);
    UpdateObjectives(userData);
    if (auto* tips = MenuTips::Instance.Get()) {
        tips->SetStageRecommendedLevel(levelRecommended);
        tips->Show(MenuTips::Screen::STORY_STAGE);
    }
}

void MenuStoryStageDetails::OpenStage(MenuStoryStage& stage, bool completed, int levelRecommended, int cost,
                                      int silverReward) {
    // Placed ahead of the repeat check, so the tutorial also hears of a press on the stage already
    // selected.
    if (TutorialMenu::IsActive()) TutorialMenu::Instance->StoryStageStartTutorial();
    // A repeated press stops here. Closing or deselecting empties the reference, so the same stage
    // then opens in full again.
    if (selectedStageScript.Get() == &stage) return;
    gasCost = cost;
    // The old highlight goes off before the reference is overwritten; afterwards nothing here
    // would know which node to clear.
    if (auto* old = selectedStageScript.Get()) old->ShowSelectedEffect(false);
    selectedStageScript = &stage;
    stage.ShowSelectedEffect(true);
    ShowDetails(true);

    if (auto* text = gasCostText.Get()) text->SetText(std::to_string(cost));
    // Without settings the rate stays 0, so a completed stage shows 0 silver while one not yet
    // completed still shows its full reward.
    float repetition = 0;
    if (auto* store = DataController::data.Get(); store && store->settings)
        repetition = store->settings->story.rewardRepetitionPct;
    if (auto* text = silverNumberText.Get())
        text->SetText(std::to_string(SilverShown(completed, silverReward, repetition)));

    int power = 0;
    if (auto* players = PlayerController::playerController.Get(); players && players->playerData)
        power = MenuCarStats::CalculateCarAllLevels(*players->playerData->car);
    if (auto* text = recommendedLevelText.Get()) text->SetText(std::to_string(levelRecommended));
    if (auto* text = playerLevelText.Get()) text->SetText(std::to_string(power));
    // Equal power is enough: 300 against a recommended 300 rewinds the warning, 299 starts it.
    if (power < levelRecommended)
        AnimatorUtilities::AnimateElement(STORY_STAGE_DETAILS_RECOMENDED_POWER_TAG, true);
    else
        AnimatorUtilities::DOTweenAnimationRewind(STORY_STAGE_DETAILS_RECOMENDED_POWER_TAG);
}

void MenuStoryStageDetails::UpdateUniqueObjectiveData(const StoryObjective& objective) {
    // The first objective alone decides the layout. The stage's list never holds a None task, so
    // None in first place means the list was empty and there is no second objective either.
    isUniqueObjetive = objective.objective == StoryObjective::Task::None;
    ShowGrandparent(objective1Start, !isUniqueObjetive);
    ShowGrandparent(objectiveUniqueStarts, isUniqueObjetive);
}

void MenuStoryStageDetails::UpdateObjectiveData(LocalizedLabel* text, const StoryObjective& objective) {
    if (!text) return;
    if (auto* parent = text->node().Parent()) parent->SetActive(!isUniqueObjetive);
    if (objective.objective == StoryObjective::Task::None) return;
    LocalizationUtilities::UpdateReference(*text, "objectives-" + objective.TaskTag());
    LocalizationUtilities::SetLocalVariable(*text, "value", objective.TaskValue());
    LocalizationUtilities::RefreshText(*text);
}

void MenuStoryStageDetails::UpdateObjectives(const UserDataStoryStage* userData) {
    // The first mark is the win itself, the other two are objective flags 0 and 1, and none counts
    // without a completed record. A completed stage with only flag 1 set shows the first and third
    // stars.
    bool marks[3] = {false, false, false};
    if (userData && userData->completed) {
        marks[0] = true;
        marks[1] = userData->Objective(0);
        marks[2] = userData->Objective(1);
    }
    if (isUniqueObjetive) {
        SetShown(objectiveUniqueStarts, marks[0]);
        return;
    }
    SetShown(objective1Start, marks[0]);
    SetShown(objective2Start, marks[1]);
    SetShown(objective3Start, marks[2]);
}

void MenuStoryStageDetails::ShowDetails(bool active) {
    if (active) {
        // Switching stages while the panel is already out ends here, so the opening animation does
        // not play again and the stars reward stays hidden.
        if (AnimatorUtilities::DOTweenAnimationIsComplete(STORY_STAGE_DETAILS_TAG)) return;
        AnimatorUtilities::AnimateElement(STORY_STAGE_DETAILS_TAG, true);
        if (auto* stars = MenuStoryStarsReward::data.Get()) stars->Show(false);
        return;
    }
    AnimatorUtilities::AnimateElement(STORY_STAGE_DETAILS_TAG, false);
    if (auto* stars = MenuStoryStarsReward::data.Get()) stars->Show(true);
    // With the selection gone StageData gives null, so GoToRace does nothing until a stage is
    // picked again.
    if (auto* stage = selectedStageScript.Get()) stage->ShowSelectedEffect(false);
    selectedStageScript = nullptr;
}

void MenuStoryStageDetails::SelectStage(MenuStoryStage& stage) {
    selectedStageScript = &stage;
    stage.ShowSelectedEffect(true);
}

// Drops the selection and its highlight but leaves the panel where it is; ShowDetails(false) also
// plays the closing animation and brings the stars reward back.
void MenuStoryStageDetails::DeselectStage() {
    if (auto* stage = selectedStageScript.Get()) stage->ShowSelectedEffect(false);
    selectedStageScript = nullptr;
}

std::shared_ptr<StorySceneData> MenuStoryStageDetails::StageData() const {
    auto* stage = selectedStageScript.Get();
    return stage ? stage->StageData() : nullptr;
}

void MenuStoryStageDetails::GoToRace() {
    // Taken now, not when the race starts: the details may close, or another stage be picked, while the gas
    // counts down or the advert plays.
    auto stage = StageData();
    if (!stage) return;
    auto* gas = MenuGas::data.Get();
    // With no gas menu there is no cost to check, so the race goes straight to the search.
    if (!gas) {
        if (auto* search = mainSearch.Get()) search->StoryRace(std::move(stage));
        return;
    }
    if (gas->UserGas() >= stage->gasCost) {
        // The cost is read before the stage moves into the call: arguments have no order.
        auto cost = stage->gasCost;
        gas->Race(cost, std::move(stage));
        return;
    }
    // While an advert or its gas request is under way, further presses stop here.
    if (adShowed) return;
    auto* ads = AdManager::data.Get();
    if (!ads) return;
    // Raised before the call, because CheckAd lowers it on failure: if the callback ran within
    // Active, setting the flag afterwards would overwrite that and block the next try.
    adShowed = true;
    // The callback keeps its own share of the set-up, so the stage chosen at the press is the one
    // raced, and it looks the panel up again in case it has gone.
    ads->Active(AdvertisingNames::StoryGasDiscount, [self = Ref<MenuStoryStageDetails>(this), stage](bool valid) {
        if (auto* details = self.Get()) details->CheckAd(valid, stage);
    });
}

void MenuStoryStageDetails::CheckAd(bool valid, std::shared_ptr<StorySceneData> stage) {
    if (valid)
        StartTask(AddGas(std::move(stage)));
    else
        adShowed = false;
}

// The set-up is taken by value so that the coroutine itself holds it across the wait for the
// server.
Task<> MenuStoryStageDetails::AddGas(std::shared_ptr<StorySceneData> stage) {
    auto reply = co_await PhotonGameModeRaceStoryRequests::GasBonus(stage->chapter, stage->stage);
    // The request raises the connection-lost screen itself.
    if (reply.error || !reply.data) {
        adShowed = false;
        co_return;
    }
    if (auto* store = DataController::data.Get()) store->UpdateStoryRaceGas(reply.data);
    // Cost 0 instead of the stage's gasCost: the advert has taken the place of the payment. The
    // store gets the reply first, so Race starts from the updated gas data.
    if (auto* gas = MenuGas::data.Get()) gas->Race(0, std::move(stage));
}

void MenuStoryStageDetails::Update() {
    auto* button = raceButton.Get();
    auto* gas = MenuGas::data.Get();
    // With 3 gas against a cost of 5 the advert is offered and the button stays live; once
    // adShowed is set the offer goes and the button turns off. With 5 gas the button is live
    // whatever adShowed says, as it is with no gas menu.
    bool lacking = gas && gas->UserGas() < gasCost;
    bool adOffer = lacking && !adShowed;
    bool interactable = !lacking || adOffer;
    // stateKnown is false on the first pass, which forces both blocks to run once before there are
    // earlier values to compare with. After that the views are touched only on a change.
    if (button && (!stateKnown || interactable != lastInteractable)) {
        // The tour decides when its player may press race.
        if (!TutorialMenu::IsActive()) button->SetInteractable(interactable);
        // Skipped on the first pass, so the gas figure is refreshed only when the button's state
        // really flips.
        if (stateKnown && gas) gas->UpdateGasValue();
    }
    if (!stateKnown || adOffer != lastAdOffer) {
        SetShown(gasFreeCostObj, adOffer);
        SetShown(gasValueCostObj, !adOffer);
    }
    lastInteractable = interactable;
    lastAdOffer = adOffer;
    stateKnown = true;
}

} // namespace gf

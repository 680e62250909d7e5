#pragma once
// The details of the stage picked on the story map: gas cost, silver, recommended car power, objectives and
// the stars already won, or the boss; its race button starts the stage.

#include "core/data/records/StoryObjective.h"
#include "core/data/records/StorySceneData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Button.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/story/MenuStoryStage.h"

#include <memory>

namespace gf {

class MenuStoryStageDetails final : public Behaviour {
public:
    static constexpr const char* STORY_STAGE_DETAILS_TAG = "StoryStageDetails";
    static constexpr const char* STORY_STAGE_DETAILS_RECOMENDED_POWER_TAG = "StoryRecomendedPower";

    static inline Ref<MenuStoryStageDetails> data;

    Ref<Label> gasCostText;
    Ref<Node> gasFreeCostObj;
    Ref<Node> gasValueCostObj;
    Ref<Label> silverNumberText;
    Ref<Label> recommendedLevelText;
    Ref<Label> playerLevelText;
    Ref<Node> objectiveObj;
    Ref<Node> bossObj;
    /// The boss's car name on the boss view.
    Ref<LocalizedLabel> bossNameLocalizeStringEvent;
    Ref<LocalizedLabel> objective2DescLocalizeStringEvent;
    Ref<LocalizedLabel> objective3DescLocalizeStringEvent;
    Ref<Node> objectiveUniqueStarts;
    Ref<Node> objective1Start;
    Ref<Node> objective2Start;
    Ref<Node> objective3Start;
    Ref<Button> raceButton;
    /// Hands the stage to the story race.
    Ref<MenuMainSearch> mainSearch;
    FIELDS(gasCostText, gasFreeCostObj, gasValueCostObj, silverNumberText, recommendedLevelText, playerLevelText,
           objectiveObj, bossObj, bossNameLocalizeStringEvent, objective2DescLocalizeStringEvent,
           objective3DescLocalizeStringEvent, objectiveUniqueStarts, objective1Start, objective2Start, objective3Start,
           raceButton, mainSearch)

    Ref<MenuStoryStage> selectedStageScript;
    bool isUniqueObjetive = false;
    int gasCost = 0;
    /// The gas-bonus advert was started during this menu visit.
    bool adShowed = false;

    void OpenBossStage(MenuStoryStage& stage, bool completed, Car car, int levelRecommended, int gasCost,
                       int silverReward);
    void OpenCommonStage(MenuStoryStage& stage, const UserDataStoryStage* userData, int levelRecommended, int gasCost,
                         int silverReward, const StoryObjective& objective2, const StoryObjective& objective3);
    void OpenStage(MenuStoryStage& stage, bool completed, int levelRecommended, int gasCost, int silverReward);
    void ShowDetails(bool active);
    void SelectStage(MenuStoryStage& stage);
    void DeselectStage();
    /// The selected node's race set-up; null with none selected.
    std::shared_ptr<StorySceneData> StageData() const;

    /// The race button. The stage is taken at the press: a scroll or Back while the race is on its way
    /// must not change which stage is raced.
    void GoToRace();
    void CheckAd(bool valid, std::shared_ptr<StorySceneData> stage);
    Task<> AddGas(std::shared_ptr<StorySceneData> stage);

    void UpdateUniqueObjectiveData(const StoryObjective& objective);
    void UpdateObjectiveData(LocalizedLabel* text, const StoryObjective& objective);
    void UpdateObjectives(const UserDataStoryStage* userData);

    /// Silver a win pays: the first-win reward, or the replay share of it rounded up.
    static int SilverShown(bool completed, int silverReward, float rewardRepetitionPct);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool lastInteractable = false;
    bool lastAdOffer = false;
    bool stateKnown = false;
};

} // namespace gf

/*
 * Extends the base stage with objectives, the views for track, weather and gun, and the star
 * display. Setup fills stageData and the views that do not depend on a race just run. Open then
 * either lights the stored stars at once or, for the stage just raced, holds the new ones back and
 * gives MenuStoryStageRaceUpdate an action that lights them. Both ways write stars and
 * needAnimate, and the animation task reads them later, so they must not change in between.
 */
#include "menus/story/MenuStoryStageCommon.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "core/ui/StoryStarAnimationManager.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuSprites.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "menus/story/MenuStoryStageRaceUpdate.h"
#include "menus/tips/MenuOnboarding.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuStoryStageCommon);
GF_OPERATION(MenuStoryStageCommon, SelectStage);

void MenuStoryStageCommon::Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
                                 const SettingsDataStoryChapterStage& settings, bool current) {
    // The base call comes first because the rest reads what it leaves in stageData: the label key
    // uses the scene and track, the weather icon the modifiers, the gun preview the record, and
    // the badge the chapter and stage.
    MenuStoryStage::Setup(chapter, stage, std::move(userData), settings, current);
    UpdateObjectives(UseServerData(settings), settings.objectives);
    if (auto* name = trackNameLocalizeStringEvent.Get()) {
        LocalizationUtilities::UpdateReference(*name, "track-" + stageData->scene + "-" + stageData->track);
        LocalizationUtilities::RefreshText(*name);
    }
    auto* sprites = MenuSprites::data.Get();
    if (auto* picture = sceneImage.Get(); picture && sprites)
        picture->sprite = sprites->GetRaceSceneTrackImage(
            ParseTag<RaceSceneTrack>(stageData->sceneTrack).value_or(RaceSceneTrack::DesertTown_Highway9));
    // Only the first modifier picks the icon; with no modifiers the picture keeps the sprite it
    // already has.
    if (auto* weather = weatherIconImage.Get(); weather && sprites && !stageData->modifiers.empty())
        weather->sprite = sprites->GetWeatherIconImage(
            ParseTag<AmbientModifier>(stageData->modifiers.front()).value_or(AmbientModifier::Day));
    UpdateWeapon(settings.weaponId);
    UpdateCompetitive();
}

void MenuStoryStageCommon::UpdateCompetitive() {
    auto* badge = competitiveObj.Get();
    auto* onboarding = MenuOnboarding::Instance.Get();
    if (!badge || !onboarding) return;
    // Written with false as well as true, so a badge shown earlier goes away when the stage is set
    // up again after competitive play has opened. Only chapter 1 can show it.
    badge->SetActive(!onboarding->HasCompetitiveUnlocked() && stageData->chapter == 1 &&
                     stageData->stage == onboarding->StageCompetitiveUnlock());
}

void MenuStoryStageCommon::UpdateObjectives(bool hasUseServerData,
                                            const std::vector<SettingsDataStoryChapterStageObjective>& objectives) {
    // Skipped entries leave no gap. If the first entry is unknown and the second known, the second
    // lands at index 0 and SelectStage passes it on as the first objective.
    std::vector<StoryObjective> list;
    if (hasUseServerData) {
        // "None" is no task name, so it never parses.
        for (auto& entry : objectives)
            if (auto task = ParseTag<StoryObjective::Task>(entry.objective))
                list.push_back(StoryObjective{*task, entry.amount});
    } else {
        for (auto* authored : {&objective2, &objective3})
            if (authored->objective != StoryObjective::Task::None) list.push_back(*authored);
    }
    stageData->objectives = std::move(list);
}

void MenuStoryStageCommon::UpdateWeapon(int weaponId) {
    // A won stage keeps the preview as the map authors it.
    if (stageData->userData) return;
    // An id of 0 or less means no gun: the preview is hidden here and the catalogue is not
    // searched.
    if (auto* preview = weaponObj.Get()) preview->SetActive(weaponId > 0);
    auto* store = DataController::data.Get();
    if (weaponId <= 0 || !store || !store->settings) return;
    const auto& catalogue = store->settings->carsWeapons;
    auto found = std::ranges::find(catalogue, weaponId, &SettingsDataCarWeapon::id);
    if (found == catalogue.end()) return;
    // A catalogue tag that names no known gun falls back here, before the label and picture are
    // set, so the two still show the same gun.
    auto weapon = ParseTag<Weapon>(found->tag).value_or(Weapon::GatlingGun);
    if (auto* name = weaponLocalizeStringEvent.Get()) {
        std::string key(TagName(weapon));
        // The text keys are lower case, so GatlingGun becomes weapons-gatlinggun. The lambda takes
        // unsigned char because tolower is undefined for negative char values.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        LocalizationUtilities::UpdateReference(*name, "weapons-" + key);
        LocalizationUtilities::RefreshText(*name);
    }
    if (auto* picture = weaponImage.Get())
        if (auto* sprites = MenuSprites::data.Get()) picture->sprite = sprites->GetWeapon(weapon);
}

void MenuStoryStageCommon::Open() {
    MenuStoryStage::Open();
    auto* update = MenuStoryStageRaceUpdate::data.Get();
    // A result held while the sequence is not active is ignored, and the stage then shows its
    // stored stars.
    auto result = update && update->Actived() ? update->RaceResult() : nullptr;
    if (Completed() && result && result->chapter == stageData->chapter && result->stage == stageData->stage) {
        UpdateCurrentStars();
    } else if (Completed()) {
        // A record without objective flags won its one star: an empty list would read as every star won,
        // which the chapter's total, counted by the server, does not hold.
        std::vector<bool> flags = StoryStarAnimationManager::ExtractObjectives(stageData->userData.get());
        // The resize cuts as well as pads, so exactly two flags go on: {true} becomes {true,
        // false}.
        flags.resize(2, false);
        UpdateStars(flags, false);
    } else {
        for (auto& star : starObjs)
            if (auto* s = star.Get()) s->SetActive(false);
    }
}

void MenuStoryStageCommon::UpdateStars(const std::vector<bool>& beforeRaceObjectives, bool firstTime) {
    // The same list goes in as before and after, so no objective counts as changed. The call fills
    // needAnimate and stars, which the loop below reads.
    StoryStarAnimationManager::Setup(beforeRaceObjectives, beforeRaceObjectives, !firstTime, needAnimate, stars);
    for (std::size_t i = 0; i < starObjs.size() && i < stars.size(); ++i) {
        auto* star = starObjs[i].Get();
        if (!star) continue;
        star->SetActive(true);
        // The star node itself shows whether earned or not; only its lit face follows stars[i].
        if (!star->Children().empty()) star->Children().front()->SetActive(stars[i]);
        if (stars[i]) AnimatorUtilities::CompleteAnimateElementByObject(starObjs[i]);
    }
}

void MenuStoryStageCommon::UpdateCurrentStars() {
    auto* update = MenuStoryStageRaceUpdate::data.Get();
    auto* store = DataController::data.Get();
    if (!update || !update->RaceResult()) return;
    // Flags missing on either side are objectives not met, as the server counts the chapter's stars.
    std::vector<bool> before;
    if (store && store->storyRaceObjectives) before = *store->storyRaceObjectives;
    before.resize(2, false);
    std::vector<bool> after = StoryStarAnimationManager::ExtractObjectives(stageData->userData.get());
    after.resize(2, false);
    // The two lists are compared flag by flag, which is why both were brought to length two:
    // before {true, false} and after {true, true} differ in the second objective only.
    StoryStarAnimationManager::Setup(before, after, !update->RaceResult()->firstTime, needAnimate, stars);
    for (std::size_t i = 0; i < starObjs.size() && i < stars.size(); ++i) {
        auto* star = starObjs[i].Get();
        if (!star) continue;
        // A star is hidden only when it is marked for animation but not set in stars. One that is
        // neither set nor marked stays visible with its lit face off.
        star->SetActive(stars[i] || !needAnimate[i]);
        // Stars earned before show lit at once; the new ones light up in turn.
        if (!star->Children().empty()) star->Children().front()->SetActive(stars[i] && !needAnimate[i]);
        if (stars[i] && !needAnimate[i]) AnimatorUtilities::CompleteAnimateElementByObject(starObjs[i]);
    }
    update->SetStarsAction([self = Ref<MenuStoryStageCommon>(this)] {
        if (auto* node = self.Get()) node->AnimateCurrentStars();
    });
}

void MenuStoryStageCommon::AnimateCurrentStars() {
    StartTask(AnimateStars());
}

Task<> MenuStoryStageCommon::AnimateStars() {
    // Each animation is awaited before the next begins, so the stars light in index order. With
    // nothing to animate the loop falls through and CompleteStars is called at once, so the
    // sequence is not left waiting.
    for (std::size_t i = 0; i < starObjs.size() && i < stars.size(); ++i)
        if (stars[i] && needAnimate[i])
            co_await StoryStarAnimationManager::Animate(starObjs[i], STORY_STAGE_STAR_TAG, true);
    if (auto* update = MenuStoryStageRaceUpdate::data.Get()) update->CompleteStars();
}

void MenuStoryStageCommon::SelectStage() {
    auto* details = MenuStoryStageDetails::data.Get();
    if (!details) return;
    const auto& objectives = stageData->objectives;
    // Gaps are filled with default objectives, so the details receive two whatever the list holds.
    StoryObjective first = !objectives.empty() ? objectives[0] : StoryObjective{};
    StoryObjective second = objectives.size() >= 2 ? objectives[1] : StoryObjective{};
    details->OpenCommonStage(*this, stageData->userData.get(), stageData->levelRecommended, gasCost, silverReward,
                             first, second);
}

} // namespace gf

/*
 * Adds the boss to the set-up the base stage builds, and opens the boss form of the stage details.
 * Setup calls the base first, because that call replaces the opponent list and clears the boss
 * flag, which would undo the steps that follow it here.
 */
#include "menus/story/MenuStoryStageBoss.h"

#include "engine/content/Registry.h"
#include "menus/story/MenuStoryStageDetails.h"

namespace gf {

GF_BEHAVIOUR(MenuStoryStageBoss);
GF_OPERATION(MenuStoryStageBoss, SelectStage);

void MenuStoryStageBoss::Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
                               const SettingsDataStoryChapterStage& settings, bool current) {
    MenuStoryStage::Setup(chapter, stage, std::move(userData), settings, current);
    AddBossBot(UseServerData(settings), settings.boss);
    stageData->isBossStage = true;
    bool won = stageData->userData != nullptr;
    if (auto* text = bossUnlockTextObj.Get()) text->SetActive(!won);
    if (auto* text = bossDefeatedTextObj.Get()) text->SetActive(won);
}

void MenuStoryStageBoss::AddBossBot(bool hasUseServerData,
                                    const std::optional<SettingsDataStoryChapterStageBot>& serverBoss) {
    // Starting from the map's boss means a missing server boss, an unknown car or an unknown gun
    // leaves it whole. Car, gun and level are replaced together or not at all.
    StoryBotBoss chosen = boss;
    if (hasUseServerData && serverBoss) {
        auto car = ParseTag<Car>(serverBoss->car);
        auto weapon = ParseTag<Weapon>(serverBoss->weapon);
        if (car && weapon) chosen = StoryBotBoss{*car, *weapon, serverBoss->level, boss.items};
    }
    auto& list = stageData->bots;
    list.insert(list.begin(), chosen.StoryBotBossToPlayerDataCar());
}

void MenuStoryStageBoss::SelectStage() {
    auto* details = MenuStoryStageDetails::data.Get();
    if (!details) return;
    details->OpenBossStage(*this, Completed(), boss.carTag, stageData->levelRecommended, gasCost, silverReward);
}

} // namespace gf

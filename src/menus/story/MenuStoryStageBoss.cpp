#include "menus/story/MenuStoryStageBoss.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(MenuStoryStageBoss);

void MenuStoryStageBoss::Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
                               const SettingsDataStoryChapterStage& settings, bool current) {
    MenuStoryStage::Setup(chapter, stage, std::move(userData), settings, current);
    AddBossBot(UseServerData(settings), settings.boss);
    stageData->isBossStage = true;
}

void MenuStoryStageBoss::AddBossBot(bool hasUseServerData,
                                    const std::optional<SettingsDataStoryChapterStageBot>& serverBoss) {
    StoryBotBoss chosen = boss;
    if (hasUseServerData && serverBoss) {
        auto car = ParseTag<Car>(serverBoss->car);
        auto weapon = ParseTag<Weapon>(serverBoss->weapon);
        if (car && weapon) chosen = StoryBotBoss{*car, *weapon, serverBoss->level, boss.items};
    }
    auto& list = stageData->bots;
    list.insert(list.begin(), chosen.StoryBotBossToPlayerDataCar());
}

} // namespace gf

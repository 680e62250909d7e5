#pragma once
// The chapter's last stage: its boss races first, in the parts the map gives it.

#include "menus/story/MenuStoryStage.h"

#include <optional>

namespace gf {

class MenuStoryStageBoss final : public MenuStoryStage {
public:
    /// The boss when the server's cannot be used; its parts are always these.
    StoryBotBoss boss;
    Ref<Node> bossUnlockTextObj;
    Ref<Node> bossDefeatedTextObj;
    FIELDS_EXTEND(MenuStoryStage, boss, bossUnlockTextObj, bossDefeatedTextObj)

    void Setup(int chapter, int stage, std::shared_ptr<UserDataStoryStage> userData,
               const SettingsDataStoryChapterStage& settings, bool isCurrent) override;
    void SelectStage() override;
    /// Puts the boss at the head of the opponents: the server's car and gun when both are known names.
    void AddBossBot(bool hasUseServerData, const std::optional<SettingsDataStoryChapterStageBot>& serverBoss);
};

} // namespace gf

#pragma once
// The stage's objectives after a win: the race itself first, then each objective with its star, lit when it
// was met now or on an earlier win.

#include "core/data/records/StorySceneData.h"
#include "session/end/story/GameInterfaceEndGameStoryPanel.h"

#include "engine/scene/Node.h"
#include "engine/text/LocalizedLabel.h"

#include <vector>

namespace gf {

class GameInterfaceEndGameMenuStoryObjectives final : public GameInterfaceEndGameStoryPanel {
public:
    static constexpr const char* END_GAME_STORY_OBJECTIVES_TAG = "EndGameObjectives";

    // The first row: win the stage (it has objectives), win it (it has none), or beat the boss.
    Ref<Node> objective1Multiple;
    Ref<Node> objective1Unique;
    Ref<Node> objective1Boss;
    Ref<Node> objective2;
    Ref<Node> objective3;
    Ref<Node> star2;
    Ref<Node> star3;
    Ref<LocalizedLabel> objective2DescLocalizeStringEvent;
    Ref<LocalizedLabel> objective3DescLocalizeStringEvent;
    FIELDS(objective1Multiple, objective1Unique, objective1Boss, objective2, objective3, star2, star3,
           objective2DescLocalizeStringEvent, objective3DescLocalizeStringEvent)

    /// stored: the stage record before the race; null for a stage never played.
    Task<> Show(bool isBoss, std::vector<StoryRaceObjective> objectives, std::shared_ptr<UserDataStoryStage> stored);
    void ShowFirstObjective(bool isBoss, std::size_t count);

    /// "flips", "kills", "damage", "time".
    static std::string TaskTag(const StoryObjective& objective);
    /// The quantity; minutes and seconds ("01:35") for a time objective.
    static std::string TaskValue(const StoryObjective& objective);

private:
    void ShowObjective(const std::vector<StoryRaceObjective>& objectives, const UserDataStoryStage* stored,
                       std::size_t index, Node* row, Node* star, LocalizedLabel* desc);
};

} // namespace gf

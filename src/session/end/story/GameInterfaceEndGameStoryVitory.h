#pragma once
// The stage's three stars after a win, or the boss trophy. Stars kept from earlier wins are lit at once; the
// ones won now light one after another, and a full set (or a beaten boss) glows.

#include "core/data/records/StorySceneData.h"
#include "core/data/records/UserDataStoryStage.h"
#include "session/end/story/GameInterfaceEndGameStoryPanel.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Node.h"

#include <array>
#include <vector>

namespace gf {

class GameInterfaceEndGameStoryVitory final : public GameInterfaceEndGameStoryPanel {
public:
    static constexpr const char* END_GAME_STORY_STAR_TAG = "StageStar";
    static constexpr const char* END_GAME_STORY_STARS_GLOW_TAG = "EndGameStarGlow";

    /// Shown for a boss stage.
    Ref<Node> trophyObj;
    /// Shown otherwise.
    Ref<Node> starsObj;
    /// Three stars; each one's first child is its lit face.
    std::vector<Ref<Node>> starObjs;
    /// Played as each star lands.
    AudioClip starClip;
    FIELDS(trophyObj, starsObj, starObjs, starClip)

    /// Star shown, star newly earned.
    std::array<bool, 3> stars{};
    std::array<bool, 3> animate{};
    bool isBoss = false;

    /// stored: the stage record before the race; null for a stage never played.
    void Setup(bool isBoss, const std::vector<StoryRaceObjective>& objectives, const UserDataStoryStage* stored);
    Task<> Show();
    Task<> ShowStars();

protected:
    void Update() override;

private:
    Ref<Node> Star(std::size_t i) const { return i < starObjs.size() ? starObjs[i] : Ref<Node>(); }
};

} // namespace gf

#pragma once
// What the win pays: experience and silver land one after another, then the continue and double-reward
// buttons. A tap skips only the step now playing.

#include "core/data/records/StoryRaceResult.h"
#include "session/end/story/GameInterfaceEndGameStoryPanel.h"

#include "engine/audio/AudioClip.h"
#include "engine/text/Label.h"

namespace gf {

class GameInterfaceEndGameMenuStoryReward final : public GameInterfaceEndGameStoryPanel {
public:
    static constexpr const char* END_GAME_REWARD_TITLE_TAG = "EndGameRewards";
    static constexpr const char* END_GAME_REWARD_XP_TAG = "EndGameXp";
    static constexpr const char* END_GAME_REWARD_SILVER_TAG = "EndGameSilver";
    static constexpr const char* END_GAME_REWARD_DOUBLE_TAG = "EndGameFreeReward";
    static constexpr const char* END_GAME_REWARD_CONTINUE_TAG = "EndGameContinue";

    Ref<Label> silverText;
    Ref<Label> xpText;
    /// Played as the experience and the silver land.
    AudioClip rewardClip;
    FIELDS(silverText, xpText, rewardClip)

    /// The id now playing.
    std::string animationTag;

    Task<> Show(StoryRaceResult result);
    /// Plays the id forward, remembers it and waits for it.
    Task<> WaitAnimation(std::string tag);

protected:
    void Update() override;
};

} // namespace gf

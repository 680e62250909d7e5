#pragma once
// The victory or defeat banner that opens the story end screen; each has its own look and sting.

#include "session/end/story/GameInterfaceEndGameStoryPanel.h"

#include "engine/audio/AudioClip.h"

namespace gf {

class GameInterfaceEndGameMenuOutcome final : public GameInterfaceEndGameStoryPanel {
public:
    static constexpr const char* END_GAME_VICTORY_TAG = "EndGameVictory";
    static constexpr const char* END_GAME_LOSE_TAG = "EndGameLose";

    AudioClip victoryClip;
    AudioClip loseClip;
    FIELDS(victoryClip, loseClip)

    /// The id now playing.
    std::string resultTag;

    Task<> Show(bool isVitory);
};

} // namespace gf

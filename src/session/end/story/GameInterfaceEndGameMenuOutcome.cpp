/*
 * Picks the tag and sound of a win or a loss from one flag, starts the sound if that clip is set,
 * and waits for the banner's animation.
 */
#include "session/end/story/GameInterfaceEndGameMenuOutcome.h"

#include "core/audio/AudioUtilities.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenuOutcome);

Task<> GameInterfaceEndGameMenuOutcome::Show(bool isVitory) {
    resultTag = isVitory ? END_GAME_VICTORY_TAG : END_GAME_LOSE_TAG;
    if (AudioClip clip = isVitory ? victoryClip : loseClip) AudioUtilities::PlayAudio(&node(), clip);
    co_await PlayTag(resultTag);
}

} // namespace gf

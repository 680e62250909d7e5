/*
 * Writes the amounts won and then plays the reward's tags in a fixed order, one wait per tag.
 * animationTag joins the two halves: WaitAnimation stores the running tag and Update completes
 * that one on a tap. Complete comes only after the last tag, and the story screen waits for it.
 */
#include "session/end/story/GameInterfaceEndGameMenuStoryReward.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenuStoryReward);

Task<> GameInterfaceEndGameMenuStoryReward::Show(StoryRaceResult result) {
    Ref<GameInterfaceEndGameMenuStoryReward> self = this;
    // Its rows and buttons stay off until now, so no hidden button takes a tap meant for another.
    for (const auto& child : node().Children()) child->SetActive(true);
    if (silverText) silverText->SetText(std::to_string(result.rewards.silver));
    if (xpText) xpText->SetText(std::to_string(result.user.xp.total));
    Begin();
    Play();
    for (const char* tag : {END_GAME_REWARD_TITLE_TAG, END_GAME_REWARD_XP_TAG, END_GAME_REWARD_SILVER_TAG,
                            END_GAME_REWARD_CONTINUE_TAG, END_GAME_REWARD_DOUBLE_TAG}) {
        // The panel can be destroyed during any of these waits, so self is tested each time before
        // the loop goes on.
        co_await WaitAnimation(tag);
        if (!self) co_return;
    }
    Complete();
}

Task<> GameInterfaceEndGameMenuStoryReward::WaitAnimation(std::string tag) {
    // Stored before the animation starts, so a tap ends this step and not the one before.
    animationTag = tag;
    bool paying = tag == END_GAME_REWARD_XP_TAG || tag == END_GAME_REWARD_SILVER_TAG;
    if (paying && rewardClip) AudioUtilities::PlayAudio(&node(), rewardClip);
    AnimatorUtilities::AnimateElement(tag, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(tag);
}

void GameInterfaceEndGameMenuStoryReward::Update() {
    if (IsPlaying() && !animationTag.empty() && TappedSinceStart())
        AnimatorUtilities::CompleteAnimateElementByTag(animationTag);
}

} // namespace gf

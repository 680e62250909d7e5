/*
 * Lights the stars of a won story stage, or shows the trophy for a boss. Setup compares the record
 * from before the race with this race's objectives and fills two flags per star; Show reads those
 * flags, so Setup has to run first. A tap completes the panel early.
 */
#include "session/end/story/GameInterfaceEndGameStoryVitory.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/StoryStarAnimationManager.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStoryVitory);

void GameInterfaceEndGameStoryVitory::Setup(bool boss, const std::vector<StoryRaceObjective>& objectives,
                                            const UserDataStoryStage* stored) {
    isBoss = boss;
    if (trophyObj) trophyObj->SetActive(isBoss);
    if (starsObj) starsObj->SetActive(!isBoss);
    // Show tests isBoss before it reads the star flags, so a boss stage can leave them unset.
    if (isBoss) return;
    // A stage never played counts as not completed, with every objective still to meet.
    UserDataStoryStage fresh{false, std::vector<bool>(objectives.size(), false)};
    const UserDataStoryStage& before = stored ? *stored : fresh;
    StoryStarAnimationManager::Setup(StoryStarAnimationManager::ExtractObjectives(&before),
                                     StoryStarAnimationManager::ExtractObjectives(objectives), before.completed,
                                     animate, stars);
    // With stars {1,1,0} and animate {0,1,0}, star 0 is started here, star 1 waits for ShowStars
    // and star 2 is left alone.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i] && !animate[i])
            StartTask(StoryStarAnimationManager::Animate(Star(i), END_GAME_STORY_STAR_TAG, false));
}

Task<> GameInterfaceEndGameStoryVitory::Show() {
    Ref<GameInterfaceEndGameStoryVitory> self = this;
    Begin();
    Play();
    if (!isBoss) co_await ShowStars();
    if (!self) co_return;
    // The glow plays on while the next panel comes in.
    if (isBoss || (stars[1] && stars[2])) AnimatorUtilities::AnimateElement(END_GAME_STORY_STARS_GLOW_TAG, true);
    Complete();
}

Task<> GameInterfaceEndGameStoryVitory::ShowStars() {
    Ref<GameInterfaceEndGameStoryVitory> self = this;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i] || !animate[i]) continue;
        if (starClip) AudioUtilities::PlayAudio(&node(), starClip);
        // Waiting inside the loop is what makes the stars land in turn; the panel can be destroyed
        // meanwhile, hence the check after it.
        co_await StoryStarAnimationManager::Animate(Star(i), END_GAME_STORY_STAR_TAG, true);
        if (!self) co_return;
    }
}

void GameInterfaceEndGameStoryVitory::Update() {
    // The screen moves on while the stars finish landing.
    if (IsPlaying() && TappedSinceStart()) Complete();
}

} // namespace gf

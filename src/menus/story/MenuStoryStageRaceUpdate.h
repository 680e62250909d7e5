#pragma once
// What a won story race leaves behind, played on the story map one step after another: the end of the story
// or the boss call, the car, weapon or competitive unlock, the stage's new stars, its silver flying into the
// wallet, the line growing to the next stage and that stage's lock breaking. The map's chapter and stage
// nodes register the steps while they open; each runs when the one before it has finished.
//
//   <MenuStoryStageRaceUpdate/>

#include "core/data/records/StoryRaceResult.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>

namespace gf {

class MenuStoryStageRaceUpdate final : public Behaviour {
public:
    static constexpr const char* COMPLETE_STORY_TAG = "StoryComplete";
    static constexpr const char* COMPLETE_STORY_CLOSE_TAG = "StoryCompleteClose";
    /// The story screen's own tweens, waited on before the rewards.
    static constexpr const char* STORY_TAG = "Story";

    static inline Ref<MenuStoryStageRaceUpdate> data;

    bool actived = false;
    std::shared_ptr<StoryRaceResult> raceResult;

    /// Given the action that goes on when the pop-up closes; true when a boss call was shown.
    std::function<bool(std::function<void()>)> BossCall;
    std::function<void()> StarsStart;
    std::function<void()> SilverStart;
    std::function<void()> LineStart;
    std::function<void()> UnlockStart;

    bool carReward = false;
    bool weaponReward = false;
    bool competitiveReward = false;
    int carId = 0;
    int weaponId = 0;

    /// Takes the pending story result over, applies it to the profile and starts the sequence.
    void Setup();

    bool Actived() const { return actived; }
    const std::shared_ptr<StoryRaceResult>& RaceResult() const { return raceResult; }
    void SetBossCall(std::function<bool(std::function<void()>)> action) { BossCall = std::move(action); }
    void SetStarsAction(std::function<void()> action) { StarsStart = std::move(action); }
    void SetSilverAction(std::function<void()> action) { SilverStart = std::move(action); }
    void SetLineAction(std::function<void()> action) { LineStart = std::move(action); }
    void SetUnlockAction(std::function<void()> action) { UnlockStart = std::move(action); }

    /// Ends the sequence and brings the wallet up to date at once.
    void CleanIfNeed();

    // The steps; the hooks call the next one when their own work has finished.
    void CompleteStory();
    void CloseCompleteStory();
    void StartRewards();
    void ShowRewardCar();
    void ShowRewardWeapon();
    void ShowRewardCompetitive();
    void ShowStageData();
    void CompleteStars();
    void CompleteLine();
    void CompleteUpdated();

    /// A first win of the last stage of the last chapter.
    bool IsStoryComplete() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> WaitOpening();
    Task<> CallBoss();
    Task<> WaitReward();
    Task<> WaitSilver();
};

} // namespace gf

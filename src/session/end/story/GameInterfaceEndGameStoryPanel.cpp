/*
 * Plays a story end panel's tween by its id and completes the panel when the tween ends or a tap
 * cuts it short. PlayTag starts the tween and waits for it, while Update polls for the tap.
 */
#include "session/end/story/GameInterfaceEndGameStoryPanel.h"

#include "core/ui/AnimatorUtilities.h"

#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

namespace gf {

bool EndGameTapped() {
    auto* input = InputSystem::Current();
    if (!input) return false;
    for (const auto& p : input->Pointers())
        if (p.phase == PointerPhase::Down) return true;
    return false;
}

void GameInterfaceEndGameStoryPanel::Begin() {
    beganFrame = Time::FrameCount();
}

// Begun in frame 100, the panel ignores a press in frame 100 and takes one from 101 on.
bool GameInterfaceEndGameStoryPanel::TappedSinceStart() const {
    return Time::FrameCount() != beganFrame && EndGameTapped();
}

Task<> GameInterfaceEndGameStoryPanel::PlayTag(std::string tag) {
    Ref<GameInterfaceEndGameStoryPanel> self = this;
    Begin();
    Play();
    playingTag = tag;
    AnimatorUtilities::AnimateElement(tag, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(tag);
    // self turns null if the panel is destroyed during the wait.
    if (self) Complete();
}

void GameInterfaceEndGameStoryPanel::Update() {
    if (!IsPlaying() || !TappedSinceStart()) return;
    AnimatorUtilities::CompleteAnimateElementByTag(playingTag);
    Complete();
}

} // namespace gf

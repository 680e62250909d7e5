#pragma once
// A story end panel that opens by one tween id and is done when that id has played; a tap while it plays
// jumps the id to its end and completes the panel at once.

#include "session/end/GameInterfaceEndGameStatus.h"

#include "engine/tasks/Task.h"

#include <cstdint>
#include <string>

namespace gf {

class GameInterfaceEndGameStoryPanel : public GameInterfaceEndGameStatus {
public:
    /// A tap went down this frame and not in the frame the panel began, so one tap skips one panel.
    bool TappedSinceStart() const;

protected:
    GameInterfaceEndGameStoryPanel() = default;

    /// Playing, the id forward, waits for it, Completed.
    Task<> PlayTag(std::string tag);
    /// Marks the frame the panel's work began.
    void Begin();

    void Update() override;

    std::string playingTag;

private:
    int64_t beganFrame = -1;
};

/// Whether the player tapped or clicked anywhere this frame.
bool EndGameTapped();

} // namespace gf

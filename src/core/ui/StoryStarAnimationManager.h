#pragma once
// Which of a story stage's three stars are lit and which light up now. Lit stars fill from the left and the
// newly won ones are the last lit.

#include "core/data/records/UserDataStoryStage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <array>
#include <string>
#include <vector>

namespace gf {

class StoryStarAnimationManager {
public:
    /// The completed flags of a race's objectives, in order.
    template <class Objective>
    static std::vector<bool> ExtractObjectives(const std::vector<Objective>& objectives) {
        std::vector<bool> flags;
        for (const auto& o : objectives) flags.push_back(o.completed);
        return flags;
    }
    /// The saved flags of a stage; two unmet ones when it was never played.
    static std::vector<bool> ExtractObjectives(const UserDataStoryStage* userData) {
        return userData ? userData->objectives : std::vector<bool>{false, false};
    }

    /// before: the stage's saved objective flags (two); after: this race's objective flags (none, one or two).
    static void Setup(const std::vector<bool>& beforeRaceObjectives, const std::vector<bool>& afterRaceObjectives,
                      bool isStageAlreadyCompleted, std::array<bool, 3>& animate, std::array<bool, 3>& stars);

    /// Lights a star (its first child is the lit one); with `animate` its tweens of the tag play and the task
    /// waits for them, otherwise they jump to their end.
    static Task<> Animate(Ref<Node> starObj, std::string dotweenTag, bool animate);
};

} // namespace gf

#pragma once
// Which of a story stage's three stars are lit and which light up now. Lit stars fill from the left and the
// newly won ones are the last lit.

#include <array>
#include <vector>

namespace gf {

class StoryStarAnimationManager {
public:
    /// before: the stage's saved objective flags (two); after: this race's objective flags (none, one or two).
    static void Setup(const std::vector<bool>& beforeRaceObjectives, const std::vector<bool>& afterRaceObjectives,
                      bool isStageAlreadyCompleted, std::array<bool, 3>& animate, std::array<bool, 3>& stars);
};

} // namespace gf

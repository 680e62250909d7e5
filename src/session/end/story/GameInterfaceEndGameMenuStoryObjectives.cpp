/*
 * Shows the first row in one of its three forms and up to two objectives below it, then plays the
 * panel's tag. Each objective's text comes from an entry chosen by TaskTag, with the amount from
 * TaskValue put in as a variable.
 */
#include "session/end/story/GameInterfaceEndGameMenuStoryObjectives.h"

#include "core/ui/LocalizationUtilities.h"

#include "engine/content/Registry.h"

#include <fmt/format.h>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenuStoryObjectives);

std::string GameInterfaceEndGameMenuStoryObjectives::TaskTag(const StoryObjective& objective) {
    switch (objective.objective) {
    case StoryObjective::Task::Flips:
        return "flips";
    case StoryObjective::Task::Kills:
        return "kills";
    case StoryObjective::Task::Damage:
        return "damage";
    case StoryObjective::Task::Time:
        return "time";
    default:
        return "none";
    }
}

std::string GameInterfaceEndGameMenuStoryObjectives::TaskValue(const StoryObjective& objective) {
    if (objective.objective != StoryObjective::Task::Time) return std::to_string(objective.qtd);
    // A negative time is shown as 00:00. Minutes are not carried into hours, so 3725 seconds read
    // 62:05.
    int seconds = std::max(objective.qtd, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// The three conditions exclude each other, so exactly one form is switched on. A boss stage takes
// the boss form whatever its count; otherwise 2 objectives pick the multiple form and 0 the unique
// one.
void GameInterfaceEndGameMenuStoryObjectives::ShowFirstObjective(bool isBoss, std::size_t count) {
    if (objective1Boss) objective1Boss->SetActive(isBoss);
    if (objective1Multiple) objective1Multiple->SetActive(!isBoss && count > 0);
    if (objective1Unique) objective1Unique->SetActive(!isBoss && count == 0);
}

void GameInterfaceEndGameMenuStoryObjectives::ShowObjective(const std::vector<StoryRaceObjective>& objectives,
                                                            const UserDataStoryStage* stored, std::size_t index,
                                                            Node* row, Node* star, LocalizedLabel* desc) {
    // index counts from 0 in the list, while the rows on screen are the second and third. With a
    // single objective, index 1 is out of range: its row is hidden and the return keeps the list
    // from being read past its end.
    bool present = index < objectives.size();
    if (row) row->SetActive(present);
    if (!present) return;
    const auto& o = objectives[index];
    // A missing record or flag counts as never met.
    bool met = o.completed || (stored && stored->Objective(index));
    if (star) star->SetActive(met);
    if (desc) {
        // A flips objective of 3 uses the entry "objectives-flips" with "3" as its value. The text
        // is refreshed last, once both the entry and the variable are set.
        LocalizationUtilities::UpdateReference(*desc, "objectives-" + TaskTag(o.objective));
        LocalizationUtilities::SetLocalVariable(*desc, "value", TaskValue(o.objective));
        LocalizationUtilities::RefreshText(*desc);
    }
}

Task<> GameInterfaceEndGameMenuStoryObjectives::Show(bool isBoss, std::vector<StoryRaceObjective> objectives,
                                                     std::shared_ptr<UserDataStoryStage> stored) {
    ShowFirstObjective(isBoss, objectives.size());
    ShowObjective(objectives, stored.get(), 0, objective2.Get(), star2.Get(), objective2DescLocalizeStringEvent.Get());
    ShowObjective(objectives, stored.get(), 1, objective3.Get(), star3.Get(), objective3DescLocalizeStringEvent.Get());
    co_await PlayTag(END_GAME_STORY_OBJECTIVES_TAG);
}

} // namespace gf

/*
 * Shows the objectives still open, one per row, and keeps a verdict for each. Setup pairs entry k
 * of objectivesData with row k and stores in its index the way back to storyObjectives;
 * UpdateObjectives leans on that pairing to find the counter text and the tween ids. Before Setup
 * the list is empty, so a progress report changes nothing. A verdict leaves None once and then
 * stays until the next Setup.
 */
#include "session/hud/objectives/GameInterfaceObjectives.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/base/Math.h"
#include "engine/content/Registry.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/GameInterface.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(GameInterfaceObjectives);

void GameInterfaceObjectives::Awake() {
    data = this;
}

void GameInterfaceObjectives::OnDestroy() {
    // A newer panel may already have taken over the shared reference; only its current holder
    // clears it.
    if (data == this) data = nullptr;
}

void GameInterfaceObjectives::Setup(std::vector<StoryObjective> objectives) {
    storyObjectives = std::move(objectives);
    objectivesData.clear();
    for (auto& row : objectivesObjs)
        if (auto* object = row.objectiveGameObject.Get()) object->SetActive(false);
    // Counts shown rows, while position counts objectives. With three objectives and the second
    // already met, rows 0 and 1 show positions 0 and 2. It never passes position, so the bound
    // from TotalObjectives covers both indexes.
    std::size_t row = 0;
    for (int position = 0; position < TotalObjectives(); ++position) {
        if (IsObjectiveComplete(position)) continue;
        const auto& objective = storyObjectives[std::size_t(position)];
        auto& fields = objectivesObjs[row++];
        if (auto* object = fields.objectiveGameObject.Get()) object->SetActive(true);
        if (auto* icon = fields.iconImage.Get()) {
            Sprite sprite = GetObjectiveIcon(objective.TaskTag());
            icon->sprite = sprite;
            // A task without an icon leaves the slot empty rather than showing a blank plate.
            icon->node().SetActive(bool(sprite));
        }
        if (auto* text = fields.text.Get())
            text->SetText(FormatObjectiveText(objective.objective, objective.TaskValue()));
        objectivesData.push_back({ObjectiveResult::None, position});
    }
}

void GameInterfaceObjectives::UpdateObjectives(StoryObjective::Task task, float amount) {
    for (std::size_t k = 0; k < objectivesData.size(); ++k) {
        auto& entry = objectivesData[k];
        const auto& objective = storyObjectives[std::size_t(entry.index)];
        if (objective.objective != task) continue;
        if (task != StoryObjective::Task::Time)
            if (auto* text = objectivesObjs[k].text.Get())
                text->SetText(std::to_string(RoundToInt(amount)) + "/" + std::to_string(objective.qtd));
        // A settled entry is not judged or animated again, though its counter text goes on
        // changing.
        if (entry.result == ObjectiveResult::None)
            entry.result = CheckObjectiveResult(task, int(k), amount, objective.qtd);
    }
}

int GameInterfaceObjectives::TotalObjectives() const {
    return int(std::min(storyObjectives.size(), objectivesObjs.size()));
}

// The position is a place in the full list, not a row. False keeps the objective on show, which is
// also the answer in a local-only race or when there is no stage or profile data to ask.
bool GameInterfaceObjectives::IsObjectiveComplete(int position) const {
    if (RaceGameLocal::local && RaceGameLocal::local->isOnlyLocal) return false;
    const StorySceneData* stage = GameInterface::storySceneData ? GameInterface::storySceneData() : nullptr;
    if (!stage || !DataController::data) return false;
    return GameInterface::StageObjectiveMet(DataController::data->User().get(), stage->chapter, stage->stage, position);
}

Sprite GameInterfaceObjectives::GetObjectiveIcon(const std::string& task) const {
    for (const auto& icon : icons) {
        std::string tag = icon.tag;
        // The cast matters: std::tolower is undefined for negative char values.
        for (auto& c : tag) c = char(std::tolower((unsigned char)c));
        if (tag == task) return icon.sprite;
    }
    return {};
}

std::string GameInterfaceObjectives::FormatObjectiveText(StoryObjective::Task task, const std::string& quantity) {
    return task == StoryObjective::Task::Time ? quantity : "0/" + quantity;
}

ObjectiveResult GameInterfaceObjectives::CheckObjectiveResult(StoryObjective::Task task, int row, float amount,
                                                              int quantity) {
    if (task == StoryObjective::Task::Time) {
        // The limit itself still counts as in time: with a limit of 60, a report of 60 stays None
        // and 60.1 loses.
        if (amount <= float(quantity)) return ObjectiveResult::None;
        AnimateObjectiveField(row, false);
        return ObjectiveResult::Lost;
    }
    // Rounded the same way as the counter text, so 2.6 out of 3 reads "3/3" and wins.
    if (RoundToInt(amount) < quantity) return ObjectiveResult::None;
    AnimateObjectiveField(row, true);
    return ObjectiveResult::Won;
}

void GameInterfaceObjectives::AnimateObjectiveField(int row, bool won) {
    // Ids count from 1: a win in row 0 plays "Objective1" and then "Objective1Won".
    std::string id = OBJECTIVE_TAG + std::to_string(row + 1);
    AnimatorUtilities::AnimateElement(id, true);
    AnimatorUtilities::AnimateElement(id + (won ? OBJECTIVE_WON_TAG : OBJECTIVE_LOST_TAG), true);
}

} // namespace gf

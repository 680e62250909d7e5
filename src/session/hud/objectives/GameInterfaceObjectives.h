#pragma once
// The story race's objectives: one row per objective still to meet, with its icon and a counter that the
// race feeds as it goes. A counting objective is won the moment its quantity is reached; a time limit is
// lost the moment the clock passes it, and never won before the finish.

#include "core/data/records/StoryObjective.h"
#include "core/ui/MenuSpritesKeys.h"

#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <vector>

namespace gf {

enum class ObjectiveResult { None = 0, Lost = 1, Won = 2 };

struct GameInterfaceObjectivesObjects {
    Ref<Node> objectiveGameObject;
    Ref<Image> iconImage;
    Ref<Label> text;
    FIELDS(objectiveGameObject, iconImage, text)
};

struct GameInterfaceObjectivesData {
    ObjectiveResult result = ObjectiveResult::None;
    /// The objective's place in `storyObjectives`.
    int index = 0;
};

class GameInterfaceObjectives final : public Behaviour {
public:
    // Parts of the rows' tween ids: "Objective2", then "Objective2Won" or "Objective2Lost".
    static constexpr const char* OBJECTIVE_TAG = "Objective";
    static constexpr const char* OBJECTIVE_WON_TAG = "Won";
    static constexpr const char* OBJECTIVE_LOST_TAG = "Lost";
    static inline Ref<GameInterfaceObjectives> data;

    /// One icon per task name in lower case.
    std::vector<MenuSpritesKeys> icons;
    std::vector<GameInterfaceObjectivesObjects> objectivesObjs;
    FIELDS(icons, objectivesObjs)

    std::vector<StoryObjective> storyObjectives;
    /// One entry per shown row, in row order.
    std::vector<GameInterfaceObjectivesData> objectivesData;

    void Setup(std::vector<StoryObjective> objectives);
    /// A progress report: the player's running total for the task (seconds for Time).
    void UpdateObjectives(StoryObjective::Task task, float amount);
    int TotalObjectives() const;
    /// Whether the stored profile already marks objective `position` of this stage as met.
    bool IsObjectiveComplete(int position) const;
    Sprite GetObjectiveIcon(const std::string& task) const;
    static std::string FormatObjectiveText(StoryObjective::Task task, const std::string& quantity);
    ObjectiveResult CheckObjectiveResult(StoryObjective::Task task, int row, float amount, int quantity);
    void AnimateObjectiveField(int row, bool won);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::ObjectiveResult, None, Lost, Won);

#pragma once
// Hides what a player without trophies has not reached yet: the first experience's elements before the first
// story stage, the competitive entry until a given stage. Also schedules the onboarding notifications.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class Button;
struct UserData;

class MenuOnboarding final : public Behaviour {
public:
    static inline Ref<MenuOnboarding> Instance;

    int unlockCompetitiveStage = 3;
    std::vector<Ref<Node>> firstUXHidden;
    std::vector<Ref<Node>> competitiveHidden;
    Ref<Button> competitiveButton;
    Ref<Node> competitiveBlockObj;
    FIELDS(unlockCompetitiveStage, firstUXHidden, competitiveHidden, competitiveButton, competitiveBlockObj)

    void Setup();
    void HiddenElements(const UserData& userData);
    bool HasCompetitiveUnlocked() const;
    int StageCompetitiveUnlock() const { return unlockCompetitiveStage; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

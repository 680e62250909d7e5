#pragma once
// The reward of the tutorial race: claimed once, at the first menu start after the race, before the
// congratulations; the start queue waits while it runs. The tutorial raises the data store's read-once flag
// (DataController::CompleteRaceTutorial) and loads the menu with "TUTORIAL".
//
//   <MenuTutorialReward/>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "menus/reveal/MenuLootBoxController.h"

namespace gf {

class MenuTutorialReward final : public Behaviour {
public:
    static inline Ref<MenuTutorialReward> Instance;

    MenuLootBoxController lootBoxControllerScript;
    bool active = false;
    bool Active() const { return active; }

    /// Reads and clears the tutorial flag; claims only for a player without experience.
    void OpenReward();
    Task<> RequestReward();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

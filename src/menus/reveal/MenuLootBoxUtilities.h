#pragma once
// The entry points other screens use to put something on the reveal screen. Each does nothing when the menu
// scene has no reveal screen.

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/SettingsTags.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace gf {

enum class LootBoxMore;

class MenuLootBoxUtilities {
public:
    /// Marks the reply's new parts in the save and refreshes the garage button's badge.
    static void AddInStorage(const std::vector<RescueRewardNewCarItemsResponse>& newItems);
    /// The box skin of a chest kind: 1 "Box", 2 "BigBox", 3 "MegaBox"; "" for any other.
    static std::string GetChestTag(int number);
    /// One single reward: `type` is "card", "silver", "gold" or "carItem". An unknown part shows nothing.
    static void OpenReward(const std::string& type, const RescueRewardItemResponse* item);
    static void OpenRewardWeapon(Weapon weapon);
    static void OpenRewardCar(Car car);
    /// The message that online races are unlocked.
    static void OpenRewardCompetitive();
    /// Locks Back and lets a box of that kind fall in; its contents come through the two callbacks.
    static void OpenLootBox(std::function<Task<>()> openBoxClick, std::function<LootBoxMore()> haveMoreBoxes,
                            int chestId, bool showCarOnFinished);
    /// Until the reveal screen has closed; then Back is unlocked.
    static Task<> WaitCloseLootBox();
};

} // namespace gf

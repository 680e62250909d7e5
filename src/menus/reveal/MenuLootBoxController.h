#pragma once
// One calling screen's walk over a reward reply on the reveal screen: each item in order, a chest as its
// boxes one after another, and at most one free chest in the controller's life. The caller keeps the
// controller alive while it awaits ShowAllItems.
//
//   MenuLootBoxController reveal; // a member of the screen
//   co_await reveal.ShowAllItems(reply, true);

#include "core/data/records/RescueRewardResponse.h"
#include "engine/tasks/Task.h"

#include <vector>

namespace gf {

enum class LootBoxMore;

class MenuLootBoxController {
public:
    std::vector<ChestRewardResponse> chests;
    int chestIndex = 0;
    /// The chest kind of the chest item being opened: 1, 2 or 3.
    int chestId = 0;
    bool canOpenFreeChest = true;

    /// Reveals the whole reply, one item after the other; new parts are marked first. Back is unlocked at the
    /// end, also when nothing could be shown.
    Task<> ShowAllItems(RescueRewardResponse rewardResponse, bool showCarOnFinished);
    /// Hands the reveal screen the next box's contents (fetching the free chest once the boxes run out).
    Task<> SendChest();
    LootBoxMore CheckIfHaveMoreChests() const;
    /// Asks the server for the one free chest of this controller.
    Task<> OpenFreeChest();
};

} // namespace gf

#pragma once
// What the local save remembers for the menus: the parts a reward brought that the player has not looked at
// yet (per car and part kind) and the tips already shown. Every change writes the save at once. It also
// answers the two badge questions that need no save: an untaken free deal today, an unwatched TV reward.

#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

struct StorageMenuData;
struct StorageMenuDataCarItems;

class MenuStorage final : public Behaviour {
public:
    static inline Ref<MenuStorage> data;

    /// Gives the save an empty menu record when it has none; writes nothing.
    void Setup();

    /// Marks a part new; any id of 0 is refused. Writes the save only when the mark is new.
    void AddItem(int carId, int typeId, int itemId);
    /// Takes a mark off, dropping a kind or a car left without marks. Writes the save unless the car or the
    /// kind had no entry.
    void ItemViewed(int carId, int typeId, int itemId);

    bool HasNewItemMainMenu() const;
    bool HasNewItemCar(int carId) const;
    bool HasNewItemType(int carId, int typeId) const;
    bool HasNewItem(int carId, int typeId, int itemId) const;
    void Save();

    bool TipAlreadyShowed(const std::string& tipName) const;
    /// Writes the save unless the tip was already recorded.
    void SaveShowedTip(const std::string& tipName);

    /// The first free deal of today; -1 when none.
    int GetStoreServerData() const;
    bool GetStoreUserData(int itemId) const;
    bool HasNewStore() const;
    bool GetRewardDailyWatchedUserData() const;
    bool HasNewRewarTv() const { return GetRewardDailyWatchedUserData(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static StorageMenuData* Menu();
    static const StorageMenuDataCarItems* FindCar(int carId);
};

} // namespace gf

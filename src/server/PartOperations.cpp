// Car parts: the owned list of a car, buying, levelling and fitting them.

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/ServerError.h"
#include "server/GameServer.h"
#include "server/Profile.h"

#include <map>

namespace gf::server {

namespace {

/// The body of "users/cars/items".
struct FitRequest {
    // Two kinds of absence differ: without the map no fitting changes, while a kind mapped to null
    // or 0 has its slot emptied. Kinds the map does not name keep their part.
    std::optional<std::map<std::string, std::optional<int>>> items;
    int weaponId = 0;
    int carId = 0;
    bool selected = false;
    FIELDS(items, weaponId, carId, selected)
};

// A part whose carId is 0 fits every car; otherwise it must match the car asked for. The returned
// reference points into the settings, whose parts list must be present.
const SettingsDataCarItem& CataloguePart(const SettingsData& settings, int itemId, int carId) {
    for (auto& item : *settings.carsItems)
        if (item.id == itemId) {
            if (item.carId != 0 && item.carId != carId) throw BadRequest("That part does not fit that car");
            return item;
        }
    throw NotFound("There is no such part");
}

// The name returned is the key that List and Slot take. A missing type is answered with 500
// because the catalogue contradicts itself, which no change to the request could cure.
std::string KindOf(const SettingsData& settings, const SettingsDataCarItem& item) {
    for (auto& type : settings.carsItemsTypes)
        if (type.id == item.typeId) return type.name;
    throw Refusal(500, kInternal, "A part of the catalogue has no kind");
}

/// Every list present, so that the client can tell an empty list from one left out.
UserDataCarAllItems Complete(const std::optional<UserDataCarAllItems>& owned) {
    // Works on a copy, so listing parts does not add empty lists to the player's profile.
    UserDataCarAllItems all = owned.value_or(UserDataCarAllItems{});
    for (auto kind : kCarPartKinds)
        if (auto* list = all.List(kind); !*list) list->emplace();
    return all;
}

// Null when the car has no lists, no list of this kind, or no such part in it. The pointer leads
// into the car's own list, so changes through it are kept by saving the profile, and adding to
// that list can invalidate it. The kind must be one that List knows, since its result is
// dereferenced unchecked.
UserDataCarItem* OwnedPart(UserDataCar& car, const std::string& kind, int itemId) {
    if (!car.allItems) return nullptr;
    auto& list = *car.allItems->List(kind);
    if (!list) return nullptr;
    for (auto& part : *list)
        if (part.itemId == itemId) return &part;
    return nullptr;
}

// Puts a part into the same reply shape as a reward, so buying and upgrading answer alike. Only a
// new part is also named in newCarItems.
RescueRewardResponse PartReply(const UserDataCarItem& part, bool isNew) {
    RescueRewardItemResponse granted;
    granted.type = "car_item";
    CarItemRewardResponse item;
    item.itemId = part.itemId;
    item.carId = part.carId;
    item.level = part.level;
    item.amount = part.amount;
    granted.carItem = item;
    RescueRewardResponse reply;
    reply.items.push_back(granted);
    if (isNew) reply.newCarItems.push_back({part.carId, part.itemId});
    return reply;
}

} // namespace

void GameServer::AddPartOperations() {
    Route("GET", "/users/cars/items", Access::Token, [](Call& call) {
        auto profile = Accounts::LoadProfile(call.db, call.account);
        return Reply(Complete(OwnedCar(profile, call.Int("carId")).allItems));
    });

    Route("POST", "/users/cars/items/buy", Access::Token, [this](Call& call) {
        int carId = call.Int("carId");
        auto& settings = catalogue.Settings();
        auto& item = CataloguePart(settings, call.Int("carItemId"), carId);
        if (!item.canBeBought) throw Forbidden("That part is not for sale");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, carId);
        std::string kind = KindOf(settings, item);
        // Ownership is settled before Pay, so a repeated purchase is refused without a charge.
        if (OwnedPart(car, kind, item.id)) throw AlreadyDone("The player already owns that part");
        // Rarity counts from 1, so rarity 1 reads the first price. A rarity outside the table
        // makes at() throw before anything is paid.
        auto& price = settings.carItems.buyRarities.at(size_t(item.rarity - 1));
        Pay(profile, price.costType, price.costValue);

        UserDataCarItem part;
        part.itemId = item.id;
        // The car asked for is recorded, not the catalogue's carId, which is 0 for a part that
        // fits every car.
        part.carId = carId;
        part.level = 1;
        // Both the set of lists and the list of this kind may be absent, and each must exist
        // before the part is added.
        if (!car.allItems) car.allItems.emplace();
        auto& list = *car.allItems->List(kind);
        if (!list) list.emplace();
        list->push_back(part);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(PartReply(part, true));
    });

    Route("POST", "/users/cars/items/upgrade", Access::Token, [this](Call& call) {
        int carId = call.Int("carId");
        auto& settings = catalogue.Settings();
        auto& item = CataloguePart(settings, call.Int("carItemId"), carId);
        if (!item.hasLevel) throw BadRequest("That part has no levels");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, carId);
        std::string kind = KindOf(settings, item);
        auto* part = OwnedPart(car, kind, item.id);
        if (!part) throw NotFound("The player does not own that part");
        auto& levels = settings.carItems.upgradeLevels;
        // Entry 0 leads from level 1 to 2, so with four entries a part at level 4 can still rise
        // and level 5 is the highest.
        if (part->level < 1 || part->level > int(levels.size())) throw AlreadyDone("That part is at its highest level");
        auto& step = levels[size_t(part->level - 1)];
        // Duplicates are spent along with the price, and both are checked before the part changes.
        // With 7 held and 5 needed, 2 remain after the upgrade.
        if (part->amount < step.upgradeAmount) throw NotEnough("Not enough duplicates of that part");
        Pay(profile, step.costType, step.costValue);
        part->amount -= step.upgradeAmount;
        part->level += 1;
        // A slot holds its own copy of the part, so a fitted part must be copied again or the car
        // would keep the old level.
        auto& fitted = *car.items.Slot(kind);
        if (fitted && fitted->itemId == part->itemId) fitted = *part;
        UserDataCarItem reply = *part;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(PartReply(reply, false));
    });

    Route("POST", "/users/cars/items", Access::Token, [](Call& call) {
        FitRequest request;
        std::string error;
        if (!ReadJson(call.Body(), request, error)) throw BadRequest("The body is not the expected JSON: " + error);
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, request.carId);
        if (request.items) {
            // Slots change in memory as the map is walked. A refusal at a later kind throws before
            // SaveProfile, so the earlier changes are not stored and the request takes effect
            // whole or not at all.
            for (auto& [kind, itemId] : *request.items) {
                auto* slot = car.items.Slot(kind);
                if (!slot) throw BadRequest("No such part kind '" + kind + "'");
                if (!itemId || *itemId == 0) {
                    slot->reset();
                    continue;
                }
                auto* part = OwnedPart(car, kind, *itemId);
                if (!part) throw NotFound("The player does not own that part");
                *slot = *part;
            }
        }
        // A weaponId of 0 leaves the weapon as it is; any positive one must be among this car's
        // weapons.
        if (request.weaponId > 0) {
            if (std::none_of(car.weapons.begin(), car.weapons.end(), [&](auto& w) { return w.id == request.weaponId; }))
                throw NotFound("That car has no such weapon");
            car.selectedWeapon = request.weaponId;
        }
        // False does not deselect the car; it leaves the player's choice unchanged. OwnedCar has
        // already proved that the player owns this one.
        if (request.selected) profile.selectedCar = request.carId;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(ServerSuccess{});
    });
}

} // namespace gf::server

#pragma once
// A race participant: the local player, a remote player or a bot. Every car of a race is built from one.
// Participants are shared, never copied: later edits by the identity service reach every holder.

#include "core/data/records/SettingsTags.h"
#include "core/data/records/UserDataCar.h"
#include "core/data/records/UserDataCarItemAttributes.h"
#include "engine/content/Fields.h"

#include <memory>
#include <string>
#include <string_view>

namespace gf {

struct PlayerDataUser {
    /// Shown above the car, in the feed, waiting list, podium and end screens.
    std::string username;
    /// The local player's totals; 0 for everyone else.
    int trophies = 0;
    int experience = 0;
    FIELDS(username, trophies, experience)
};

/// Upgrade levels, one per card kind, in CardTypes order.
struct PlayerDataCarLevel {
    int shield = 0;
    int damage = 0;
    int motor = 0;
    int turbo = 0;
    int rotate = 0;
    FIELDS(shield, damage, motor, turbo, rotate)

    int& Of(CardTypes type);
    int Of(CardTypes type) const;
    /// Every level set to one value, as bots are.
    static PlayerDataCarLevel All(int level) { return {level, level, level, level, level}; }
};

/// The style names of the equipped parts, one per part kind in kCarPartKinds order; "" when nothing is equipped.
struct PlayerDataCarContentsItems {
    std::string wheel = "";
    std::string pole = "";
    std::string color = "";
    std::string rear = "";
    std::string front = "";
    std::string side = "";
    std::string cockpit = "";
    std::string roof = "";
    std::string trunk = "";
    std::string hood = "";
    FIELDS(wheel, pole, color, rear, front, side, cockpit, roof, trunk, hood)

    /// The slot of a part kind ("roof"); null for any other name.
    std::string* Slot(std::string_view kind);
    const std::string* Slot(std::string_view kind) const;
};

struct PlayerDataCar {
    /// Catalogue id of the local player's car; 0 for bots and remote cars.
    int id = 0;
    /// The car model, a Car name ("KissingBug").
    std::string tag;
    std::string pilot;
    /// Display name from the settings car entry.
    std::string name;
    bool isBoss = false;
    /// Trophies won with this car by the local player; 0 for others.
    int trophies = 0;
    Weapon weapon = Weapon::GatlingGun;
    PlayerDataCarLevel level;
    UserDataCarItemAttributes attributes;
    PlayerDataCarContentsItems items;
    FIELDS(id, tag, pilot, name, isBoss, trophies, weapon, level, attributes, items)
};

struct PlayerData {
    std::shared_ptr<PlayerDataUser> user = std::make_shared<PlayerDataUser>();
    /// Replaced whole when the player's car changes; story bots hand theirs over from the stage set-up.
    std::shared_ptr<PlayerDataCar> car = std::make_shared<PlayerDataCar>();
    FIELDS(user, car)
};

} // namespace gf

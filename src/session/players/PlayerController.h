#pragma once
// Who races: the local player's participant, rebuilt from the profile whenever it changes, and the bots',
// competitive ones from a trophy count and story ones from a stage's list. Kept across scene loads.

#include "core/data/records/PlayerData.h"
#include "core/data/records/ServerError.h"
#include "core/data/records/SettingsData.h"
#include "core/data/records/UserData.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class RaceCar;

class PlayerController final : public Behaviour {
public:
    static inline Ref<PlayerController> playerController;
    /// The league division of the league race being set up; none outside one. The competitive mode answers.
    static inline std::function<std::optional<int>()> leagueDivision;

    /// The guns a competitive bot may carry; the EMP and the bazooka are never among them.
    static constexpr std::array<Weapon, 8> botWeapons = {
        Weapon::GatlingGun,   Weapon::GrenadeLauncher, Weapon::Shotgun, Weapon::LaserWeapon,
        Weapon::DoubleCannon, Weapon::MissileLauncher, Weapon::MiniGun, Weapon::Flamethrower};

    /// Null until first built and after ResetPlayerData. Races hold it, so edits reach a racing car.
    std::shared_ptr<PlayerData> playerData;

    // The local player.
    void UpdatePlayer(const UserData& user, const SettingsData& setting);
    /// Rebuilds the car when a car is selected; keeps it otherwise.
    void UpdateCar(const UserData& user, const SettingsData& setting);
    static std::shared_ptr<PlayerDataCar> CreateCarData(const UserData& user, const SettingsData& setting);
    /// Takes the selected car's selected gun and its damage level.
    void UpdateCarWeapon(const UserData& user);
    /// Checks the car a race start or join returned against the one raced: an empty error when its model
    /// differs, else takes its levels.
    std::optional<ServerError> UpdateCarSelected(const UserDataCar& userCar);
    void UpdateCarItems(const UserDataCarCurrentItems& items, const std::string& type, const std::string& style);
    void UpdateCarItemsAttributes(const UserDataCarCurrentItems& items);
    void UpdateUsername(const std::string& username);
    std::shared_ptr<PlayerData> GetPlayerData() const { return playerData; }
    void ResetPlayerData() { playerData = nullptr; }

    /// The bonuses of the equipped parts, each capped at 12, with the data store's rarity table.
    static UserDataCarItemAttributes GetAttributes(const UserDataCarCurrentItems& items);
    static UserDataCarItemAttributes GetAttributes(const UserDataCarCurrentItems& items, int buyRarities);
    /// A part at `level` raises the first level - 1 attributes its list names; a rare one's later steps by 2.
    static void UpdateCarAttributesValue(UserDataCarItemAttributes& attributes, int level, int rarity,
                                         const std::vector<std::string>& carAttributes);
    static void UpdateCarAttributesValue(UserDataCarItemAttributes& attributes, int level, int rarity,
                                         const std::vector<std::string>& carAttributes, int buyRarities);
    /// The level a player's car shows: its power within 5..30.
    static int GetLevelLabel(const PlayerData& player);

    // Bots.
    /// A competitive bot of car model `tag` with a random gun, as strong as the race's trophies say.
    std::shared_ptr<PlayerData> CreateRaceGameBot(const std::string& tag, const SettingsData& setting,
                                                  const RaceCar* raceCarScript, bool withoutItem, bool botsNames);
    /// The trophies that set a bot's strength: the league division's in a league race, else the player car's.
    static int GetTrophies(const PlayerData* player, const SettingsData& setting);
    static std::shared_ptr<PlayerData> CreateRaceGameBotWithWeapon(const std::string& tag, const SettingsData& setting,
                                                                   int trophies, Weapon weapon,
                                                                   const RaceCar* raceCarScript, bool withoutItem,
                                                                   bool botsNames);
    /// A story opponent in grid slot `index`, driving the stage's own car record: its damage level drops by a
    /// third each time, and its parts follow `num`, so a stage's bots dress alike on every try.
    static std::shared_ptr<PlayerData> CreateStoryBot(const RaceCar* raceCarScript,
                                                      std::shared_ptr<PlayerDataCar> botDataCar, int index, int num);
    /// As above, with the car catalogue given.
    static std::shared_ptr<PlayerData> CreateStoryBot(const RaceCar* raceCarScript,
                                                      std::shared_ptr<PlayerDataCar> botDataCar, int index, int num,
                                                      const std::vector<SettingsDataCar>& cars);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace gf

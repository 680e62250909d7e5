#pragma once
// The showcase car: the player's car as a live race car idling on the stage behind the sub-menus. The garage
// and the rankings swap it for another car that enters beside it; the camera rig glides over and the old
// car goes once the camera is on the new one.
//
//   <MenuMainCar carPosition="Spawn" mainCamera="/Stage/Camera" delayAudioSeconds="0.6"/>

#include "core/data/records/PlayerData.h"
#include "core/data/records/UserData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "race/car/RaceCarSettings.h"
#include "race/weapon/RaceCarWeaponSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class CameraRig;
class Label;
class LocalizedLabel;
class RaceCar;
struct UserDataCarCurrentItems;

class MenuMainCar final : public Behaviour {
public:
    /// Where a new car stands against the spawn point (or the shown car).
    enum class MenuMainCarPosition { Fake = 0, Top = 1, Left = 2, Right = 3 };

    static inline Ref<MenuMainCar> data;

    Ref<Node> carPosition;
    float speed = 0;
    float delayAudioSeconds = 0.5f;
    Ref<CameraRig> mainCamera;
    /// The plate that names the shown car: its model for the player's own, its driver for anyone else's.
    Ref<LocalizedLabel> carNameLabel;
    Ref<Label> playerNameLabel;
    FIELDS(carPosition, speed, delayAudioSeconds, mainCamera, carNameLabel, playerNameLabel)

    /// The body of the newest car; null before the first.
    Ref<Node> car;
    /// Seconds until the menu sound; > 0 while one is pending.
    float audioDate = 0;
    /// The live cars, oldest first; the last is the one shown.
    std::vector<Ref<RaceCar>> raceCarsScriptList;

    void ShowCarStart(RaceCar* raceCarObj, bool playCarNameAudio);
    void ChangeCar(int carId, bool isLeft, float deplay);
    void ShowRankingCar(const UserData& user, bool firstCar);
    void ChangeCarWeapon(int carWeaponId);
    void SelectItem(const UserDataCarCurrentItems& items, const std::string& type, const std::string& style);
    void ResetCarItems();
    void ChangeItemsMenu(const std::string& type);
    void StopCar();
    void TurnOnCar();

    RaceCar* RaceCarScript() const;
    const RaceCarSettings* GetCarSettings() const;
    const RaceCarSettingsWeapon* GetCarSettingsWeapon() const;
    static void SetMotor(RaceCar& raceCar);

    static float GetCarPositionXVariation(MenuMainCarPosition slot);
    static float GetCarPositionYVariation(MenuMainCarPosition slot);
    /// The car template of a model tag; none unless the tag is exactly a car's name, so no other text
    /// ever reaches a template lookup.
    static std::optional<std::string> CarTemplate(const std::string& carTag);

    /// Builds the car of a participant in a slot; null when its model has no car.
    RaceCar* CreateCarObject(std::shared_ptr<PlayerData> playerData, MenuMainCarPosition slot);
    Task<> AddRaceCar(Ref<RaceCar> raceCar, float deplay, bool playCarNameAudio);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void DestroyOldest();
    void ShowName(const RaceCar& raceCar);
    /// The player's own car record, or null before the profile is in.
    std::shared_ptr<PlayerData> PlayerCar() const;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuMainCar::MenuMainCarPosition, Fake, Top, Left, Right);

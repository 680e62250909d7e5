#pragma once
// The garage: the game's cars one at a time on the showcase stand, paged with arrows or sideways swipes.
// Every car shown becomes the profile's selected car at once; leaving on a car the player does not own brings
// the last owned one back, and the hub then saves the choice.
//
//   <MenuCarSelection cars="Eleanor; Predator; ..." logoImage="Logo" circlesImages="Dots/1; Dots/2; ..."/>

#include "core/data/records/SettingsTags.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"
#include "menus/garage/MenuCarSelectionUtilities.h"

#include <deque>
#include <vector>

namespace gf {

enum class MenuInterfaces;
class MenuCarSelectionWeapons;
class MenuCarSelectionWeaponsItem;
class Swipe;
struct SettingsDataCarWeapon;

/// Sideways swipes in the middle band of the screen page the carousel, from a second after they are enabled.
class MenuCarSelectionSwipe final : public Behaviour {
public:
    Ref<Swipe> swipeScript;
    float timeToStartActive = 1;
    float timeToStart = 0;

    void Active();
    void Disable();

protected:
    void Awake() override;
    void Update() override;
};

/// The logo of the car shown, and the lock label over a car not yet unlocked.
class MenuCarSelectionPresentation final : public Behaviour {
public:
    static constexpr const char* CHARACTER_BLOCKED_TAG = "CarSelectionLock";
    Ref<Image> logoImage;
    Ref<LocalizedLabel> carNameLocalizeStringEvent;
    Ref<LocalizedLabel> carBlockedLocalizeStringEvent;

    void StartImages();
    void UpdateImages(bool blocked);
    void ShowBlock();

protected:
    void Start() override;
};

/// What only an owned car offers: the weapons, customisation and its new-part badge.
class MenuCarSelectionBought final : public Behaviour {
public:
    static constexpr const char* GARAGE_BOUGHT_TAG = "GarageBought";
    static constexpr const char* GARAGE_CUSTOMIZE_BUTTON_NEW_ITEM_TAG = "GarageCustomizeNewItem";
    bool showed = false;

    void Active();
    void Animate();
    void AnimateNewLabel();
    void SelectCar();
};

/// The garage's own backdrop, swapped in under a black cover.
class MenuCarSelectionBackground final : public Behaviour {
public:
    static constexpr const char* GARAGE_BLACK_BACKGROUND_TAG = "GarageBlackBackground";
    bool showed = false;
    Ref<Node> garageObj;

    void Open();
    void Close();
    Task<> OpenGarage(bool show);

protected:
    void Start() override;
};

/// The page dots: dot i stands for catalogue car id i + 1, whatever the carousel order.
class MenuCarSelectionCircles final : public Behaviour {
public:
    std::deque<Ref<Image>> circles;
    Color selectedColor{1, 1, 1, 1};
    Color unselectedColor{1, 1, 1, 0.3f};
    int index = 0;

    void Setup(int value);
    void Change(int value);

protected:
    void Start() override;
};

class MenuCarSelection final : public Behaviour {
public:
    enum class UserCarStatus { Available = 0, Unlocked = 1, Blocked = 2 };

    static inline Ref<MenuCarSelection> data;

    Ref<AudioSource> audioSource;
    std::vector<Car> cars;
    Ref<Node> garageBackgroundObj;
    Ref<Image> logoImage;
    /// The name beside the logo.
    Ref<LocalizedLabel> carNameLocalizeStringEvent;
    Ref<LocalizedLabel> carBlockedLocalizeStringEvent;
    std::deque<Ref<MenuCarSelectionWeaponsItem>> weaponScripts;
    Ref<Node> weaponContainer;
    Ref<Image> weaponImage;
    Ref<LocalizedLabel> weaponLocalizeStringEvent;
    Color weaponSelectedColor{1, 1, 1, 1};
    Color weaponNoneColor{1, 1, 1, 1};
    float weaponImageUnavailableAlpha = 0.5f;
    std::deque<Ref<Image>> circlesImages;
    Color circlesSelectedColor{1, 1, 1, 1};
    Color circlesUnselectedColor{1, 1, 1, 0.3f};
    FIELDS(audioSource, cars, garageBackgroundObj, logoImage, carNameLocalizeStringEvent, carBlockedLocalizeStringEvent,
           weaponScripts, weaponContainer, weaponImage, weaponLocalizeStringEvent, weaponSelectedColor, weaponNoneColor,
           weaponImageUnavailableAlpha, circlesImages, circlesSelectedColor, circlesUnselectedColor)

    Ref<MenuCarSelectionSwipe> swipeScript;
    Ref<MenuCarSelectionPresentation> presentationScript;
    Ref<MenuCarSelectionWeapons> weaponsScript;
    Ref<MenuCarSelectionBought> boughtScript;
    Ref<MenuCarSelectionBackground> backgroundScript;
    Ref<MenuCarSelectionCircles> circlesScript;

    UserCarStatus carStatus = UserCarStatus::Available;
    UserCarStatus lastCarStatus = UserCarStatus::Available;
    int currentCarId = 0;
    int lastCarIdActive = 0;
    MenuCarsOrder carsOrder;
    bool canChangeCar = false;
    bool invertDirection = false;
    MenuInterfaces lastScene{};

    int CurrentCarId() const { return currentCarId; }
    bool CanChangeCar() const { return canChangeCar; }
    MenuInterfaces LastScene() const { return lastScene; }
    void SetLasScene(MenuInterfaces value) { lastScene = value; }

    void Setup();
    void OpenScene(bool isBack);
    void CloseScene(bool isIntentary);
    void CloseSceneToMain(float carChangeDelay);
    void ArrowRight();
    void ArrowLeft();
    void ArrowChange(int index);
    void ChangeCar(int carId);
    void UpdateStatus();
    void BuyNewCar();
    void UpdateButton();
    void SetAllowChangeCar(bool value) { canChangeCar = value; }
    void ActiveSwipe();
    void DisableSwipe();

    // The weapon panel.
    void UpdateWeaponList();
    void OpenWeaponList();
    void CloseWeaponList(bool exitScene);
    void CloseWeaponListBack() { CloseWeaponList(false); }
    void ChangeCarWeapon(int carWeaponId);
    void BuyCarWeapon(const SettingsDataCarWeapon& carWeapon);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuCarSelection::UserCarStatus, Available, Unlocked, Blocked);

/*
 * Drives the garage carousel: which car is shown, whether it is owned, buyable or blocked, and
 * what the surrounding elements display. Awake adds helper components for swiping, logo and lock
 * label, weapons, owned-car elements, backdrop and page dots, and several of them copy their
 * references from the garage in Start. Setup must run before the arrows are used, since it builds
 * the order they step through. Arrows and swipes end in ChangeCar, which switches the showcase
 * first, then works out the status and refreshes the rest from it. lastCarIdActive remembers the
 * last owned car, and CloseSceneToMain returns to it.
 */
#include "menus/garage/MenuCarSelection.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "core/ui/Swipe.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "menus/common/MenuStorage.h"
#include "menus/garage/MenuBuyCar.h"
#include "menus/garage/MenuCarDescription.h"
#include "menus/garage/MenuCarSelectionWeapons.h"
#include "menus/garage/MenuCarStats.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/hub/MenuMenus.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/showcase/MenuMainCar.h"
#include "menus/tips/MenuTips.h"
#include "race/car/RaceCar.h"

namespace gf {

GF_BEHAVIOUR(MenuCarSelection);
GF_OPERATION(MenuCarSelection, ArrowRight);
GF_OPERATION(MenuCarSelection, ArrowLeft);
GF_OPERATION(MenuCarSelection, UpdateButton);
GF_OPERATION(MenuCarSelection, ActiveSwipe);
GF_OPERATION(MenuCarSelection, DisableSwipe);
GF_OPERATION(MenuCarSelection, OpenWeaponList);
GF_OPERATION(MenuCarSelection, CloseWeaponListBack);

namespace {

MenuCarSelection* Garage() {
    return MenuCarSelection::data.Get();
}

} // namespace

// --- Swiping ---

void MenuCarSelectionSwipe::Awake() {
    swipeScript = &node().Add<Swipe>();
    // Starts disabled, so no swipe is read until the garage calls Active.
    swipeScript->SetEnabled(false);
}

void MenuCarSelectionSwipe::Active() {
    if (Swipe* swipe = swipeScript.Get()) {
        // Drops whatever gesture was recorded earlier, so an old swipe does not turn the carousel
        // when the garage opens.
        swipe->Reset();
        swipe->SetEnabled(true);
    }
    timeToStart = 0;
}

void MenuCarSelectionSwipe::Disable() {
    if (Swipe* swipe = swipeScript.Get()) swipe->SetEnabled(false);
}

void MenuCarSelectionSwipe::Update() {
    Swipe* swipe = swipeScript.Get();
    if (!swipe || !swipe->Enabled()) return;
    timeToStart += Time::DeltaTime();
    // Swipes are ignored until the delay has passed since Active, so the gesture or tap that
    // opened the screen is not taken for one.
    if (timeToStart < timeToStartActive) return;
    if (!swipe->SwipeLeft() && !swipe->SwipeRight()) return;
    float height = UiLayout::ScreenSize().y;
    // Guards the division below while the screen has no size.
    if (height <= 0) return;
    // Swipes over the stat rows or the buttons along the edges are not meant for the carousel.
    float y = swipe->LastPosition().y / height;
    // Only the middle half of the height counts: on a screen 1000 high, a swipe ending at 500 is
    // accepted, while 250 and 750 are already outside.
    if (y <= 0.25f || y >= 0.75f) return;
    if (MenuCarSelection* garage = Garage()) {
        // Swiping left brings in the next car, as the right arrow does.
        if (swipe->SwipeLeft())
            garage->ArrowRight();
        else
            garage->ArrowLeft();
    }
}

// --- Logo and lock label ---

void MenuCarSelectionPresentation::Start() {
    if (MenuCarSelection* garage = Garage()) {
        // This component is added from code, so it takes its references from the garage, whose
        // Awake sets data before adding it.
        logoImage = garage->logoImage;
        carNameLocalizeStringEvent = garage->carNameLocalizeStringEvent;
        carBlockedLocalizeStringEvent = garage->carBlockedLocalizeStringEvent;
    }
}

void MenuCarSelectionPresentation::StartImages() {
    auto* showcase = MenuMainCar::data.Get();
    // Reads the car from the showcase, not from currentCarId, so the showcase has to be switched
    // before this runs.
    const RaceCarSettings* settings = showcase ? showcase->GetCarSettings() : nullptr;
    if (!settings) return;
    if (Image* logo = logoImage.Get()) logo->sprite = settings->logo;
    // A tag that does not parse leaves the previous name in place.
    if (LocalizedLabel* name = carNameLocalizeStringEvent.Get())
        if (auto model = ParseTag<Car>(settings->tag)) name->SetKey(MenuPilot::CarName(*model));
}

void MenuCarSelectionPresentation::UpdateImages(bool blocked) {
    StartImages();
    if (blocked)
        ShowBlock();
    else
        AnimatorUtilities::AnimateElement(CHARACTER_BLOCKED_TAG, false);
}

void MenuCarSelectionPresentation::ShowBlock() {
    auto details = MenuMain::GetCarSelectedDetails();
    // The car's name goes in before the label is animated, so it does not appear with the previous
    // car's name.
    if (LocalizedLabel* label = carBlockedLocalizeStringEvent.Get(); label && details.settings) {
        LocalizationUtilities::SetLocalVariable(*label, LocalizationUtilities::TableName::Cars, "carName",
                                                MenuPilot::CarName(*details.settings));
        LocalizationUtilities::RefreshText(*label);
    }
    AnimatorUtilities::AnimateElement(CHARACTER_BLOCKED_TAG, true);
}

// --- Owned-car elements ---

void MenuCarSelectionBought::Active() {
    // Shows the elements without testing ownership; the garage calls this on opening and after a
    // purchase. SelectCar is the one that tests.
    showed = true;
    Animate();
    AnimateNewLabel();
}

void MenuCarSelectionBought::Animate() {
    AnimatorUtilities::AnimateElement(GARAGE_BOUGHT_TAG, showed);
}

void MenuCarSelectionBought::AnimateNewLabel() {
    auto* storage = MenuStorage::data.Get();
    int carId = MenuCarSelectionUtilities::GetUserCarId();
    // Without storage the "new item" mark is simply off.
    AnimatorUtilities::AnimateElement(GARAGE_CUSTOMIZE_BUTTON_NEW_ITEM_TAG, storage && storage->HasNewItemCar(carId));
}

void MenuCarSelectionBought::SelectCar() {
    auto* store = DataController::data.Get();
    bool owned = store && store->user && MenuMain::GetSelectedCarDetails(store->user->selectedCar);
    // Animates only on a change, so browsing from one owned car to another does not replay the
    // transition. The new-item label depends on the car and is refreshed regardless.
    if (owned != showed) {
        showed = owned;
        Animate();
    }
    AnimateNewLabel();
}

// --- Backdrop ---

void MenuCarSelectionBackground::Start() {
    if (MenuCarSelection* garage = Garage()) garageObj = garage->garageBackgroundObj;
}

void MenuCarSelectionBackground::Open() {
    if (!showed) StartTask(OpenGarage(true));
}

void MenuCarSelectionBackground::Close() {
    if (showed) StartTask(OpenGarage(false));
}

Task<> MenuCarSelectionBackground::OpenGarage(bool show) {
    // Set before the first wait, so a second Open during the fade finds the garage already shown
    // and starts nothing.
    showed = show;
    AnimatorUtilities::ResetElement(GARAGE_BLACK_BACKGROUND_TAG);
    AnimatorUtilities::AnimateElement(GARAGE_BLACK_BACKGROUND_TAG, true);
    // The backdrop is switched only after the black cover's animation has finished, which hides
    // the swap; the cover is then taken away.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(GARAGE_BLACK_BACKGROUND_TAG));
    if (Node* backdrop = garageObj.Get()) backdrop->SetActive(show);
    AnimatorUtilities::AnimateElement(GARAGE_BLACK_BACKGROUND_TAG, false);
}

// --- Page dots ---

void MenuCarSelectionCircles::Start() {
    if (MenuCarSelection* garage = Garage()) {
        circles = garage->circlesImages;
        selectedColor = garage->circlesSelectedColor;
        unselectedColor = garage->circlesUnselectedColor;
    }
}

void MenuCarSelectionCircles::Setup(int value) {
    index = value;
    // Repaints all the dots, so it is right whatever state they were in; Change touches only the
    // old and the new one.
    for (auto& dot : circles)
        if (Image* image = dot.Get()) image->color = unselectedColor;
    // An index outside the list lights nothing: with five dots, 2 lights the third, while -1 and 5
    // leave all of them unselected.
    if (index >= 0 && index < static_cast<int>(circles.size()))
        if (Image* image = circles[index].Get()) image->color = selectedColor;
}

void MenuCarSelectionCircles::Change(int value) {
    // The old dot has to be repainted before index is overwritten, as index is the only record of
    // it.
    if (index >= 0 && index < static_cast<int>(circles.size()))
        if (Image* image = circles[index].Get()) image->color = unselectedColor;
    index = value;
    if (index >= 0 && index < static_cast<int>(circles.size()))
        if (Image* image = circles[index].Get()) image->color = selectedColor;
}

// --- The garage ---

void MenuCarSelection::Awake() {
    // Set before the helpers are added, because they look the garage up through data.
    data = this;
    swipeScript = &node().Add<MenuCarSelectionSwipe>();
    presentationScript = &node().Add<MenuCarSelectionPresentation>();
    weaponsScript = &node().Add<MenuCarSelectionWeapons>();
    boughtScript = &node().Add<MenuCarSelectionBought>();
    backgroundScript = &node().Add<MenuCarSelectionBackground>();
    circlesScript = &node().Add<MenuCarSelectionCircles>();
}

void MenuCarSelection::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuCarSelection::Setup() {
    carsOrder = MenuCarSelectionUtilities::CreateCarsOrder(cars);
    // Both ids start at the user's own car, so leaving without browsing makes CloseSceneToMain
    // return at once.
    currentCarId = lastCarIdActive = MenuCarSelectionUtilities::GetUserCarId();
}

void MenuCarSelection::OpenScene(bool isBack) {
    if (!isBack)
        if (AudioSource* sound = audioSource.Get()) sound->Play();
    canChangeCar = true;
    if (auto* carStats = MenuCarStats::stats.Get()) carStats->UpdateStats();
    if (auto* description = MenuCarDescription::data.Get()) description->UpdateData();
    // Coming back from another screen finds the backdrop up and the car stopped, so those steps,
    // like the sound above, belong to a fresh opening only.
    if (!isBack) {
        if (auto* background = backgroundScript.Get()) background->Open();
        if (auto* showcase = MenuMainCar::data.Get()) showcase->StopCar();
    }
    if (auto* weapons = weaponsScript.Get()) weapons->UpdateData();
    if (auto* presentation = presentationScript.Get()) presentation->StartImages();
    if (auto* swipe = swipeScript.Get()) swipe->Active();
    if (auto* bought = boughtScript.Get()) bought->Active();
    // Dots follow the car id, not its place in carsOrder: id 1 lights dot 0.
    if (auto* circles = circlesScript.Get()) circles->Setup(currentCarId - 1);
    if (auto* tips = MenuTips::Instance.Get()) tips->Show(MenuTips::Screen::GARAGE);
}

void MenuCarSelection::CloseScene(bool isIntentary) {
    // With the flag set, the backdrop and the stopped car stay as they are; the lock label and
    // swiping are switched off in both cases.
    if (!isIntentary) {
        if (auto* background = backgroundScript.Get()) background->Close();
        if (auto* showcase = MenuMainCar::data.Get()) showcase->TurnOnCar();
    }
    if (auto* presentation = presentationScript.Get()) presentation->UpdateImages(false);
    if (auto* swipe = swipeScript.Get()) swipe->Disable();
}

void MenuCarSelection::CloseSceneToMain(float carChangeDelay) {
    if (currentCarId == lastCarIdActive) return;
    // Must precede UpdateStatus, which copies currentCarId into lastCarIdActive for an owned car.
    // Having browsed from owned car 2 to locked car 5, the order here makes both ids 2 again.
    currentCarId = lastCarIdActive;
    if (auto* showcase = MenuMainCar::data.Get()) showcase->ChangeCar(lastCarIdActive, false, carChangeDelay);
    UpdateStatus();
}

void MenuCarSelection::ArrowRight() {
    int index = carsOrder.IndexOf(currentCarId) + 1;
    // Past the end the carousel wraps: with five cars, index 4 plus 1 becomes 0. The flag tells
    // ChangeCar that the index drop is still a step to the right.
    if (index >= carsOrder.Count()) {
        invertDirection = true;
        index = 0;
    }
    ChangeCar(MenuCarSelectionUtilities::GetCarIdByIndex(carsOrder, index));
}

void MenuCarSelection::ArrowLeft() {
    int index = carsOrder.IndexOf(currentCarId) - 1;
    // The mirror case: from index 0 the step goes to the last car, and the flag marks the jump up
    // as a step to the left.
    if (index < 0) {
        invertDirection = true;
        index = carsOrder.Count() - 1;
    }
    ChangeCar(MenuCarSelectionUtilities::GetCarIdByIndex(carsOrder, index));
}

void MenuCarSelection::ArrowChange(int index) {
    ChangeCar(MenuCarSelectionUtilities::GetCarIdByIndex(carsOrder, index));
}

void MenuCarSelection::ChangeCar(int carId) {
    if (!canChangeCar || !MenuMainSearch::CanChangeCar()) return;
    // An id the carousel does not hold (an empty carousel's 0) has no car to show.
    if (carId == 0 || !MenuCarSelectionUtilities::GetCarCarById(carId)) return;
    int a = carsOrder.IndexOf(carId), b = carsOrder.IndexOf(currentCarId);
    bool wrapped = invertDirection;
    // Used up by this one change, so a later direct jump through ArrowChange is judged by its
    // indices alone.
    invertDirection = false;
    if (auto* showcase = MenuMainCar::data.Get()) {
        // True means moving towards lower indices. An ordinary step right from 1 to 2 gives false;
        // wrapping right from 4 to 0 gives true by index, and the flag turns it back to false, so
        // both move the same way.
        showcase->ChangeCar(carId, (a < b) != wrapped, 0);
        showcase->StopCar();
    }
    if (auto* carStats = MenuCarStats::stats.Get()) carStats->UpdateStats();
    if (auto* description = MenuCarDescription::data.Get()) description->UpdateData();
    // Set before UpdateStatus, which may store it as the last owned car.
    currentCarId = carId;
    UpdateStatus();
    // Relies on the carStatus that UpdateStatus has just worked out; asked earlier, it would show
    // the lock label for the previous car.
    if (auto* presentation = presentationScript.Get()) presentation->UpdateImages(carStatus == UserCarStatus::Blocked);
    if (auto* weapons = weaponsScript.Get()) weapons->UpdateData();
    if (auto* bought = boughtScript.Get()) bought->SelectCar();
    if (auto* circles = circlesScript.Get()) circles->Setup(currentCarId - 1);
}

void MenuCarSelection::UpdateStatus() {
    auto details = MenuMain::GetCarSelectedDetails();
    auto* store = DataController::data.Get();
    // Ownership wins over the unlocked list. A car not owned is Unlocked if its id is in
    // carsUnlocked and Blocked otherwise, including when the store, user or settings are missing.
    if (details.userInfo) {
        carStatus = UserCarStatus::Available;
        lastCarIdActive = currentCarId;
    } else {
        bool unlocked = false;
        if (store && store->user && details.settings)
            for (int id : store->user->carsUnlocked) unlocked = unlocked || id == details.settings->id;
        carStatus = unlocked ? UserCarStatus::Unlocked : UserCarStatus::Blocked;
    }
    // Only an Unlocked car shows a price: an owned one needs none and a blocked one cannot be
    // bought yet.
    if (auto* buy = MenuBuyCar::data.Get()) buy->UpdateBuyButton(carStatus == UserCarStatus::Unlocked);
    lastCarStatus = carStatus;
}

void MenuCarSelection::BuyNewCar() {
    if (auto* carStats = MenuCarStats::stats.Get()) carStats->UpdateStats();
    // The car on show stays the same, but the store now lists it as owned, so the status becomes
    // Available, the price tag goes and lastCarIdActive moves to it. The store must therefore be
    // updated before this is called.
    UpdateStatus();
    if (auto* presentation = presentationScript.Get()) presentation->UpdateImages(false);
    if (auto* bought = boughtScript.Get()) bought->Active();
}

void MenuCarSelection::UpdateButton() {
    // Keeps a car that is not owned from becoming the one CloseSceneToMain returns to.
    if (carStatus == UserCarStatus::Available) lastCarIdActive = currentCarId;
}

void MenuCarSelection::ActiveSwipe() {
    if (auto* swipe = swipeScript.Get()) swipe->Active();
}

void MenuCarSelection::DisableSwipe() {
    if (auto* swipe = swipeScript.Get()) swipe->Disable();
}

// --- The weapon panel ---

void MenuCarSelection::UpdateWeaponList() {
    if (auto* weapons = weaponsScript.Get()) weapons->UpdateData();
}

void MenuCarSelection::OpenWeaponList() {
    if (Node* container = weaponContainer.Get())
        if (auto* rect = container->Get<RectTransform>()) rect->at = {0, 0};
    // Off while the panel is up, so dragging through the weapons does not also turn the carousel.
    DisableSwipe();
    if (auto* weapons = weaponsScript.Get()) weapons->AnimateContainer(true);
    if (auto* search = MenuMainSearch::data.Get(); search && search->status == MenuSearchStatus::Searching)
        search->CancelSearching(true);
    if (auto* back = MenuBackAction::Instance.Get())
        back->AddModalAction([self = Ref<MenuCarSelection>(this)] {
            if (auto* garage = self.Get()) garage->CloseWeaponListBack();
        });
}

void MenuCarSelection::CloseWeaponList(bool exitScene) {
    // When the whole scene is being left, swiping stays off instead of being switched on again
    // behind the next screen.
    if (!exitScene) ActiveSwipe();
    if (auto* weapons = weaponsScript.Get()) weapons->AnimateContainer(false);
    // Takes off the entry OpenWeaponList added, so this should run once for each opening.
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

void MenuCarSelection::ChangeCarWeapon(int carWeaponId) {
    // The same two conditions as for changing the car; while either forbids it, the request is
    // dropped, not queued.
    if (!canChangeCar || !MenuMainSearch::CanChangeCar()) return;
    if (auto* weapons = weaponsScript.Get()) weapons->ChangeCarWeapon(carWeaponId);
}

void MenuCarSelection::BuyCarWeapon(const SettingsDataCarWeapon& carWeapon) {
    // Buying depends on canChangeCar alone and does not ask MenuMainSearch, unlike equipping a
    // weapon above.
    if (!canChangeCar) return;
    if (auto* weapons = weaponsScript.Get()) weapons->BuyCarWeapon(carWeapon);
}

} // namespace gf

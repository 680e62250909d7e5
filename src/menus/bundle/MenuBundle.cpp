/*
 * Takes a bundle from the player's profile to its rewards. At menu start the first bundle fills
 * the icon and one of two modals, and MenuBundle opens that modal after a short delay; a tap on
 * the icon joins the same path by bundle name. A pack's button hands its data to MenuBundle, which
 * sends the request, hides the modal, then grants and reveals the items. The `active` flag of
 * MenuBundle is raised on opening and lowered on exit or after a finished purchase, and the start
 * task waits on it. ShowBundle expects Setup to have chosen the modal already.
 */
#include "menus/bundle/MenuBundle.h"

#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "flow/scenes/SceneLoader.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuRequest.h"
#include "menus/common/MenuTimer.h"
#include "menus/congratulations/MenuCongratulations.h"
#include "menus/hub/MenuMenus.h"
#include "menus/wallet/MenuMoney.h"
#include "session/players/PlayerController.h"

namespace gf {

GF_BEHAVIOUR(MenuBundle);
GF_BEHAVIOUR(MenuBundleStart);
GF_BEHAVIOUR(MenuBundleButton);
GF_BEHAVIOUR(MenuBundleModal);
GF_BEHAVIOUR(MenuBundlePackRewards);
GF_BEHAVIOUR(MenuBundlePackRewardsItem);
GF_BEHAVIOUR(MenuBundlePackCarSet);
GF_OPERATION(MenuBundleButton, Click);
GF_OPERATION(MenuBundleModal, Exit);
GF_OPERATION(MenuBundlePackRewards, Buy);
GF_OPERATION(MenuBundlePackCarSet, Buy);

namespace {

// A profile that is not loaded yet counts as new, just like one with 0 xp, so callers can skip
// their own null check.
bool NewPlayer() {
    auto* user = MenuUser();
    return !user || user->xp == 0;
}

} // namespace

// --- Icon ---

void MenuBundleButton::Awake() {
    for (auto& image : images) SetShown(image.obj, false);
    node().SetActive(false);
}

// The bundle is copied out of the profile, so the icon's countdown does not hang on a pointer into
// it. An unknown name empties `bundle` and turns the icon off.
void MenuBundleButton::Setup(const std::string& name) {
    if (NewPlayer()) return;
    bundleName = name;
    const UserDataBundle* found = MenuBundle::FindBundle(name);
    bundle = found ? std::optional<UserDataBundle>(*found) : std::nullopt;
    Active(bundle.has_value());
}

// Needs bundleName to be set first, since the pictures are matched against it. Turning the icon
// off leaves the pictures as they are, because hiding the node is enough.
void MenuBundleButton::Active(bool active) {
    bool pictured = false;
    if (active)
        for (auto& image : images) {
            bool mine = image.tag == bundleName;
            SetShown(image.obj, mine);
            pictured = pictured || mine;
        }
    // A bundle without a picture of its own gets no icon.
    node().SetActive(active && pictured);
    if (active && pictured) SetTimer();
}

void MenuBundleButton::SetTimer() {
    auto* timer = node().GetInChildren<MenuTimer>(true);
    if (!timer || !bundle) return;
    // A bundle without an end keeps its icon.
    if (!bundle->expiresAt || bundle->expiresAt->empty()) return;
    timer->StartTimer(*bundle->expiresAt,
                      {.expiresAction = [this] { CompleteTimer(); }, .expiresWating = 0, .showText = false});
}

void MenuBundleButton::CompleteTimer() {
    node().SetActive(false);
}

void MenuBundleButton::Click() {
    if (auto* bundles = MenuBundle::Instance.Get()) bundles->ShowBundleByName(bundleName);
}

// --- Packs ---

void MenuBundlePack::Setup(const UserDataBundlePack& pack) {
    packData = pack;
    PopulateValues();
}

void MenuBundlePack::Buy() {
    // The task is started on MenuBundle and not on this pack, which belongs to the modal that the
    // purchase hides. With no MenuBundle alive the tap does nothing.
    if (auto* bundles = MenuBundle::Instance.Get()) bundles->StartTask(bundles->BuyPack(packData));
}

void MenuBundlePackRewardsItem::SetValue(int number) {
    if (auto* text = valueText.Get()) text->SetText("<size=70%>x </size>" + std::to_string(number));
}

// A pack slot is reused for different bundles, so all five displays are hidden first and only
// those with a reward come back. Otherwise a display from the previous pack would stay on screen.
void MenuBundlePackRewards::PopulateValues() {
    const Ref<MenuBundlePackRewardsItem>* displays[] = {&silverItem, &goldItem, &boxItem, &bigBoxItem, &megaBoxItem};
    for (auto* display : displays)
        if (auto* item = display->Get()) item->node().SetActive(false);
    SetShown(discountObj, packData.recommended);
    // Two rewards of the same kind share one display, and the later value replaces the earlier
    // one.
    for (const auto& reward : packData.items) {
        MenuBundlePackRewardsItem* display = nullptr;
        if (reward.type == "silver")
            display = silverItem.Get();
        else if (reward.type == "gold")
            display = goldItem.Get();
        else if (reward.type == "chest" && reward.details.chest) {
            switch (reward.details.chest->id) {
            case 1:
                display = boxItem.Get();
                break;
            case 2:
                display = bigBoxItem.Get();
                break;
            case 3:
                display = megaBoxItem.Get();
                break;
            default:
                break;
            }
        }
        // An unknown reward type, a chest without details or a chest id outside 1 to 3 ends up
        // here and is passed over.
        if (!display) continue;
        display->node().SetActive(true);
        display->SetValue(reward.value);
    }
}

void MenuBundlePackCarSet::SetAttributes(Label* text, int value) {
    if (text) text->SetText("+" + std::to_string(value));
}

void MenuBundlePackCarSet::PopulateValues() {
    // Cleared on each call, so the bonuses of a pack shown earlier do not carry over into this
    // one.
    attributes = {};
    int parts = 0;
    auto* data = DataController::data.Get();
    for (const auto& reward : packData.items) {
        if (reward.type != "car_item") continue;
        // Counted before the lookups below, so the total covers car parts whose definition cannot
        // be found. With three parts of which one is unknown, the label still gets 3, while the
        // attributes come from the other two.
        ++parts;
        if (!data || !reward.details.carItem) continue;
        auto part = CarsUtilities::GetItem(data->carItems, reward.details.carItem->itemId);
        if (part && !part->attributes.empty())
            PlayerController::UpdateCarAttributesValue(attributes, int(part->attributes.size()) + 1, part->rarity,
                                                       part->attributes);
    }
    SetAttributes(shieldText.Get(), attributes.shield);
    SetAttributes(rotateText.Get(), attributes.rotate);
    SetAttributes(turboText.Get(), attributes.turbo);
    SetAttributes(motorText.Get(), attributes.motor);
    SetAttributes(damageText.Get(), attributes.damage);
    if (auto* total = totalItemsLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*total, "num", parts);
        LocalizationUtilities::RefreshText(*total);
    }
}

// --- Modal ---

void MenuBundleModal::Setup(const Ref<MenuBundleButton>& button, const std::string& name) {
    if (NewPlayer()) return;
    // The icon is remembered here so that DisableIcon can hide it after a purchase.
    iconButton = button;
    if (auto* icon = button.Get()) icon->Setup(name);
    SetShown(starterTitleObj, name == "start");
    SetShown(remoteTitleObj, name != "start");
}

// Fills the slots in order and hides the spare ones: with three slots and two packs, the third
// slot is turned off. Packs beyond the last slot are not shown. The bundle is copied because
// SetTimer reads its end time later, when the modal opens.
void MenuBundleModal::PopulateValues(const UserDataBundle& bundle) {
    bundleData = bundle;
    for (std::size_t i = 0; i < packsScripts.size(); ++i) {
        auto* pack = packsScripts[i].Get();
        if (!pack) continue;
        bool has = i < bundle.packs.size();
        pack->node().SetActive(has);
        if (has) pack->Setup(bundle.packs[i]);
    }
}

void MenuBundleModal::Open() {
    AnimatorUtilities::AnimateElementByObject(Ref<Node>(&node()), BUNDLE_TAG, true);
    SetTimer();
    // The flag keeps the Back entry to one per showing: a second Open before Hide adds no other,
    // and Hide removes one only if it was added.
    if (!onBackStack)
        if (auto* back = MenuBackAction::Instance.Get()) {
            back->AddModalAction([this] { Exit(); });
            onBackStack = true;
        }
}

void MenuBundleModal::Hide() {
    AnimatorUtilities::AnimateElementByObject(Ref<Node>(&node()), BUNDLE_TAG, false);
    StopTimer();
    if (onBackStack) {
        if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
        onBackStack = false;
    }
}

// Lowering `active` is what lets the start task go on. Hide alone leaves it raised, which BuyPack
// relies on to stay active until the reveal is over.
void MenuBundleModal::Exit() {
    if (auto* bundles = MenuBundle::Instance.Get()) bundles->active = false;
    Hide();
}

void MenuBundleModal::SetTimer() {
    auto* timer = node().GetInChildren<MenuTimer>(true);
    if (!timer || !bundleData.expiresAt || bundleData.expiresAt->empty()) return;
    timer->StartTimer(*bundleData.expiresAt,
                      {.expiresAction = [this] { CompleteTimer(); }, .expiresWating = 0, .showText = false});
}

void MenuBundleModal::StopTimer() {
    // Hide calls this too, so the countdown does not run on behind a closed modal.
    if (auto* timer = node().GetInChildren<MenuTimer>(true)) timer->Stop();
}

void MenuBundleModal::DisableIcon() {
    if (auto* icon = iconButton.Get()) icon->node().SetActive(false);
}

// --- The bundles ---

void MenuBundle::Awake() {
    Instance = this;
}

void MenuBundle::OnDestroy() {
    // Clears the reference only if it still points here, so a newer instance that has already
    // registered is kept.
    if (Instance.Get() == this) Instance = nullptr;
}

// The result points into the profile's own list, so copy the bundle before anything can change
// that list.
const UserDataBundle* MenuBundle::FindBundle(const std::string& name) {
    auto* user = MenuUser();
    if (!user) return nullptr;
    for (const auto& bundle : user->bundles)
        if (bundle.name == name) return &bundle;
    return nullptr;
}

// One bundle name has its own car set modal; every other name uses the modal of packs.
void MenuBundle::SetScript(const UserDataBundle& bundle) {
    bundleTypeScript = bundle.name == "eleanor-set" ? bundleCarSetScript : bundlePacksScript;
}

// Prepares the icon and the modal without playing the opening animation; ShowModal does that
// later.
void MenuBundle::Setup(const UserDataBundle& bundle) {
    SetScript(bundle);
    auto* modal = bundleTypeScript.Get();
    if (!modal) return;
    modal->Setup(iconButton, bundle.name);
    modal->node().SetActive(true);
    modal->PopulateValues(bundle);
}

// Opens whichever modal SetScript chose last; the argument does not affect the choice. The flag
// goes up before the delay in ShowModal, so a waiting task cannot take the modal for closed.
void MenuBundle::ShowBundle(const UserDataBundle& bundle) {
    active = true;
    (void)bundle;
    StartTask(ShowModal());
}

Task<> MenuBundle::ShowModal() {
    co_await Seconds(0.3f);
    if (auto* modal = bundleTypeScript.Get()) {
        modal->node().SetActive(true);
        modal->Open();
    } else {
        // With no modal to open, nobody could close it, so the flag is lowered here to release
        // whoever waits on it.
        active = false;
    }
}

void MenuBundle::ShowBundleByName(const std::string& name) {
    const UserDataBundle* found = FindBundle(name);
    if (!found) return;
    UserDataBundle bundle = *found;
    active = true;
    SetScript(bundle);
    if (auto* modal = bundleTypeScript.Get()) modal->PopulateValues(bundle);
    StartTask(ShowModal());
}

// The pack is taken by value because the coroutine outlives the call that started it, and the
// request lambda keeps a copy of its own for the same reason.
Task<> MenuBundle::BuyPack(UserDataBundlePack packData) {
    // A second tap while a request is in flight ends here, so one pack is not requested twice at
    // once.
    if (buying) co_return;
    buying = true;
    // Nothing is sold for money here: a pack is taken by its id, the store id only names its gift.
    auto reply = co_await MenuRequest::Send(
        [packData](WebRequests& web) {
            return packData.id > 0 ? web.BuyBundle(packData.id) : web.BuyBundle(packData.storeIdPrice);
        },
        MenuRequest::VeilWait::BeforeAndAfterHide);
    // Released before the error check, so the player can try again after a failure.
    buying = false;
    // A success that carries nothing is as good as a failure.
    if (!reply.error && !reply.data) reply.error = ServerError{};
    // On failure the modal stays open and `active` stays raised, since the bundle is still on
    // screen.
    if (MenuRequest::AlertOnError(reply.error)) co_return;
    if (auto* modal = bundleTypeScript.Get()) {
        modal->Hide();
        modal->DisableIcon();
    }
    if (!reply.data->items.empty()) {
        // The rewards are granted before the reveal starts, so the profile does not depend on the
        // animation being played to its end.
        if (auto* data = DataController::data.Get()) data->ResolveBundle(*reply.data);
        co_await Seconds(0.3f);
        // The local shared pointer keeps the controller alive across the wait, even if the member
        // is replaced or destroyed meanwhile.
        auto controller = lootBoxControllerScript;
        co_await controller->ShowAllItems(*reply.data, true);
    }
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    active = false;
}

// --- The start pop-up ---

void MenuBundleStart::Awake() {
    Instance = this;
}

void MenuBundleStart::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// Sets up the icon and modal on every call, but opens the modal by itself only when the last scene
// message is the app start one, the player is not new and the waiting time is over.
void MenuBundleStart::ShowBundles() {
    auto* user = MenuUser();
    bundle.reset();
    if (user && !user->bundles.empty()) {
        bundle = user->bundles.front();
        if (auto* bundles = MenuBundle::Instance.Get()) bundles->Setup(*bundle);
    }
    std::string lastScene;
    if (auto* loader = SceneLoader::loader.Get()) lastScene = loader->GetLastSceneMessage();
    if (lastScene != "START" || NewPlayer()) return;
    auto* storage = Storage::db.Get();
    // Without storage the limit is 0, so the time check lets the modal through.
    int64_t showAfter = storage && storage->Data ? storage->Data->bundleShowedSeconds : 0;
    if (DateUtilities::GetSecondsNow() < showAfter) return;
    // Raised before the task starts, so Active() already reports the modal during the waits in
    // StartBundle.
    active = bundle.has_value();
    StartTask(StartBundle());
}

Task<> MenuBundleStart::StartBundle() {
    co_await NextFrame{};
    // Holds the modal back while the congratulations screen is active, so the two do not overlap.
    // A scene without that screen does not block it.
    co_await WaitUntil([] {
        auto* congratulations = MenuCongratulations::data.Get();
        return !congratulations || !congratulations->Active();
    });
    if (bundle)
        if (auto* bundles = MenuBundle::Instance.Get()) {
            bundles->ShowBundle(*bundle);
            // The wait also ends when MenuBundle itself is gone; its flag could not be read after
            // that.
            co_await WaitUntil([bundles = Ref<MenuBundle>(bundles)] { return !bundles || !bundles->active; });
        }
    active = false;
    if (auto* storage = Storage::db.Get(); storage && storage->Data) {
        // The time counts from the closing, not the opening. Closed at second 1000000, the modal
        // is held back until second 1021600.
        storage->Data->bundleShowedSeconds = DateUtilities::GetSecondsNow() + kShowEverySeconds;
        storage->SaveGameData();
    }
}

} // namespace gf

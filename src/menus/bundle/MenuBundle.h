#pragma once
// Bundles: time-limited gifts the server puts in the profile. The first shows as an icon with a countdown on
// the hub and as a modal of packs; after app start the modal opens by itself at most once every six hours.
// Taking a pack sends it to the server, grants the reply (which closes every bundle) and reveals it.
//
//   <MenuBundle iconButton="Icon" bundlePacksScript="Packs" bundleCarSetScript="CarSet"/>
//   <MenuBundleModal starterTitleObj="Title/Starter" remoteTitleObj="Title/Remote" packsScripts="Pack1; Pack2"/>
//   <MenuBundlePackRewards silverItem="Silver" goldItem="Gold" boxItem="Box" bigBoxItem="BigBox"
//                          megaBoxItem="MegaBox" discountObj="Best"/>

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/UserDataBundle.h"
#include "core/data/records/UserDataCarItemAttributes.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class MenuBundleModal;

struct MenuBundleButtonImage {
    std::string tag;
    Ref<Node> obj;
    FIELDS(tag, obj)
};

class MenuBundleButton final : public Behaviour {
public:
    std::vector<MenuBundleButtonImage> images;
    FIELDS(images)

    std::string bundleName;
    std::optional<UserDataBundle> bundle;

    void Setup(const std::string& name);
    void Active(bool active);
    void Click();
    void SetTimer();
    void CompleteTimer();

protected:
    void Awake() override;
};

class MenuBundlePack : public Behaviour {
public:
    UserDataBundlePack packData;

    void Setup(const UserDataBundlePack& pack);
    virtual void PopulateValues() = 0;
    /// The pack's take button.
    void Buy();
};

class MenuBundlePackRewardsItem final : public Behaviour {
public:
    Ref<Label> valueText;
    FIELDS(valueText)

    void SetValue(int number);
};

class MenuBundlePackRewards final : public MenuBundlePack {
public:
    Ref<Node> discountObj;
    Ref<MenuBundlePackRewardsItem> silverItem, goldItem, boxItem, bigBoxItem, megaBoxItem;
    FIELDS(discountObj, silverItem, goldItem, boxItem, bigBoxItem, megaBoxItem)

    void PopulateValues() override;
};

class MenuBundlePackCarSet final : public MenuBundlePack {
public:
    Ref<Label> shieldText, rotateText, turboText, motorText, damageText;
    Ref<LocalizedLabel> totalItemsLocalizeStringEvent;
    FIELDS(shieldText, rotateText, turboText, motorText, damageText, totalItemsLocalizeStringEvent)

    UserDataCarItemAttributes attributes;

    void PopulateValues() override;
    static void SetAttributes(Label* text, int value);
};

class MenuBundleModal final : public Behaviour {
public:
    static constexpr const char* BUNDLE_TAG = "Bundle";

    Ref<Node> starterTitleObj, remoteTitleObj;
    std::vector<Ref<MenuBundlePack>> packsScripts;
    FIELDS(starterTitleObj, remoteTitleObj, packsScripts)

    UserDataBundle bundleData;
    Ref<MenuBundleButton> iconButton;
    const std::string& Name() const { return bundleData.name; }

    void Setup(const Ref<MenuBundleButton>& button, const std::string& name);
    void PopulateValues(const UserDataBundle& bundle);
    void Open();
    /// The modal's close button.
    void Exit();
    void SetTimer();
    void StopTimer();
    void CompleteTimer() { StopTimer(); }
    void DisableIcon();
    /// Plays "Bundle" out without touching the purchase state.
    void Hide();

private:
    bool onBackStack = false;
};

class MenuBundle final : public Behaviour {
public:
    static inline Ref<MenuBundle> Instance;

    Ref<MenuBundleButton> iconButton;
    Ref<MenuBundleModal> bundlePacksScript, bundleCarSetScript;
    FIELDS(iconButton, bundlePacksScript, bundleCarSetScript)

    Ref<MenuBundleModal> bundleTypeScript;
    /// A modal is opening or showing, or a purchase runs.
    bool active = false;
    std::shared_ptr<MenuLootBoxController> lootBoxControllerScript = std::make_shared<MenuLootBoxController>();

    void Setup(const UserDataBundle& bundle);
    void SetScript(const UserDataBundle& bundle);
    void ShowBundle(const UserDataBundle& bundle);
    Task<> ShowModal();
    void ShowBundleByName(const std::string& name);
    void Close() { active = false; }
    bool Active() const { return active; }
    Task<> BuyPack(UserDataBundlePack packData);

    /// The profile's bundle of that name; null when there is none.
    static const UserDataBundle* FindBundle(const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool buying = false;
};

class MenuBundleStart final : public Behaviour {
public:
    static constexpr int64_t kShowEverySeconds = 21600;
    static inline Ref<MenuBundleStart> Instance;

    bool active = false;
    std::optional<UserDataBundle> bundle;

    /// Once at menu start, from the start queue.
    void ShowBundles();
    Task<> StartBundle();
    bool Active() const { return active; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

/*
 * Declares the pop-up, its weapon counterpart and the success effect. Show fills the pop-up's
 * plain fields from one row's figures, and Upgrade later relies on them, so Show has to come
 * first. The static references let the rows and upgrade tasks reach the pop-up and the effect
 * without holding pointers to them.
 */
#pragma once
// The level-up pop-up of a garage stat row: the level it leads to, the cards against the next level's and
// the silver price; confirming sends the one upgrade request of the kind.

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "menus/garage/MenuCarStats.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace gf {

class BarBlocks;
class Button;
class MenuCost;
class SkewedImage;

// Ties a stat's tag to its icon; Show compares the tag exactly, capitals included.
struct MenuCarStatsLevelUpInfo {
    std::string tag;
    Ref<Node> icon;
    FIELDS(tag, icon)
};

class MenuCarStatsLevelUp final : public Behaviour {
public:
    static constexpr const char* STATS_TAG = "Stats";
    static constexpr const char* CAR_STATS_LEVEL_UP_TAG = "Stats";
    static constexpr const char* STATS_UPGRADE_CONFIRM_TAG = "StatsUpgradeConfirm";
    static inline Ref<MenuCarStatsLevelUp> data;

    Ref<LocalizedLabel> titleLocalizeStringEvent;
    Ref<BarBlocks> levelBlocksScript, itemsBlocksScript;
    std::deque<Ref<Label>> cardsText;
    Ref<SkewedImage> cardsFill;
    Ref<Node> upgradeObject;
    Ref<MenuCost> costScript;
    Ref<Button> button;
    std::vector<MenuCarStatsLevelUpInfo> types;
    FIELDS(titleLocalizeStringEvent, levelBlocksScript, itemsBlocksScript, cardsText, cardsFill, upgradeObject,
           costScript, button, types)

    bool canBuy = false;
    // The row's tag in lower case, used for the title's key, the alert and the request.
    std::string cardType;
    int price = 0;
    // Cards the next level asks for; 0 or less counts as nothing missing.
    int cardsTarget = 0;
    bool hasCards = false;
    // Replaced when Show finds the stat's entry, and run last after a successful car upgrade; may
    // be empty.
    std::function<void()> onUpgrade;

    void Show(const MenuCarStatsData& value, std::function<void()> afterUpgrade);
    void Upgrade();
    Task<> UpgradeLevel(int carId, std::string kind);
    // Static because it works through the animation tag and shared references, so the weapon's
    // task can call it too.
    static void Hide();
    static void SetClickEffect(bool value);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MenuCarStatsWeaponLevelUp {
public:
    static Task<> UpgradeLevel(int carId, int weaponId, int price, int cardsTotal);
};

/// The burst, sound and pulse of a successful level-up.
class MenuCarUogradeEffect final : public Behaviour {
public:
    static inline Ref<MenuCarUogradeEffect> Instance;

    Ref<ParticleSystem> effect;
    Ref<AudioSource> audioSource;

    void ActiveEffect();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace gf

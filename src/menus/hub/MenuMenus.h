#pragma once
// The hub's small scene pieces: the Back key with its stack of modal close actions, the loading veil around
// server requests, the generic alert, the transition interstitial and the badges on the hub's buttons.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"

#include <functional>
#include <string>
#include <vector>

namespace gf {

class MenuBackAction final : public Behaviour {
public:
    static inline Ref<MenuBackAction> Instance;

    std::vector<std::function<void()>> modalAcitons;
    bool locked = false;
    /// True while a part of the game outside the menus shows a Back of its own (the account recovery panels).
    /// Asked at each press rather than latched: a panel that goes away however it goes leaves the key working.
    static inline std::function<bool()> heldElsewhere;

    /// The top-most modal closes first; with none open the hub's Back table runs.
    void Back();
    void AddModalAction(std::function<void()> action) { modalAcitons.push_back(std::move(action)); }
    void RemoveModalAction() {
        if (!modalAcitons.empty()) modalAcitons.pop_back();
    }
    void Lock() { locked = true; }
    void Unlock() { locked = false; }

    static void LockBack() {
        if (auto* back = Instance.Get()) back->Lock();
    }
    static void UnlockBack() {
        if (auto* back = Instance.Get()) back->Unlock();
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

class MenuLoading final : public Behaviour {
public:
    static constexpr const char* LOAD_TAG = "Load";
    static inline Ref<MenuLoading> data;

    /// Locks Back and raises the veil.
    static void Active();
    /// Unlocks Back at once; the veil goes at the end of this frame.
    static void Disable();
    /// True when the veil's tweens have stopped playing.
    static bool IsActive();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> HideAtEndOfFrame();
};

class MenuAlert final : public Behaviour {
public:
    static constexpr const char* ALERT_TAG = "Alert";
    /// The note shown after a transition advert.
    static constexpr const char* ALERT_AD_TAG = "MenuAlertAd";
    static inline Ref<MenuAlert> data;

    Ref<LocalizedLabel> messageLocalizeStringEvent;
    FIELDS(messageLocalizeStringEvent)

    /// Shows the entry `tag` of the message's table; the empty tag shows "alert-default".
    void Active(const std::string& tag);
    /// Shows what the player lacks of `type` ("gold", "silver", "cards").
    void ActiveNotEnouth(const std::string& type);
    void Close();
    void CloseAd();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MenuAds {
public:
    /// After a switch: an interstitial when the pacing allows one and the player has never bought anything.
    static Task<> ShowInterstitial();
};

class MenuMainButtons final : public Behaviour {
public:
    static constexpr const char* MENU_MAIN_MULTIPLAYER_LEAGUE_LABEL_TAG = "LeagueAvailable";
    static constexpr const char* MENU_MAIN_GARAGE_LABEL_TAG = "GarageNewItem";
    static constexpr const char* MENU_MAIN_STORE_LABEL_TAG = "StoreFreeDeal";
    static constexpr const char* MENU_MAIN_TV_LABEL_TAG = "TvFreeLabel";
    static inline Ref<MenuMainButtons> data;

    Ref<Node> multiplayerLabel, storeLabel, tvLabel, garageLabel;
    FIELDS(multiplayerLabel, storeLabel, tvLabel, garageLabel)

    /// The badges from the local marks and the day's deals, at menu start.
    void Setup();
    /// The garage badge again: on every return to the hub and after a reward marked new parts.
    void OpenMainMenu();
    void ShowLabelStore(bool active);
    void ShowLabelTv(bool active);
    void ShowLabelMultiplayerLeague(bool active);
    void ShowLabelGarage(bool active);
    /// The league is open to the player (pending trophies count) and not yet entered this season.
    static bool IsLeagueUnlock();
    void OpenStore() { ShowLabelStore(false); }
    void CloseStore();
    void OpenTv() { ShowLabelTv(false); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

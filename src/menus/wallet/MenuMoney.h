#pragma once
// The wallet: silver and gold counters that count to the profile's balances, with coins flying into them from
// the tile that paid out. The same counter serves every animated number of the menus.
//
//   <MenuMoney silverScript="Silver" goldScript="Gold"/>
//   <MenuMoneyCoin coinText="Amount" coinImageObj="Icon">
//     <coinsAnimationSettings poolContainer="Coins" target="Icon"/>
//   </MenuMoneyCoin>

#include "core/ui/IncreaseValue.h"
#include "core/util/ItemsPool.h"
#include "engine/anim/Ease.h"
#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

namespace gf {

struct MenuCoinsManagerSettings {
    Ref<ItemsPool> poolContainer;
    Ref<Node> target;
    float minAnimDuration = 0.7f;
    float maxAnimDuration = 1.3f;
    Ease easeType = Ease::InOutCirc;
    float spread = 200;
    float spreadDuration = 0.5f;
    Ease spreadEaseType = Ease::InOutCirc;
    FIELDS(poolContainer, target, minAnimDuration, maxAnimDuration, easeType, spread, spreadDuration, spreadEaseType)
};

/// Coins that burst from a spot and fly one by one to a target; never more than the pool holds.
class MenuCoinsManager final : public Behaviour {
public:
    Ref<ItemsPool> poolContainer;
    MenuCoinsManagerSettings settings;

    void Setup(const MenuCoinsManagerSettings& value);
    /// `origin` is a point on the screen; `onComplete` runs as each coin lands.
    void Animate(Vec2 origin, int value, std::function<void()> animateOnComplete);

private:
    Task<> Fly(AbstractPoolObject* coin, Vec2 from, Vec2 burst, std::function<void()> onComplete);
};

class MenuMoneyCoin final : public Behaviour {
public:
    Ref<Label> coinText;
    Ref<Node> coinImageObj;
    float timeToUpdateCoin = 1;
    float delayToUpdate = 1;
    MenuCoinsManagerSettings coinsAnimationSettings;
    FIELDS(coinText, coinImageObj, timeToUpdateCoin, delayToUpdate, coinsAnimationSettings)

    /// The value last counted to; -1 until the first update, which counts up from 0.
    int coinValue = -1;
    Ref<MenuCoinsManager> coinsManagerScript;
    Ref<IncreaseValue> increaseScript;

    /// `animateValue` coins fly from `origin`; -1 flies as many as the rise.
    void UpdateCoin(int newValue, Node* origin, int animateValue = -1);
    void SetTextValue(std::string text);
    void UpdateText();
    void UpdateOnUpdate(std::function<void(float)> callback);
    int GetCurrentValue() const;
    int CoinValue() const { return coinValue; }
    bool IsFinished() const;
    void PlayAnimation();

protected:
    void Awake() override;
};

class MenuMoney final : public Behaviour {
public:
    static inline Ref<MenuMoney> data;

    Ref<MenuMoneyCoin> goldScript;
    Ref<MenuMoneyCoin> silverScript;
    float delayCoinSeconds = 2;
    FIELDS(goldScript, silverScript, delayCoinSeconds)

    /// Counts both counters to the profile's balances; coins fly from `origin` when it is given.
    void UpdateMoney(Node* origin);
    void Setup() { UpdateMoney(nullptr); }
    Task<> ShowMoneyAnimation(Ref<Node> origin, bool hasDelay);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// A price that shows whether the player can pay it.
class MenuCost final : public Behaviour {
public:
    Ref<Label> costText;
    Color canBuyColor{1, 1, 1, 1};
    Color cantBuyColor{1, 0.3f, 0.25f, 1};
    FIELDS(costText, canBuyColor, cantBuyColor)

    void SetCost(int cost, bool canBuy);
    void SetTextColor(bool canBuy);
};

} // namespace gf

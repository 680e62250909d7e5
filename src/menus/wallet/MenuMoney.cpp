/*
 * Counts the wallet's numbers to the profile's balances and sends pooled coins flying from the
 * tile that paid out. UpdateMoney starts a task that updates silver first and then gold; each
 * counter hands the counting to an IncreaseValue and the flight to a MenuCoinsManager, both
 * created when the counter wakes. Count and flight run side by side on their own timings: a
 * landing coin only plays the icon's animation and does not change the number. The price label at
 * the end works on its own.
 */
#include "menus/wallet/MenuMoney.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <memory>

namespace gf {

GF_BEHAVIOUR(MenuMoney);
GF_BEHAVIOUR(MenuMoneyCoin);
GF_BEHAVIOUR(MenuCoinsManager);
GF_BEHAVIOUR(MenuCost);

namespace {

/// The screen point at the middle of a node: its rectangle's centre, or its position outside a canvas.
Vec2 ScreenPoint(const Node& node) {
    if (auto* rect = node.Get<RectTransform>()) return rect->ScreenRect().Center();
    return {node.localPosition.x, node.localPosition.y};
}

} // namespace

// --- Wallet ---

void MenuMoney::Awake() {
    data = this;
}

// The shared reference is cleared only while it still points here, so a newer wallet that woke
// before this one went keeps its place.
void MenuMoney::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuMoney::UpdateMoney(Node* origin) {
    auto* store = DataController::data.Get();
    if (!store || !store->user) return;
    auto* silver = silverScript.Get();
    // Coins flying into a silver counter that changes hold gold back until they have landed.
    bool hasDelay = origin && silver && store->user->silverCoin != silver->GetCurrentValue();
    // The origin travels as a Ref because the task can outlast the tile; if the tile goes during
    // the wait, gold still counts but no coins fly.
    StartTask(ShowMoneyAnimation(origin ? Ref<Node>(origin) : Ref<Node>(), hasDelay));
}

Task<> MenuMoney::ShowMoneyAnimation(Ref<Node> origin, bool hasDelay) {
    auto* store = DataController::data.Get();
    if (!store || !store->user) co_return;
    if (auto* silver = silverScript.Get()) silver->UpdateCoin(store->user->silverCoin, origin.Get(), -1);
    // With the default settings the longest flight takes 0.5 + 1.3 = 1.8 seconds, which fits
    // within this wait of 2. The profile is looked up again afterwards, as it may have gone or
    // changed meanwhile.
    if (hasDelay) co_await Seconds(delayCoinSeconds);
    store = DataController::data.Get();
    if (!store || !store->user) co_return;
    if (auto* gold = goldScript.Get()) gold->UpdateCoin(store->user->goldCoin, origin.Get(), -1);
}

// --- Counter ---

void MenuMoneyCoin::Awake() {
    auto manager = std::make_shared<MenuCoinsManager>();
    coinsManagerScript = manager.get();
    node().AddBehaviour(manager);
    manager->Setup(coinsAnimationSettings);
    auto increase = std::make_shared<IncreaseValue>();
    increase->valueTxt = coinText;
    increaseScript = increase.get();
    node().AddBehaviour(increase);
}

// Counts from the last target, not from the number on screen: with coinValue 100, a new value of
// 150 starts at 100 and asks for 50 coins. A fall gives a negative difference, so no coins fly.
void MenuMoneyCoin::UpdateCoin(int newValue, Node* origin, int animateValue) {
    if (newValue == coinValue) return;
    int start = coinValue == -1 ? 0 : coinValue;
    int difference = newValue - start;
    if (auto* count = increaseScript.Get()) {
        count->SetStartValue(start);
        count->SetValueTotal(newValue);
        count->SetDelay(origin ? delayToUpdate : 0);
        count->SetTimeTotal(timeToUpdateCoin, true);
        if (newValue == 0) count->Complete();
    }
    if (origin)
        if (auto* coins = coinsManagerScript.Get()) {
            int flying = animateValue == -1 ? difference : animateValue;
            // Coins may land after the counter is gone, so the callback holds a Ref and checks it.
            coins->Animate(ScreenPoint(*origin), flying, [self = Ref<MenuMoneyCoin>(this)] {
                if (auto* counter = self.Get()) counter->PlayAnimation();
            });
        }
    // The target is stored at once, so a repeated call with the same balance returns early even
    // while the count still runs.
    coinValue = newValue;
}

void MenuMoneyCoin::SetTextValue(std::string text) {
    if (auto* count = increaseScript.Get()) count->SetValueText(std::move(text));
}

void MenuMoneyCoin::UpdateText() {
    if (auto* count = increaseScript.Get()) count->UpdateText();
}

void MenuMoneyCoin::UpdateOnUpdate(std::function<void(float)> callback) {
    if (auto* count = increaseScript.Get()) count->SetOnUpdateValue(std::move(callback));
}

int MenuMoneyCoin::GetCurrentValue() const {
    auto* count = increaseScript.Get();
    return count ? count->GetValue() : 0;
}

// A counter without an IncreaseValue reports itself finished, so code that waits for the end is
// not held up.
bool MenuMoneyCoin::IsFinished() const {
    auto* count = increaseScript.Get();
    return !count || count->IsFinished();
}

void MenuMoneyCoin::PlayAnimation() {
    AnimatorUtilities::AnimateElementByObject(coinImageObj, "Coin", true);
}

// --- Coin flight ---

void MenuCoinsManager::Setup(const MenuCoinsManagerSettings& value) {
    settings = value;
    poolContainer = value.poolContainer;
}

void MenuCoinsManager::Animate(Vec2 origin, int value, std::function<void()> animateOnComplete) {
    auto* pool = poolContainer.Get();
    if (!pool) return;
    for (int i = 0; i < value; ++i) {
        // A coin the pool cannot supply is skipped, not queued, so a large rise may show fewer
        // coins than its value.
        if (!pool->IsAvailable()) continue;
        AbstractPoolObject* coin = pool->getObject();
        Vec2 burst{Random::Global().Range(-settings.spread, settings.spread),
                   Random::Global().Range(-settings.spread, settings.spread)};
        StartTask(Fly(coin, origin, burst, animateOnComplete));
    }
}

Task<> MenuCoinsManager::Fly(AbstractPoolObject* coin, Vec2 from, Vec2 burst, std::function<void()> onComplete) {
    auto* pool = poolContainer.Get();
    Node& coinNode = coin->node();
    auto* rect = coinNode.Get<RectTransform>();
    auto* parent = coinNode.Parent() ? coinNode.Parent()->Get<RectTransform>() : nullptr;
    // Without a rectangle on both the coin and its parent there is no space to fly in: the coin
    // goes straight back to the pool and onComplete does not run.
    if (!rect || !parent) {
        if (pool) pool->RemoveObject(coin);
        co_return;
    }
    // The points below are in the parent's local space and go straight into the coin's position,
    // so the coin is first anchored at the parent's pivot.
    rect->SetAnchor(parent->pivot);
    Vec2 start = parent->ScreenToLocal(from);
    Vec2 spread = start + burst;
    auto place = [&](Vec2 a, Vec2 b, float t) { rect->at = a + (b - a) * t; };
    place(start, spread, 0);
    // The last frame usually overshoots: 0.49 s plus a frame of 0.02 s gives 1.02 of the duration,
    // which is cut to 1. A duration of 0 skips the loop, and with it the division.
    for (float t = 0; t < settings.spreadDuration;) {
        co_await NextFrame{};
        t += Time::DeltaTime();
        place(start, spread, Evaluate(settings.spreadEaseType, std::min(1.0f, t / settings.spreadDuration)));
    }
    float duration = Random::Global().Range(settings.minAnimDuration, settings.maxAnimDuration);
    for (float t = 0; t < duration;) {
        co_await NextFrame{};
        t += Time::DeltaTime();
        // The target may move while the coin flies: aim at where it stands now.
        Vec2 end = spread;
        if (auto* target = settings.target.Get()) end = parent->ScreenToLocal(ScreenPoint(*target));
        place(spread, end, Evaluate(settings.easeType, std::min(1.0f, t / duration)));
    }
    // The coin returns to the pool before the callback runs, so the callback must not rely on it.
    if (auto* owner = poolContainer.Get()) owner->RemoveObject(coin);
    if (onComplete) onComplete();
}

// --- Price ---

void MenuCost::SetCost(int cost, bool canBuy) {
    if (auto* text = costText.Get()) text->SetText(std::to_string(cost));
    SetTextColor(canBuy);
}

// Recolours the price without touching its text, for a balance that changes while the cost stays.
void MenuCost::SetTextColor(bool canBuy) {
    if (auto* text = costText.Get()) text->color = canBuy ? canBuyColor : cantBuyColor;
}

} // namespace gf

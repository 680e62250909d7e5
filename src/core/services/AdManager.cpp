/*
 * Routes each ad request from its placement to an adapter that will take it, and decides when the
 * next interstitial is due. Awake claims the shared pointer and fills the placement table; Setup
 * must run before a request can succeed, as it fills the adapter list. Active leads to Ask, which
 * offers the request to the adapters and answers false if none accepts. Update opens the
 * interstitial gate with time, and AdScript::CallCallback shuts it through InterstitialWatched
 * after a completed ad.
 */
#include "core/services/AdManager.h"

#include "core/data/DataController.h"
#include "core/services/AdPlaceholderPanel.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(AdManager);

namespace {

// Null until the settings have arrived. ActiveInterstitial lets a request through in that case,
// while Update does not count time yet.
const SettingsData* Document() {
    return DataController::data ? DataController::data->settings.get() : nullptr;
}

} // namespace

void AdManager::Awake() {
    if (data && data.Get() != this) {
        Destroy(node());
        return;
    }
    data = this;
    using enum AdvertisingNames;
    for (auto video : {StoreFreeItem, RaceDoubleChip, RaceStoryDoubleSilver, RaceStoryRetry, StoryGasDiscount,
                       StoryGasAdd, FreeChest, WatchTv, CarUpgrade, OpenChestReduce, DoubleDailyRewards})
        adTypes[video] = AdvertisingTypes::Video;
    for (auto interstitial : {RaceToMenu, StoryToMenu, MenuTransactions})
        adTypes[interstitial] = AdvertisingTypes::Interstitial;
}

void AdManager::Start() {
    if (data.Get() != this) return;
    Node* root = &node();
    while (root->Parent()) root = root->Parent();
    // The root is kept, not just this node, so the whole tree above it survives scene loads.
    if (auto* world = World::CurrentOrNull(); world && root->GetScene() && root->GetScene()->Index() != -1)
        world->DontDestroyOnLoad(*root);
    // A desktop has no ad networks: its ads are drawn by the game itself.
    if (auto* platform = Platform::Current())
        if (auto* desktop = dynamic_cast<DesktopAds*>(&platform->ads());
            desktop && !desktop->presenter && Content::Get().IsOpen() &&
            Content::Get().HasTemplate(AdPlaceholderPanel::templateName))
            AdPlaceholderPanel::Install(*desktop);
}

void AdManager::OnDestroy() {
    // A duplicate destroyed in Awake also ends up here and must not clear the pointer to the live
    // instance.
    if (data.Get() == this) data = nullptr;
}

void AdManager::Setup() {
    if (configured) return;
    configured = true;
    for (auto& entry : addScripts)
        if (entry.script) activeScripts.push_back(entry.script);
    if (!activeScripts.empty()) mainScript = activeScripts.front();
}

void AdManager::Active(AdvertisingNames adName, AdCallback callback) {
    if (GetAdType(adName) == AdvertisingTypes::Video)
        ActiveVideo(adName, std::move(callback));
    else
        ActiveInterstitial(adName, std::move(callback));
}

template <class Show>
void AdManager::Ask(AdCallback callback, Show show) {
    // The callback is passed on without being moved, so it is still whole for the next adapter or
    // the final false. After Setup mainScript is also first in activeScripts and may be asked
    // twice, so a refusal must leave nothing behind.
    if (mainScript && show(*mainScript, callback)) return;
    for (auto& script : activeScripts)
        if (script && show(*script, callback)) return;
    if (callback) callback(false);
}

void AdManager::ActiveVideo(AdvertisingNames adName, AdCallback callback) {
    Ask(std::move(callback), [adName](AdScript& script, const AdCallback& cb) { return script.ShowVideo(adName, cb); });
}

void AdManager::ActiveInterstitial(AdvertisingNames adName, AdCallback callback) {
    const SettingsData* document = Document();
    // Loaded settings block the ad when their interstitial entry is missing or inactive.
    if (document && !(document->advertising.interstitial && document->advertising.interstitial->active)) {
        if (callback) callback(false);
        return;
    }
    Ask(std::move(callback),
        [adName](AdScript& script, const AdCallback& cb) { return script.ShowInterstitial(adName, cb); });
}

bool AdManager::HasAd(AdvertisingNames adName) {
    return GetAdType(adName) == AdvertisingTypes::Video && HasVideo(adName);
}

bool AdManager::HasVideo(AdvertisingNames adName) {
    if (mainScript && mainScript->HasVideo(adName)) return true;
    for (auto& script : activeScripts)
        if (script && script->HasVideo(adName)) return true;
    return false;
}

bool AdManager::AdOnScreen() const {
    // A set adCallback marks an ad in progress. CallCallback clears it before calling it, so a
    // screen hearing its result no longer sees that ad here.
    if (mainScript && mainScript->adCallback) return true;
    for (auto& script : activeScripts)
        if (script && script->adCallback) return true;
    return false;
}

AdvertisingTypes AdManager::GetAdType(AdvertisingNames adName) const {
    auto found = adTypes.find(adName);
    return found != adTypes.end() ? found->second : AdvertisingTypes::Video;
}

void AdManager::InterstitialWatched() {
    interstitialWaitDeltaTime = 0;
    interstitialCanShowed = false;
    // A completed video sets this too, so the wait changes from firstSeconds to nextSeconds even
    // if no interstitial has been shown.
    interstitialFistShowed = true;
}

void AdManager::Update() {
    if (interstitialCanShowed) return;
    const SettingsData* document = Document();
    if (!document) return;
    // Real time: a race at another time scale neither hurries nor holds back the next interstitial.
    interstitialWaitDeltaTime += Time::UnscaledDeltaTime();
    const auto& pacing = document->advertising.interstitial;
    if (!pacing) return;
    int wait = interstitialFistShowed ? pacing->nextSeconds : pacing->firstSeconds;
    // The wait must be exceeded, not just met: with 60 seconds, a count of 60.0 stays shut and
    // 60.02 opens. The count then rests until InterstitialWatched resets it.
    if (interstitialWaitDeltaTime > float(wait)) interstitialCanShowed = true;
}

} // namespace gf

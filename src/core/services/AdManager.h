#pragma once
// The game's one door to ads: screens ask by placement, the manager picks the kind, tries its adapters in
// order and paces interstitials on real time from the server settings.
//
//   <Include template="services/ads"/>   (once, in the first scene; it stays across scene loads)

#include "core/data/records/SettingsData.h"
#include "core/services/AdScript.h"
#include "engine/scene/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace gf {

struct AdManagerScripts {
    std::string tag;
    Ref<AdScript> script;
    FIELDS(tag, script)
};

class AdManager final : public Behaviour {
public:
    /// The instance; null when absent.
    static inline Ref<AdManager> data;

    std::vector<AdManagerScripts> addScripts;
    FIELDS(addScripts)

    std::vector<Ref<AdScript>> activeScripts;
    Ref<AdScript> mainScript;
    bool configured = false;
    /// Real seconds counted since the settings arrived or the last completed ad, while none is allowed.
    float interstitialWaitDeltaTime = 0;
    bool interstitialCanShowed = false;
    bool interstitialFistShowed = false;
    std::map<AdvertisingNames, AdvertisingTypes> adTypes;

    /// Once per run: the authored adapters become active, the first one tried first.
    void Setup();
    /// Shows the placement's ad; the callback hears true when it was completed, false at once when none can show.
    void Active(AdvertisingNames adName, AdCallback callback);
    void ActiveVideo(AdvertisingNames adName, AdCallback callback);
    /// Callers check the pacing first; this does not.
    void ActiveInterstitial(AdvertisingNames adName, AdCallback callback);
    /// A rewarded video is ready; always false for interstitial placements.
    bool HasAd(AdvertisingNames adName);
    bool HasVideo(AdvertisingNames adName);
    AdvertisingTypes GetAdType(AdvertisingNames adName) const;
    bool InterstitialCanShow() const { return interstitialCanShowed; }
    /// An ad is on screen (or about to be) and its answer is still to come.
    bool AdOnScreen() const;
    /// The wait for the next interstitial starts again, as after any completed ad.
    void InterstitialWatched();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class Show>
    void Ask(AdCallback callback, Show show);
};

} // namespace gf

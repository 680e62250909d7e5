#pragma once
// One way of showing ads. An adapter holds at most one ad on screen at a time; its callback is called once,
// when that ad ends or fails.

#include "core/services/AdvertisingNames.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace gf {

using AdCallback = std::function<void(bool)>;

class AdScript : public Behaviour {
public:
    /// The callback of the ad on screen; empty when none is.
    AdCallback adCallback;
    /// The placement of the ad on screen.
    AdvertisingNames advertisingName = AdvertisingNames::StoreFreeItem;

    virtual bool HasVideo(AdvertisingNames adName) = 0;
    /// True when the request is taken: the callback follows later.
    virtual bool ShowVideo(AdvertisingNames adName, AdCallback callback) = 0;
    virtual bool HasInterstitial(AdvertisingNames adName) = 0;
    virtual bool ShowInterstitial(AdvertisingNames adName, AdCallback callback) = 0;

    /// Hooks of the menus: their Back key is locked and a race search cancelled while an ad is on screen.
    static inline std::function<void()> lockBack, unlockBack, cancelSearch;

protected:
    /// An ad went on screen: the game falls silent and the menus hold still.
    void ShowAd();
    /// An ad ended or failed: sound and menus come back, and the waiting screen hears the result once.
    void CallCallback(bool result);
};

} // namespace gf

#pragma once
// An ads mediation service: rewarded and interstitial ads, loaded ahead and shown by placement.
// Results come back as events on the main thread, in the network phase of a frame.

#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf {

enum class AdFormat { Rewarded, Interstitial };

enum class AdEventKind { Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Hidden, RevenuePaid, RewardReceived };

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    /// The placement passed to Show; empty for load events.
    std::string placement;
    /// The network that served the ad.
    std::string networkName;
    /// In US dollars; 0 when the service does not tell.
    double revenue = 0;
    /// Why a load or display failed; empty otherwise.
    std::string error;
};

class Ads {
public:
    virtual ~Ads() = default;

    virtual void Initialise(const std::string& sdkKey) = 0;
    virtual bool Initialised() const = 0;
    /// Loads one ad for the unit; Loaded or LoadFailed follows.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    /// Shows the loaded ad; Displayed (then RevenuePaid, Clicked, RewardReceived, Hidden) or DisplayFailed follows.
    virtual void Show(const std::string& adUnitId, const std::string& placement) = 0;

    /// Called once a frame by the platform.
    virtual void Poll() {}

    using Listener = std::function<void(const AdEvent&)>;
    /// Receives every event until the owner is destroyed.
    void Listen(Object& owner, Listener listener);

protected:
    /// Hands an event to the live listeners; one that throws is logged and the others still run.
    void Raise(const AdEvent& event);

private:
    struct Entry {
        std::weak_ptr<Object> owner;
        Listener fn;
    };
    std::vector<Entry> listeners;
};

} // namespace gf

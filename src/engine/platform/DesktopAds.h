#pragma once
// Ads on the desktop: nothing leaves the machine. Loads succeed after a short wait, and a shown ad is a
// placeholder that the game draws (a panel with a countdown and a close button) through the presenter
// hook. The real events are raised in the real order, so the game's ad flow runs as it would on a phone.

#include "engine/platform/Ads.h"

#include <map>
#include <optional>
#include <set>

namespace gf {

/// The ad on screen, as the placeholder panel sees it.
struct AdShowing {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId, placement;
    /// Unscaled seconds of countdown; a rewarded ad closed before it ends grants no reward.
    float seconds = 0;
};

class DesktopAds final : public Ads {
public:
    /// Unscaled seconds from Load to Loaded.
    float loadSeconds = 0.5f;
    /// Length of the placeholder's countdown.
    float showSeconds = 5;
    /// Draws the placeholder when an ad starts. With none, the ad runs its countdown unseen and closes itself.
    std::function<void(const AdShowing&)> presenter;

    static constexpr const char* networkName = "Desktop placeholder";

    void Initialise(const std::string& sdkKey) override;
    bool Initialised() const override { return initialised; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) const override { return ready.contains(adUnitId); }
    void Show(const std::string& adUnitId, const std::string& placement) override;
    void Poll() override;

    // Hooks of the placeholder panel.
    const std::optional<AdShowing>& Showing() const { return showing; }
    /// Unscaled seconds left on the countdown; 0 when it ended or no ad is on screen.
    float SecondsLeft() const;
    void Click();
    /// Closes the ad on screen: RewardReceived when a rewarded countdown ended, then Hidden.
    void Close();

private:
    struct Queued {
        double due;
        AdEvent event;
    };
    void Queue(double delay, AdEvent event);
    AdEvent EventFor(AdEventKind kind, AdFormat format, const std::string& unit, const std::string& placement) const;

    bool initialised = false;
    std::set<std::string> ready;
    std::map<std::string, AdFormat> formats;
    std::vector<Queued> queue;
    std::optional<AdShowing> showing;
    double shownAt = 0;
};

} // namespace gf

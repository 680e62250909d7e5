/*
 * Simulates an ad service with a queue of timed events. Load, Show, Click and Close append events
 * stamped with a due time on the unscaled clock, and Poll takes out the due ones and raises them,
 * so listeners hear a result from Poll and not inside the call that caused it. A unit becomes
 * ready when Poll delivers its Loaded event, and a successful Show uses that readiness up.
 */
#include "engine/platform/DesktopAds.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace gf {

void DesktopAds::Initialise(const std::string& sdkKey) {
    initialised = true;
    Log::Debug("ads: initialised (desktop placeholder; key of {} characters)", sdkKey.size());
}

AdEvent DesktopAds::EventFor(AdEventKind kind, AdFormat format, const std::string& unit,
                             const std::string& placement) const {
    AdEvent e;
    e.kind = kind;
    e.format = format;
    e.adUnitId = unit;
    e.placement = placement;
    e.networkName = networkName;
    return e;
}

// A delay of 0 still waits for a Poll to deliver the event.
void DesktopAds::Queue(double delay, AdEvent event) {
    queue.push_back({Time::UnscaledTime() + delay, std::move(event)});
}

void DesktopAds::Load(AdFormat format, const std::string& adUnitId) {
    if (!initialised) {
        auto e = EventFor(AdEventKind::LoadFailed, format, adUnitId, "");
        e.error = "ads are not initialised";
        Queue(0, std::move(e));
        return;
    }
    Queue(loadSeconds, EventFor(AdEventKind::Loaded, format, adUnitId, ""));
}

void DesktopAds::Show(const std::string& adUnitId, const std::string& placement) {
    // The format is the one the unit was last loaded as.
    auto known = formats.find(adUnitId);
    AdFormat format = known != formats.end() ? known->second : AdFormat::Rewarded;
    auto loaded = ready.find(adUnitId);
    std::string error;
    if (loaded == ready.end())
        error = "no ad is loaded for this unit";
    else if (showing)
        error = "another ad is on screen";
    if (!error.empty()) {
        auto e = EventFor(AdEventKind::DisplayFailed, format, adUnitId, placement);
        e.error = error;
        Queue(0, std::move(e));
        return;
    }
    ready.erase(loaded);
    showing = AdShowing{format, adUnitId, placement, showSeconds};
    shownAt = Time::UnscaledTime();
    Log::Debug("ads: showing a placeholder for {} at {}", adUnitId, placement);
    Queue(0, EventFor(AdEventKind::Displayed, format, adUnitId, placement));
    Queue(0, EventFor(AdEventKind::RevenuePaid, format, adUnitId, placement));
}

float DesktopAds::SecondsLeft() const {
    if (!showing) return 0;
    // Shown at 10 with a 5 second countdown, 3 seconds are left at 12; at 16 the difference is -1
    // and the clamp gives 0.
    return std::max(0.0f, float(shownAt + double(showing->seconds) - Time::UnscaledTime()));
}

void DesktopAds::Click() {
    if (showing) Queue(0, EventFor(AdEventKind::Clicked, showing->format, showing->adUnitId, showing->placement));
}

// The showing is cleared last, because SecondsLeft answers 0 without one and would grant the
// reward early.
void DesktopAds::Close() {
    if (!showing) return;
    AdShowing ad = *showing;
    if (ad.format == AdFormat::Rewarded && SecondsLeft() <= 0)
        Queue(0, EventFor(AdEventKind::RewardReceived, ad.format, ad.adUnitId, ad.placement));
    Queue(0, EventFor(AdEventKind::Hidden, ad.format, ad.adUnitId, ad.placement));
    showing.reset();
}

void DesktopAds::Poll() {
    // Closing before the queue is read lets Hidden go out in this same Poll.
    if (showing && !presenter && SecondsLeft() <= 0) Close();
    double now = Time::UnscaledTime();
    std::vector<AdEvent> due;
    // Due events move to a list of their own first: a listener may call Load or Show, which grows
    // the queue and would upset a loop over it.
    std::erase_if(queue, [&](Queued& q) {
        if (q.due > now) return false;
        due.push_back(std::move(q.event));
        return true;
    });
    for (auto& e : due) {
        if (e.kind == AdEventKind::Loaded) {
            // Readiness is recorded before Raise, so a listener may call Show straight from
            // Loaded.
            ready.insert(e.adUnitId);
            formats[e.adUnitId] = e.format;
        }
        Raise(e);
        // A listener of Displayed may already have closed the ad, hence the second look at
        // showing.
        if (e.kind == AdEventKind::Displayed && presenter && showing) presenter(*showing);
    }
}

} // namespace gf

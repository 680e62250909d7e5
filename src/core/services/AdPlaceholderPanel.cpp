#include "core/services/AdPlaceholderPanel.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(AdPlaceholderPanel);
GF_OPERATION(AdPlaceholderPanel, Close);

void AdPlaceholderPanel::Install(DesktopAds& ads) {
    ads.presenter = [](const AdShowing&) {
        auto* world = World::CurrentOrNull();
        if (!world || !world->ActiveScene()) return;
        Node& panel = world->ActiveScene()->AddRoot(Content::Get().Instantiate(templateName));
        // A scene change under the ad must not leave it on screen with no way to close it.
        world->DontDestroyOnLoad(panel);
    };
}

void AdPlaceholderPanel::Start() {
    if (auto* platform = Platform::Current()) ads = dynamic_cast<DesktopAds*>(&platform->ads());
    Refresh();
}

void AdPlaceholderPanel::Update() {
    Refresh();
}

void AdPlaceholderPanel::Refresh() {
    // The ad has ended (closed here or by the service): the panel goes with it.
    if (!ads || !ads->Showing()) {
        Destroy(node());
        return;
    }
    float left = ads->SecondsLeft();
    if (auto* countdown = node().Find("Plate/Countdown"))
        if (auto* label = countdown->Get<Label>()) label->SetText(left > 0 ? std::to_string(int(std::ceil(left))) : "");
    // Only a rewarded ad has a reward to wait for; an interstitial may be closed at once.
    bool done = left <= 0 || ads->Showing()->format == AdFormat::Interstitial;
    if (auto* waiting = node().Find("Plate/Waiting")) waiting->SetActive(!done);
    if (auto* finished = node().Find("Plate/Done"))
        finished->SetActive(left <= 0 && ads->Showing()->format == AdFormat::Rewarded);
}

void AdPlaceholderPanel::Close() {
    if (ads && ads->Showing()) ads->Close();
    Destroy(node());
}

} // namespace gf

#pragma once
// The ad on a desktop: a panel over the game that counts down the ad's length and closes it on a tap. The
// desktop ads service raises the real events, so the game cannot tell it from a phone's ad.

#include "engine/platform/DesktopAds.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class AdPlaceholderPanel final : public Behaviour {
public:
    static constexpr const char* templateName = "interface/ad-placeholder";

    /// Shows the panel over the active scene for every ad the service starts.
    static void Install(DesktopAds& ads);

    /// The close button.
    void Close();

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    DesktopAds* ads = nullptr;
};

} // namespace gf

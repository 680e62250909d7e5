#pragma once
// Fades the splash logo away while a panel of the overlay (the privacy terms, a form, a system screen) is up,
// so the panel never sits over half of it; the logo comes back as the last panel goes. The splash's cars, which
// stand where the panels come, go and come back with it.
//
//   <PresentationLogoClearance group="." others="../Splash/Car" panels="../Terms; ../AccountForms/LogIn"/>

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace gf {

class PresentationLogoClearance final : public Behaviour {
public:
    Ref<CanvasGroup> group;
    /// Groups that take the logo's alpha as it fades.
    std::vector<Ref<CanvasGroup>> others;
    std::vector<Ref<CanvasGroup>> panels;
    /// Seconds of the fade either way, on real time: the overlay also comes up over a paused race.
    float fadeSeconds = 0.2f;
    FIELDS(group, others, panels, fadeSeconds)

    /// Whether any of the panels can be seen now.
    bool Covered() const;

protected:
    void LateUpdate() override;
};

} // namespace gf

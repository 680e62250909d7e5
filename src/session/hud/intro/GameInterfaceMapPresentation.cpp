/*
 * Fills the title card, slides it in and later removes it. StartMapPresentation picks the boss
 * texts or the track's entry, starts the delayed voice task and switches the animator on.
 * RemoveMapPresentation switches it off, waits for the exit animation and destroys the node.
 */
#include "session/hud/intro/GameInterfaceMapPresentation.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "menus/pilot/MenuPilot.h"
#include "session/flow/RaceGame.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceMapPresentation);

void GameInterfaceMapPresentation::Awake() {
    data = this;
}

void GameInterfaceMapPresentation::OnDestroy() {
    if (data == this) data = nullptr;
}

void GameInterfaceMapPresentation::StartMapPresentation(std::optional<std::string> key) {
    using Table = LocalizationUtilities::TableName;
    auto* race = RaceGame::race.Get();
    if (race && !race->bossCar.empty()) {
        const std::string& boss = race->bossCar;
        if (welcomeLocalizeStringEvent)
            LocalizationUtilities::UpdateReference(*welcomeLocalizeStringEvent, Table::Race, "challenger");
        if (messageLocalizeStringEvent) {
            auto& text = *messageLocalizeStringEvent;
            // The reference comes first, then the two names, and the refresh last, so the text is
            // built with both in place.
            LocalizationUtilities::UpdateReference(text, Table::Race, "challenger-detail");
            LocalizationUtilities::SetLocalVariable(text, Table::Cars, "pilotName", MenuPilot::CarPilotName(boss));
            LocalizationUtilities::SetLocalVariable(text, Table::Cars, "carName", MenuPilot::CarName(boss));
            LocalizationUtilities::RefreshText(text);
        }
        if (flare) flare->SetActive(true);
    } else if (messageLocalizeStringEvent) {
        // A given key wins over the track name. With neither, the entry is empty and the label
        // keeps its present reference.
        std::string entry = key ? *key : (race ? race->trackName : std::string());
        if (!entry.empty()) LocalizationUtilities::UpdateReference(*messageLocalizeStringEvent, entry);
    }
    StartTask(PlayPresetationClip());
    if (animator) animator->SetBool(ACTIVE, true);
}

Task<> GameInterfaceMapPresentation::PlayPresetationClip() {
    co_await Seconds(1);
    if (RaceGame::race && RaceGame::race->presentationClip)
        AudioUtilities::PlayAudio(&node(), RaceGame::race->presentationClip);
}

Task<> GameInterfaceMapPresentation::RemoveMapPresentation() {
    Ref<GameInterfaceMapPresentation> self = this;
    // Held locally, so the wait does not depend on this object still being there. Without an
    // animator the card goes at once.
    Ref<Animator> cardAnimator = animator;
    if (cardAnimator) {
        cardAnimator->SetBool(ACTIVE, false);
        co_await AnimatorUtilities::WaitForAnimation(cardAnimator, ANIMATION_OUT, 1);
    }
    if (self) Destroy(node());
}

} // namespace gf

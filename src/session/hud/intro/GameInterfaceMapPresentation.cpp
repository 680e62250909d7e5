#include "session/hud/intro/GameInterfaceMapPresentation.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "session/flow/RaceGame.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(GameInterfaceMapPresentation);

void GameInterfaceMapPresentation::Awake() {
    data = this;
}

void GameInterfaceMapPresentation::OnDestroy() {
    if (data == this) data = nullptr;
}

static std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

void GameInterfaceMapPresentation::StartMapPresentation(std::optional<std::string> key) {
    using Table = LocalizationUtilities::TableName;
    auto* race = RaceGame::race.Get();
    if (race && !race->bossCar.empty()) {
        std::string boss = Lower(race->bossCar);
        if (welcomeLocalizeStringEvent)
            LocalizationUtilities::UpdateReference(*welcomeLocalizeStringEvent, Table::Race, "challenger");
        if (messageLocalizeStringEvent) {
            auto& text = *messageLocalizeStringEvent;
            LocalizationUtilities::UpdateReference(text, Table::Race, "challenger-detail");
            LocalizationUtilities::SetLocalVariable(text, Table::Cars, "pilotName", boss + "-pilotname-simple");
            LocalizationUtilities::SetLocalVariable(text, Table::Cars, "carName", boss + "-carname");
            LocalizationUtilities::RefreshText(text);
        }
        if (flare) flare->SetActive(true);
    } else if (messageLocalizeStringEvent) {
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
    Ref<Animator> cardAnimator = animator;
    if (cardAnimator) {
        cardAnimator->SetBool(ACTIVE, false);
        co_await AnimatorUtilities::WaitForAnimation(cardAnimator, ANIMATION_OUT, 1);
    }
    if (self) Destroy(node());
}

} // namespace gf

/*
 * Shows the boss pop-up and starts the boss's music. MenuStoryChapter::ShowBoss calls
 * ShowBossCall, which fills the face, names and message before the pop-up is animated in; Close
 * animates it out and hands control to the race update's StartRewards. Close itself does not touch
 * the music: StopMusic, which MenuStory::ExitStory calls, brings the menu's back.
 */
#include "menus/story/MenuStoryBossCall.h"

#include "core/audio/SoundtrackManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuSprites.h"
#include "menus/hub/MenuController.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/story/MenuStoryStageRaceUpdate.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuStoryBossCall);
GF_OPERATION(MenuStoryBossCall, Close);

void MenuStoryBossCall::Awake() {
    data = this;
}

void MenuStoryBossCall::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuStoryBossCall::ShowBossCall(Car car, int stagesLeft, int messageNumber) {
    std::string name(TagName(car));
    // The message key is built from the lower-case tag, so a tag Abc with message 2 gives
    // story-boss-abc-2. The unsigned char matters, since tolower is undefined for most negative
    // values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (auto* image = bossCharacterImage.Get())
        if (auto* sprites = MenuSprites::data.Get()) image->sprite = sprites->GetCharacterImage(car);
    if (auto* pilot = bossPilotNameLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*pilot, MenuPilot::CarPilotTagByTag(name));
    if (auto* carName = bossCarNameLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*carName, MenuPilot::CarTagByTag(name));
    if (auto* message = bossTextLocalizeStringEvent.Get()) {
        LocalizationUtilities::UpdateReference(*message, "story-boss-" + name + "-" + std::to_string(messageNumber));
        // Message 2 comes with 0 stages left and has no count to fill in.
        if (stagesLeft > 0) LocalizationUtilities::SetLocalVariable(*message, "stagesLeft", int32_t(stagesLeft));
        LocalizationUtilities::RefreshText(*message);
    }
    AnimatorUtilities::AnimateElement(BOSS_TAG, true);
    if (auto* soundtrack = SoundtrackManager::soundtrack.Get()) {
        // The menu's piece ends on its bar, then the boss's comes in.
        soundtrack->ChangeMusic(&bossTrack, SoundtrackManager::MusicType::RaceNormal);
        // Set only when there was a soundtrack to change, so StopMusic has something to undo.
        soundPlaying = true;
    }
}

void MenuStoryBossCall::Close() {
    AnimatorUtilities::AnimateElement(BOSS_TAG, false);
    // With the story map left meanwhile there is nothing to go on with.
    auto* update = MenuStoryStageRaceUpdate::data.Get();
    if (update && update->Actived()) update->StartRewards();
}

void MenuStoryBossCall::StopMusic() {
    if (!soundPlaying) return;
    // Cleared here so that a second call leaves the menu's music alone.
    soundPlaying = false;
    if (auto* menu = MenuController::data.Get()) menu->ChangeSound();
}

} // namespace gf

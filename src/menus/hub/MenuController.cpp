/*
 * Brings the menu scene to life after the other behaviours have started. Start switches the hub
 * node on whatever happens, but goes on to the music and to MenuMain::StartMainMenu only if the
 * player controller holds its data. ChangeSound can swap the track later, drawing from the same
 * list.
 */
#include "menus/hub/MenuController.h"

#include "core/audio/SoundtrackManager.h"
#include "core/data/utilities/ArrayUtilities.h"
#include "engine/content/Registry.h"
#include "engine/scene/ClassOrder.h"
#include "menus/hub/MenuMain.h"
#include "session/players/PlayerController.h"

namespace gf {

GF_BEHAVIOUR(MenuController);
// After every other menu behaviour has registered and set itself up.
GF_CLASS_ORDER(MenuController, 1000);

void MenuController::Awake() {
    data = this;
}

void MenuController::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuController::Start() {
    if (auto* menu = mainMenu.Get()) menu->SetActive(true);
    auto* players = PlayerController::playerController.Get();
    if (!players || !players->playerData) return;
    if (auto* soundtrack = SoundtrackManager::soundtrack.Get(); soundtrack && !musics.empty())
        soundtrack->PlayMusic(GetRandomMusic(), SoundtrackManager::MusicType::RaceNormal);
    if (auto* menu = mainMenu.Get())
        if (auto* hub = menu->Get<MenuMain>()) hub->StartMainMenu();
}

void MenuController::ChangeSound() {
    if (auto* soundtrack = SoundtrackManager::soundtrack.Get(); soundtrack && !musics.empty())
        soundtrack->ChangeMusic(GetRandomMusic(), SoundtrackManager::MusicType::RaceNormal);
}

// Null for an empty list. Both callers test the list first, so neither hands a null track to the
// soundtrack.
const SoundtrackMusic* MenuController::GetRandomMusic() const {
    return musics.empty() ? nullptr : &ArrayUtilities::PickRandom(musics);
}

} // namespace gf

#pragma once
// The menu scene's controller: starts a menu track and the hub once the player's data is there.
//
//   <MenuController mainMenu="Interface/Hub"><musics><item introClip="..." loopClip="..."/></musics></MenuController>

#include "core/audio/SoundtrackMusic.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class MenuController final : public Behaviour {
public:
    static inline Ref<MenuController> data;

    Ref<Node> mainMenu;
    std::vector<SoundtrackMusic> musics;
    FIELDS(mainMenu, musics)

    /// Another random menu track.
    void ChangeSound();
    const SoundtrackMusic* GetRandomMusic() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace gf

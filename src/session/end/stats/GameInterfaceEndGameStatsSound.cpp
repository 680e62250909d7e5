/*
 * Checks each frame whether a matching tween runs forwards and plays the source only when that
 * turns from false to true.
 */
#include "session/end/stats/GameInterfaceEndGameStatsSound.h"

#include "engine/anim/Tween.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStatsSound);

void GameInterfaceEndGameStatsSound::LateUpdate() {
    bool playing = false;
    node().ForEach<Tween>([&](Tween& tween) {
        auto& t = tween.Instance();
        if (tween.id == id && t && t->IsPlaying() && !t->IsBackwards()) playing = true;
    });
    // Without wasPlaying a running tween would start the sound again every frame.
    if (playing && !wasPlaying && source) source->Play();
    wasPlaying = playing;
}

} // namespace gf

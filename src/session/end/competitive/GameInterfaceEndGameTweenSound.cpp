/*
 * Hooks a sound to the node's tweens that carry the same id, playing it on a forward start.
 */
#include "session/end/competitive/GameInterfaceEndGameTweenSound.h"

#include "core/audio/AudioUtilities.h"

#include "engine/anim/Tween.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameTweenSound);

void GameInterfaceEndGameTweenSound::Start() {
    for (auto* tween : node().GetAll<Tween>()) {
        if (tween->id != id || !tween->Instance()) continue;
        // The callback is stored in the tweener itself, so a strong pointer here would make the
        // tweener keep itself alive.
        std::weak_ptr<Tweener> weak = tween->Instance();
        tween->Instance()->onPlay.Add(
            [this, weak] {
                auto t = weak.lock();
                if (t && !t->IsBackwards()) AudioUtilities::PlayAudio(&node());
            },
            this);
    }
}

} // namespace gf

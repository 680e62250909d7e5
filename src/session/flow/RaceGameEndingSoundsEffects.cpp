/*
 * Answers a finish with effects and sound: the record's 1-based position picks a particle effect
 * on each registered celebration object and one clip, played on this node.
 */
#include "session/flow/RaceGameEndingSoundsEffects.h"

#include "core/audio/AudioUtilities.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(RaceGameObjectFinishAnimation);
GF_BEHAVIOUR(RaceGameEndingSoundsEffects);

void RaceGameObjectFinishAnimation::Active(int position) {
    // The bounds check comes before the subtraction, because position 0 would turn into a huge
    // unsigned index.
    if (position < 1 || position > int(positionEffects.size())) return;
    if (auto& effect = positionEffects[std::size_t(position - 1)]) effect->Play();
}

void RaceGameEndingSoundsEffects::Awake() {
    data = this;
}

void RaceGameEndingSoundsEffects::OnDestroy() {
    if (data == this) data = nullptr;
}

void RaceGameEndingSoundsEffects::Play(const RaceGameStatisticsCar& record) {
    for (auto& object : objectFinishAnimationScripts)
        if (object) object->Active(record.position);
    if (positionsClips.empty() || record.position < 1) return;
    // With three clips, position 2 gives index 1, and position 5 is capped to 3 and gives index 2.
    int i = std::min(record.position, int(positionsClips.size())) - 1;
    AudioUtilities::PlayAudio(&node(), positionsClips[std::size_t(i)]);
}

} // namespace gf

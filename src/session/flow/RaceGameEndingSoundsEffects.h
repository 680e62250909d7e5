#pragma once
// The finish celebration for the player's position: the track's celebration objects and a clip per place.

#include "session/flow/RaceGameStatistics.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

/// A celebration object of a track: one effect per finishing position.
class RaceGameObjectFinishAnimation final : public Behaviour {
public:
    std::vector<Ref<ParticleSystem>> positionEffects;
    FIELDS(positionEffects)

    /// Plays the effect of a 1-based position; a position past the list plays nothing.
    void Active(int position);
};

class RaceGameEndingSoundsEffects final : public Behaviour {
public:
    static inline Ref<RaceGameEndingSoundsEffects> data;

    /// One per finishing position; a later position plays the last one.
    std::vector<AudioClip> positionsClips;
    FIELDS(positionsClips)

    /// The chosen track's celebration objects, written by the track set-up.
    std::vector<Ref<RaceGameObjectFinishAnimation>> objectFinishAnimationScripts;

    void Setup(std::vector<Ref<RaceGameObjectFinishAnimation>> objects) {
        objectFinishAnimationScripts = std::move(objects);
    }
    void Play(const RaceGameStatisticsCar& record);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

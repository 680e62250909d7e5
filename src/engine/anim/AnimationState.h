#pragma once
// Two tracks of skeleton animations: track 1 plays over track 0 (a hit flash over the drive loop).

#include "engine/anim/Listeners.h"
#include "engine/anim/Skeleton.h"

#include <array>
#include <optional>

namespace gf {

struct TrackEntry {
    const SkeletonAnimationData* animation = nullptr;
    bool loop = false;
    float time = 0;
    float timeScale = 1;

    const std::string& Name() const { return animation->name; }
    /// Seconds of one play.
    float Duration() const { return animation->duration; }
    /// A play that does not loop has reached its end.
    bool IsComplete() const { return !loop && time >= animation->duration; }
};

class AnimationState {
public:
    static constexpr int trackCount = 2;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data(std::move(data)) {}

    /// Plays an animation by name from its start; null when the skeleton has no such animation or no such
    /// track.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// What a track plays; null when it is empty.
    TrackEntry* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();

    /// Moves the tracks on; events and completions are reported as they pass.
    void Update(float seconds);
    /// Poses the skeleton from the setup pose: track 0, then track 1 over it.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;
    /// Animation events by name.
    Listeners<const std::string&> onEvent;
    /// A track's play reached its end (each loop of a looping one): the track and the animation's name.
    Listeners<int, const std::string&> onComplete;

private:
    std::shared_ptr<const SkeletonData> data;
    std::array<std::optional<TrackEntry>, trackCount> tracks;
};

} // namespace gf

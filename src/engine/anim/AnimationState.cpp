/*
 * SetAnimation fills a track, Update moves its time and reports what was passed, and Apply poses a
 * skeleton from the stored times. Update and Apply are separate, so time can move without posing.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

namespace gf {

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!data || track < 0 || track >= trackCount) return nullptr;
    const SkeletonAnimationData* a = data->FindAnimation(name);
    if (!a) return nullptr;
    // Replaces whatever the track played, with time back at 0 and time scale at 1.
    tracks[size_t(track)] = TrackEntry{a, loop};
    return &*tracks[size_t(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || track >= trackCount || !tracks[size_t(track)]) return nullptr;
    return &*tracks[size_t(track)];
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && track < trackCount) tracks[size_t(track)].reset();
}

void AnimationState::ClearTracks() {
    for (auto& t : tracks) t.reset();
}

void AnimationState::Update(float seconds) {
    for (int i = 0; i < trackCount; ++i) {
        auto& slot = tracks[size_t(i)];
        if (!slot) continue;
        TrackEntry entry = *slot; // listeners may replace the track
        float from = entry.time;
        float to = from + seconds * timeScale * entry.timeScale;
        // Stored before listeners run, so a track that one of them starts keeps its own time.
        slot->time = to;
        float d = entry.animation->duration;
        // A zero or negative step moves the time but reports nothing.
        if (to <= from) continue;
        // With a looping 1 s animation, going from 0.9 to 2.1 covers plays 0 to 2: an event at 0.5
        // fires once, at 1.5, and completion is reported twice.
        int firstPlay = d > 0 ? int(std::floor(from / d)) : 0;
        int lastPlay = entry.loop && d > 0 ? int(std::floor(to / d)) : 0;
        for (int k = firstPlay; k <= lastPlay; ++k)
            for (auto& e : entry.animation->events) {
                float at = float(k) * d + e.time;
                // The start of the step counts and its end does not, so an event exactly at the
                // end waits for the next update.
                if (at >= from && at < to && (entry.loop || at <= d)) onEvent.Invoke(e.name);
            }
        if (d > 0 && entry.loop) {
            for (int k = firstPlay + 1; k <= lastPlay; ++k) onComplete.Invoke(i, entry.Name());
        } else if (from < d && to >= d) {
            onComplete.Invoke(i, entry.Name());
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (auto& t : tracks)
        if (t) ApplyAnimation(*t->animation, t->time, t->loop, 1, skeleton);
}

} // namespace gf

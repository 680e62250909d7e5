/*
 * Turns authored sets into freshly allocated lines, which a caller can alter without touching the
 * set. The getters that take a set check that it has opened and holds lines, then share one
 * copying step; flip and counter lines are filled field by field because their sources have
 * another shape. A null result means the event has no line. No state is kept between calls, so
 * repeated voices are avoided only if the caller passes the id of the last one.
 */
#include "session/hud/announcer/GameInterfaceActionTextCreate.h"

#include "core/data/utilities/ArrayUtilities.h"

#include <functional>

namespace gf {

int GameInterfaceActionTextCreate::ClipId(const AudioClip& clip) {
    if (!clip) return 0;
    // Clips are read once and shared, so their address names the clip; asking it costs no decoding.
    auto id = int(std::hash<const void*>{}(clip.Raw()) & 0x7fffffff);
    // Zero is reserved for no clip, so a hash that masks to zero becomes 1.
    return id == 0 ? 1 : id;
}

ActionTextLine GameInterfaceActionTextCreate::FromSet(const GameInterfaceActionTextMultipleData& set,
                                                      const GameInterfaceActionTextSingleData& line, int lastClipId) {
    auto data = std::make_shared<GameInterfaceActionTextData>();
    data->flare = set.flare;
    data->priority = set.priority;
    data->audioDelay = set.audioDelay;
    data->text = line.key;
    data->clip = GetClip(line.clips, lastClipId);
    return data;
}

ActionTextLine GameInterfaceActionTextCreate::GetMultipleData(const GameInterfaceActionTextMultipleData& set,
                                                              int lastClipId, float clock) {
    if (set.data.empty() || clock < set.startTime) return nullptr;
    return FromSet(set, ArrayUtilities::PickRandom(set.data), lastClipId);
}

ActionTextLine GameInterfaceActionTextCreate::GetSingleData(const GameInterfaceActionTextMultipleData& set,
                                                            std::size_t index, int lastClipId, float clock) {
    if (index >= set.data.size() || clock < set.startTime) return nullptr;
    auto data = FromSet(set, set.data[index], lastClipId);
    // A line picked by index never glows, whatever the set's flare says.
    data->flare = false;
    return data;
}

ActionTextLine GameInterfaceActionTextCreate::GetPresentationData(const GameInterfaceActionTextMultipleData& set,
                                                                  int lastClipId, float maxSeconds) {
    // The clock is passed as 0, so a set whose startTime is above 0 gives no line here.
    auto data = GetMultipleData(set, lastClipId, 0);
    // Replaces the set's own delay: with 5 seconds left and a 3 second voice, the voice starts
    // after 2. A line without a clip keeps the set's delay.
    if (data && data->clip) data->audioDelay = maxSeconds - float(data->clip.Length());
    return data;
}

ActionTextLine GameInterfaceActionTextCreate::GetCounterData(AudioClip clip) {
    auto data = std::make_shared<GameInterfaceActionTextData>();
    data->priority = 5;
    data->clip = std::move(clip);
    return data;
}

ActionTextLine GameInterfaceActionTextCreate::GetFlipsData(const std::vector<GameInterfaceActionTextFlipsData>& flips,
                                                           int total, int lastClipId) {
    if (flips.empty()) return nullptr;
    const GameInterfaceActionTextFlipsData* entry = nullptr;
    for (const auto& flip : flips)
        if (flip.total == total) {
            entry = &flip;
            break;
        }
    // Only the last entry is compared, so it must hold the highest total. With entries for 1, 2
    // and 4, a total of 6 takes the entry for 4, while 3 falls in the gap and gets no line.
    if (!entry && flips.back().total < total) entry = &flips.back();
    if (!entry) return nullptr;
    auto data = std::make_shared<GameInterfaceActionTextData>();
    data->flare = entry->flare;
    data->priority = entry->priority;
    data->text = entry->key;
    data->clip = GetClip(entry->clips, lastClipId);
    return data;
}

ActionTextLine GameInterfaceActionTextCreate::GetOpponentData(const GameInterfaceActionTextMultipleData& set,
                                                              int lastClipId, float clock,
                                                              const std::string& opponent) {
    auto data = GetMultipleData(set, lastClipId, clock);
    if (data) data->opponent = opponent;
    return data;
}

AudioClip GameInterfaceActionTextCreate::GetClip(const std::vector<AudioClip>& clips, int lastClipId) {
    if (clips.empty()) return {};
    // A lone clip is returned even if it was also the last one spoken.
    if (clips.size() == 1) return clips.front();
    std::vector<AudioClip> others;
    for (const auto& clip : clips)
        if (ClipId(clip) != lastClipId) others.push_back(clip);
    // The list of others is empty when every entry is the last clip; the full list is used then,
    // so the pick always has something to choose from.
    return ArrayUtilities::PickRandom(others.empty() ? clips : others);
}

} // namespace gf

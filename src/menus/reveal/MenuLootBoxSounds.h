#pragma once
// The reveal screen's sounds: the box falling, opening and shining, and a sound per reward kind, a part's
// by its rarity. A list without clips stays silent.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

struct MenuLootBoxSoundsItem {
    std::vector<AudioClip> clips;
    FIELDS(clips)
};

class MenuLootBoxSounds final : public Behaviour {
public:
    Ref<AudioSource> boxAudioSource, boxShineAudioSource, rewardsAudioSource;
    std::vector<AudioClip> silverClips, goldClips, cardClips;
    /// One entry per rarity, from 1.
    std::vector<MenuLootBoxSoundsItem> itemClips;
    std::vector<AudioClip> boxFallClips, boxOpeningClips, boxShineClips, boxShineOpenedClips;
    FIELDS(boxAudioSource, boxShineAudioSource, rewardsAudioSource, silverClips, goldClips, cardClips, itemClips,
           boxFallClips, boxOpeningClips, boxShineClips, boxShineOpenedClips)

    void PlayClip(AudioSource* source, const std::vector<AudioClip>& clips, bool loop);
    /// A clip picked at random; none from an empty list.
    static AudioClip GetMusic(const std::vector<AudioClip>& clips);
    void PlayRewardClip(const std::vector<AudioClip>& clips) { PlayClip(rewardsAudioSource.Get(), clips, false); }
    void PlayBoxClip(const std::vector<AudioClip>& clips) { PlayClip(boxAudioSource.Get(), clips, false); }
    void PlayBoxShineClip(const std::vector<AudioClip>& clips) { PlayClip(boxShineAudioSource.Get(), clips, true); }
    void PlayBoxFall() { PlayBoxClip(boxFallClips); }
    void PlayBoxOpening() { PlayBoxClip(boxOpeningClips); }
    void PlayBoxShine() { PlayBoxShineClip(boxShineClips); }
    void PlayBoxShineOpened() { PlayBoxShineClip(boxShineOpenedClips); }
    void PlayBoxShineOff();
    void PlayRewardSilver() { PlayRewardClip(silverClips); }
    void PlayRewardGold() { PlayRewardClip(goldClips); }
    void PlayRewardCard() { PlayRewardClip(cardClips); }
    void PlayRewardItem(int rarity);
};

} // namespace gf

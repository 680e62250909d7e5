#include "menus/reveal/MenuLootBoxSounds.h"

#include "engine/base/Random.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(MenuLootBoxSounds);

AudioClip MenuLootBoxSounds::GetMusic(const std::vector<AudioClip>& clips) {
    if (clips.empty()) return {};
    // A single clip draws nothing from the shared generator, so a reward's sound never changes the races after it.
    if (clips.size() == 1) return clips.front();
    return clips[Random::Global().Range(0, int(clips.size()))];
}

void MenuLootBoxSounds::PlayClip(AudioSource* source, const std::vector<AudioClip>& clips, bool loop) {
    AudioClip clip = GetMusic(clips);
    if (!source || !clip) return;
    source->loop = loop;
    source->clip = clip;
    source->Play();
}

void MenuLootBoxSounds::PlayBoxShineOff() {
    if (auto* source = boxShineAudioSource.Get()) source->Stop();
}

void MenuLootBoxSounds::PlayRewardItem(int rarity) {
    if (rarity < 1 || rarity > int(itemClips.size())) return;
    PlayRewardClip(itemClips[rarity - 1].clips);
}

} // namespace gf

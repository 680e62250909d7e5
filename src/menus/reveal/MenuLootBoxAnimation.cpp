/*
 * Plays the named animations of the box and reward skeletons and starts or stops the particles
 * that belong to them. Methods that start a timed phase return its length, which the caller waits
 * for before the next step.
 */
#include "menus/reveal/MenuLootBoxAnimation.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(MenuLootBoxAnimation);

float MenuLootBoxAnimation::Play(SkeletonGraphic* skeleton, int track, const std::string& name, bool loop) {
    // A missing or unready skeleton reports 0 seconds, so callers that wait for the length simply
    // move on.
    if (!skeleton || !skeleton->IsValid()) return 0;
    auto* entry = skeleton->SetAnimation(track, name, loop);
    return entry ? entry->Duration() : 0;
}

void MenuLootBoxAnimation::SetSkin(const std::string& skin) {
    // An empty skin name keeps the current skin.
    if (auto* b = box.Get(); b && b->IsValid() && !skin.empty()) b->SetSkin(skin);
}

float MenuLootBoxAnimation::BoxIn() {
    return Play(box.Get(), 0, "In", false);
}

void MenuLootBoxAnimation::BoxIdle() {
    Play(box.Get(), 0, "Idle", true);
    if (auto* p = idleParticles.Get()) p->Play();
}

float MenuLootBoxAnimation::BoxOpen() {
    float seconds = Play(box.Get(), 0, "Open", false);
    if (auto* p = idleParticles.Get()) p->Stop();
    if (auto* p = flaresParticles.Get()) p->Play();
    return seconds;
}

void MenuLootBoxAnimation::BoxOut() {
    Play(box.Get(), 0, "Out", false);
}

void MenuLootBoxAnimation::BoxOpenLoop() {
    Play(box.Get(), 0, "OpenLoop", true);
}

float MenuLootBoxAnimation::RewardOut() {
    // Runs on track 1, over the reward animation on track 0. ClearReawardTrack has to empty that
    // track before the next reward is shown.
    float seconds = Play(rewards.Get(), 1, "Out", false);
    if (auto* p = rewardsParticles.Get()) p->Stop();
    return seconds;
}

void MenuLootBoxAnimation::ClearReawardTrack() {
    if (auto* r = rewards.Get(); r && r->IsValid()) r->ClearTrack(1);
}

void MenuLootBoxAnimation::RewardAnimation(const std::string& animationName, const std::string& skeletonName) {
    auto* r = rewards.Get();
    // The second argument is a skin of the same skeleton; silver, gold and parts pass none and
    // leave the skin as it is.
    if (r && r->IsValid() && !skeletonName.empty()) r->SetSkin(skeletonName);
    Play(r, 0, animationName, false);
    if (auto* p = rewardsParticles.Get()) {
        // Removes particles left from the previous reward before the new burst.
        p->Clear();
        p->Play();
    }
}

} // namespace gf

#pragma once
// The reveal screen's two skeletons: the box (In, Idle, Open, OpenLoop, Out; a skin per chest kind) and the
// reward art behind each display (Silver, Gold, Item, Rom on track 0 with a skin per card kind; Out on track 1),
// with the particles that go with them.

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class MenuLootBoxAnimation final : public Behaviour {
public:
    Ref<SkeletonGraphic> box;
    Ref<SkeletonGraphic> rewards;
    Ref<ParticleSystem> rewardsParticles;
    Ref<ParticleSystem> flaresParticles;
    Ref<ParticleSystem> idleParticles;
    FIELDS(box, rewards, rewardsParticles, flaresParticles, idleParticles)

    void SetSkin(const std::string& skin);
    /// Each returns the seconds of the animation it starts.
    float BoxIn();
    float BoxOpen();
    float RewardOut();
    void BoxIdle();
    void BoxOut();
    void BoxOpenLoop();
    void ClearReawardTrack();
    void RewardAnimation(const std::string& animationName, const std::string& skeletonName);
    void Silver() { RewardAnimation("Silver", ""); }
    void Gold() { RewardAnimation("Gold", ""); }
    void Item() { RewardAnimation("Item", ""); }
    void Shield() { RewardAnimation("Rom", "Shield"); }
    void Damage() { RewardAnimation("Rom", "Damage"); }
    void Motor() { RewardAnimation("Rom", "Motor"); }
    void Turbo() { RewardAnimation("Rom", "Turbo"); }
    void Rotate() { RewardAnimation("Rom", "Rotate"); }

private:
    static float Play(SkeletonGraphic* skeleton, int track, const std::string& name, bool loop);
};

} // namespace gf

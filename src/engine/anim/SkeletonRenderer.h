#pragma once
// Skeleton components. They share one body, SkeletonHolder: a pose, two animation tracks and skins by name.
//   SkeletonAnimation  in the world; plays its own tracks
//   SkeletonMecanim    in the world; an Animator on the same node plays its states' motions on it
//   SkeletonGraphic    in the interface (SkeletonGraphic.h); plays its own tracks
//
//   <SkeletonAnimation skeletonData="cars/ripsaw" initialSkin="default" animationName="drive" loop="true"/>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimatorTypes.h"
#include "engine/anim/TweenSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <set>

namespace gf {

class SkeletonHolder {
public:
    virtual ~SkeletonHolder() = default;

    /// Null until the component has woken with skeleton data.
    Skeleton* GetSkeleton() const { return skeleton.get(); }
    const SkeletonData* Data() const { return skeleton ? &skeleton->Data() : nullptr; }
    AnimationState& State() { return state; }
    bool IsValid() const { return skeleton != nullptr; }

    /// A skin of the skeleton by exact name, slots back to their setup attachments; logs and returns false
    /// when there is none.
    bool SetSkin(std::string_view name);
    /// Plays an animation on track 0 or 1; null, logged, when the skeleton has none of that name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track) { state.ClearTrack(track); }
    void ClearTracks() { state.ClearTracks(); }
    /// Seconds of one play of an animation; 0 when there is none of that name.
    float AnimationDuration(std::string_view name) const;

    /// Skeleton space to world space (the interface's world space is drawable pixels).
    virtual glm::mat3 SkeletonToWorld() const = 0;
    Vec2 BoneWorldPosition(const Bone& bone) const;
    float BoneWorldRotation(const Bone& bone) const;
    /// Poses the skeleton from the tracks now.
    void RefreshPose();

    /// Every attachment as a quad in world space, back to front: sprite, corners bottom-left, bottom-right,
    /// top-right, top-left, and the slot's colour times the skeleton's and `tint`.
    using QuadFn = std::function<void(const Sprite&, const std::array<Vec2, 4>&, Color)>;
    void ForEachQuad(Color tint, const QuadFn& fn) const;

protected:
    void BuildSkeleton(const SkeletonDataRef& data, const std::string& skin, const std::string& animation, bool loop,
                       const Object& where);
    void AdvanceTracks(float seconds);

    std::unique_ptr<Skeleton> skeleton;
    AnimationState state;
    const Object* owner = nullptr;
};

/// The body of the world's skeleton components.
class WorldSkeleton : public Renderer, public SkeletonHolder {
public:
    SkeletonDataRef skeletonData;
    std::string initialSkin;
    /// World units per skeleton unit.
    float scale = 1;
    FIELDS_EXTEND(Renderer, skeletonData, initialSkin, scale)

    glm::mat3 SkeletonToWorld() const override;
    bool WorldBounds(Vec2& min, Vec2& max) const override;

protected:
    void Submit(DrawList& list) override;
};

class SkeletonAnimation final : public WorldSkeleton, public Animated {
public:
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    FIELDS_EXTEND(WorldSkeleton, animationName, loop, timeScale)

    void Animate(float scaledSeconds, float unscaledSeconds) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class SkeletonMecanim final : public WorldSkeleton, public AnimatorMotionTarget {
public:
    void ApplyMotion(int layer, const std::string& motion, float seconds, bool loop, float weight) override;

protected:
    void Awake() override;

private:
    std::set<std::string, std::less<>> reported;
};

} // namespace gf

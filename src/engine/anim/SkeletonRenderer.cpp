/*
 * Poses skeletons and turns their slots into textured quads. SkeletonHolder owns the skeleton and
 * its track state: RefreshPose computes the bones, and ForEachQuad then reads them to place
 * sprites. WorldSkeleton sends those quads to the draw list and measures bounds from them.
 * SkeletonAnimation advances its own tracks, while SkeletonMecanim is posed from outside, layer by
 * layer, through ApplyMotion.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(SkeletonAnimation);
GF_BEHAVIOUR(SkeletonMecanim);

namespace {

Vec2 Apply(const glm::mat3& m, Vec2 p) {
    // The third component of 1 makes the translation count.
    glm::vec3 r = m * glm::vec3(p, 1);
    return {r.x, r.y};
}

glm::mat3 Compose(Vec2 position, float degrees, Vec2 scale) {
    float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
    return glm::mat3(c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, position.x, position.y, 1);
}

} // namespace

// --- SkeletonHolder ---

void SkeletonHolder::BuildSkeleton(const SkeletonDataRef& data, const std::string& skin, const std::string& animation,
                                   bool loop, const Object& where) {
    // Set before the early return, so that later errors can name the object even without a
    // skeleton.
    owner = &where;
    if (!data) return;
    skeleton = std::make_unique<Skeleton>(data);
    state = AnimationState(data);
    if (!skin.empty()) SetSkin(skin);
    if (!animation.empty()) SetAnimation(0, animation, loop);
    // Poses at once, so the skeleton can be drawn before the first Animate.
    RefreshPose();
}

bool SkeletonHolder::SetSkin(std::string_view name) {
    if (!skeleton) return false;
    if (!skeleton->SetSkin(name)) {
        Log::Error("{}: the skeleton has no skin '{}'", owner ? owner->DebugPath() : "", std::string(name));
        return false;
    }
    // Starts the slots again from the setup pose, which drops attachments and colours that an
    // animation had set.
    skeleton->SetSlotsToSetupPose();
    return true;
}

TrackEntry* SkeletonHolder::SetAnimation(int track, std::string_view name, bool loop) {
    TrackEntry* e = state.SetAnimation(track, name, loop);
    if (!e)
        Log::Error("{}: the skeleton has no animation '{}' for track {}", owner ? owner->DebugPath() : "",
                   std::string(name), track);
    return e;
}

float SkeletonHolder::AnimationDuration(std::string_view name) const {
    auto* a = skeleton ? skeleton->Data().FindAnimation(name) : nullptr;
    return a ? a->duration : 0;
}

Vec2 SkeletonHolder::BoneWorldPosition(const Bone& bone) const {
    // The bone's origin, carried through the skeleton and the node.
    return Apply(SkeletonToWorld() * bone.world, {0, 0});
}

float SkeletonHolder::BoneWorldRotation(const Bone& bone) const {
    glm::mat3 m = SkeletonToWorld() * bone.world;
    return WrapDegrees(std::atan2(m[0][1], m[0][0]) * Rad2Deg);
}

void SkeletonHolder::RefreshPose() {
    if (!skeleton) return;
    // Tracks blend from the current values, so without this reset a partial blend would build up
    // frame after frame. Slots are not reset: their colours and attachments last until something
    // changes them.
    skeleton->SetBonesToSetupPose();
    state.Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

void SkeletonHolder::AdvanceTracks(float seconds) {
    state.Update(seconds);
    RefreshPose();
}

void SkeletonHolder::ForEachQuad(Color tint, const QuadFn& fn) const {
    if (!skeleton) return;
    glm::mat3 toWorld = SkeletonToWorld();
    for (auto& slot : skeleton->Slots()) {
        const Attachment* a = slot.attachment;
        // Slots that show nothing, or whose sprite is not found, produce no quad.
        if (!a) continue;
        Sprite sprite = Sprite::Find(a->sprite);
        if (!sprite) continue;
        Vec2 min, max;
        sprite.Bounds(min, max);
        Vec2 size = sprite.Size();
        // Stretches each axis by itself about the sprite's origin. Bounds of -1 to 1 (size 2) with
        // a wanted size of 3 become -1.5 to 1.5; a size of 0 keeps the sprite's own.
        if (a->size.x > 0 && size.x > 0) min.x *= a->size.x / size.x, max.x *= a->size.x / size.x;
        if (a->size.y > 0 && size.y > 0) min.y *= a->size.y / size.y, max.y *= a->size.y / size.y;
        // Read from right to left: attachment to bone, bone to skeleton, skeleton to world. The
        // bone matrices must be up to date by now.
        glm::mat3 m =
            toWorld * skeleton->Bones()[size_t(slot.data->bone)].world * Compose(a->position, a->rotation, a->scale);
        std::array<Vec2, 4> corners = {Apply(m, {min.x, min.y}), Apply(m, {max.x, min.y}), Apply(m, {max.x, max.y}),
                                       Apply(m, {min.x, max.y})};
        fn(sprite, corners, tint * skeleton->color * slot.color);
    }
}

// --- WorldSkeleton ---

glm::mat3 WorldSkeleton::SkeletonToWorld() const {
    return node().WorldMatrix() * Compose({0, 0}, 0, {scale, scale});
}

bool WorldSkeleton::WorldBounds(Vec2& min, Vec2& max) const {
    bool any = false;
    ForEachQuad(color, [&](const Sprite&, const std::array<Vec2, 4>& c, Color) {
        for (Vec2 p : c) {
            // The first corner seeds both limits. If nothing is drawn, min and max stay untouched
            // and the result is false.
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    });
    return any;
}

void WorldSkeleton::Submit(DrawList& list) {
    // The quads share the node's depth, so their order within the skeleton comes from the slot
    // order.
    float z = node().Position().z;
    ForEachQuad(color, [&](const Sprite& sprite, const std::array<Vec2, 4>& c, Color tint) {
        Vec2 uvMin, uvMax;
        sprite.UVs(uvMin, uvMax);
        const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
        std::array<Vertex, 4> v;
        for (int i = 0; i < 4; ++i) {
            Vec3 p(c[size_t(i)], z);
            // Shade and fog are taken at each corner, so they can vary across one quad.
            v[size_t(i)] = {p, uv[i], ShadeAt(p, tint), FogAt(p, list)};
        }
        list.AddQuad(Style(sprite->Page()), v);
    });
}

// --- SkeletonAnimation ---

void SkeletonAnimation::Awake() {
    BuildSkeleton(skeletonData, initialSkin, animationName, loop, *this);
}

void SkeletonAnimation::OnEnable() {
    WorldSkeleton::OnEnable();
    if (auto* s = TweenSystem::Current()) s->AddAnimated(*this);
}

void SkeletonAnimation::OnDisable() {
    WorldSkeleton::OnDisable();
    if (auto* s = TweenSystem::Current()) s->RemoveAnimated(*this);
}

void SkeletonAnimation::Animate(float scaledSeconds, float unscaledSeconds) {
    // Runs on scaled time alone; the unscaled value is ignored.
    if (IsActiveAndEnabled()) AdvanceTracks(scaledSeconds * timeScale);
}

// --- SkeletonMecanim ---

void SkeletonMecanim::Awake() {
    // Given no animation, it stays in the setup pose until ApplyMotion is called.
    BuildSkeleton(skeletonData, initialSkin, {}, false, *this);
}

void SkeletonMecanim::ApplyMotion(int layer, const std::string& motion, float seconds, bool loop, float weight) {
    if (!skeleton) return;
    auto* a = skeleton->Data().FindAnimation(motion);
    if (!a) {
        // insert reports true just the first time, so a missing motion is logged once, not each
        // frame.
        if (reported.insert(motion).second)
            Log::Error("{}: the skeleton has no animation '{}' for the animator", DebugPath(), motion);
        return;
    }
    // Layer 0 starts from the setup pose and ignores its weight; other layers blend over what is
    // there. It must therefore be applied first, or it would wipe out the bones of the layers
    // before it.
    if (layer == 0) skeleton->SetBonesToSetupPose();
    ApplyAnimation(*a, seconds, loop, layer == 0 ? 1 : weight, *skeleton);
    // Done after each layer, so the matrices are right whichever layer comes last.
    skeleton->UpdateWorldTransform();
}

} // namespace gf

/*
 * Turns setup data and animation keys into a live pose. A Skeleton builds bones and slots in the
 * same order as its shared data, so an index into one is valid in the other. ApplyAnimation
 * samples timelines and changes local bone values, slot colours and attachments.
 * UpdateWorldTransform must run afterwards, because the world matrices do not follow local changes
 * by themselves.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

namespace gf {
namespace {

// Scales first, then rotates, then moves; glm indexes by column, so m[2] is the translation. With
// position (5, 0), 90 degrees and scale (2, 1), the point (1, 0) lands on (5, 2).
glm::mat3 Compose(Vec2 position, float degrees, Vec2 scale) {
    float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
    glm::mat3 m(1.0f);
    m[0][0] = c * scale.x;
    m[0][1] = s * scale.x;
    m[1][0] = -s * scale.y;
    m[1][1] = c * scale.y;
    m[2][0] = position.x;
    m[2][1] = position.y;
    return m;
}

// The keys around a time: the index of the last key at or before it, and how far towards the next.
int Locate(const std::vector<Key>& keys, float t, float& blend) {
    blend = 0;
    // The keys must be sorted and not empty. A time before the first key also gives index 0, which
    // callers cannot tell from a hit.
    if (t <= keys.front().time) return 0;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys at 0 and 2, time 0.5 gives index 0 and blend 0.25. Where two keys share a
            // time, the later one wins from that time on, which makes a sudden jump.
            blend = span > 0 ? (t - keys[i - 1].time) / span : 0;
            return int(i - 1);
        }
    return int(keys.size() - 1);
}

glm::vec4 Sample(const std::vector<Key>& keys, float t) {
    float f;
    int i = Locate(keys, t, f);
    if (i + 1 >= int(keys.size())) return keys[size_t(i)].value;
    // Plain linear blending, so rotation keys of 0 and -360 make a full turn instead of none.
    return keys[size_t(i)].value + (keys[size_t(i) + 1].value - keys[size_t(i)].value) * f;
}

} // namespace

float Bone::SkeletonRotation() const {
    return WrapDegrees(std::atan2(world[0][1], world[0][0]) * Rad2Deg);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {
    for (auto& b : data->bones) {
        Bone bone;
        // Points into the shared data, which the skeleton's own reference keeps alive.
        bone.data = &b;
        bone.parent = b.parent;
        bones.push_back(bone);
    }
    for (size_t i = 0; i < data->slots.size(); ++i) {
        Slot slot;
        slot.data = &data->slots[i];
        slot.index = int(i);
        slots.push_back(slot);
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data->FindBone(name);
    return i < 0 ? nullptr : &bones[size_t(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data->FindSlot(name);
    return i < 0 ? nullptr : &slots[size_t(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
    for (auto& s : data->skins)
        if (s->Name() == name) {
            SetSkin(std::shared_ptr<const Skin>(s));
            return true;
        }
    return false;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> newSkin) {
    skin = std::move(newSkin);
    for (auto& s : slots) SetAttachment(s, s.attachmentName);
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
    if (skin)
        if (auto* a = skin->GetAttachment(slot, name)) return a;
    // A partial skin works through this fallback: one that holds just wheels still gets its body
    // from the default skin.
    if (auto* def = data->DefaultSkin()) return def->GetAttachment(slot, name);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    Slot* s = FindSlot(slot);
    // A refused name leaves the slot as it was. The empty name skips the lookup, since it clears
    // the slot.
    if (!s || (!attachment.empty() && !FindAttachment(s->index, attachment))) return false;
    SetAttachment(*s, attachment);
    return true;
}

void Skeleton::SetAttachment(Slot& slot, std::string_view attachment) {
    slot.attachmentName = std::string(attachment);
    slot.attachment = attachment.empty() ? nullptr : FindAttachment(slot.index, attachment);
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones) {
        b.position = b.data->position;
        b.rotation = b.data->rotation;
        b.scale = b.data->scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : slots) {
        s.color = s.data->color;
        SetAttachment(s, s.data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents come first in the data, so one pass suffices.
    for (auto& b : bones) {
        glm::mat3 local = Compose(b.position, b.rotation, b.scale);
        // Parent on the left, so the local transform acts first. A child at x 1 under a parent at
        // (2, 0) turned 90 degrees ends up at (2, 1).
        b.world = b.parent < 0 ? local : bones[size_t(b.parent)].world * local;
    }
}

void ApplyAnimation(const SkeletonAnimationData& animation, float time, bool loop, float alpha, Skeleton& skeleton) {
    float t = time;
    // For a duration of 2, time 5 becomes 1 when looping and 2 otherwise. Looping at exactly 2 is
    // back at 0.
    if (animation.duration > 0) t = loop ? std::fmod(time, animation.duration) : std::min(time, animation.duration);
    auto& bones = skeleton.Bones();
    auto& slots = skeleton.Slots();
    for (auto& line : animation.timelines) {
        if (line.keys.empty()) continue;
        glm::vec4 v = Sample(line.keys, t);
        switch (line.kind) {
        case TimelineKind::Rotate: {
            auto& b = bones[size_t(line.target)];
            float target = b.data->rotation + v.x;
            // Blends from the current value, not from the setup pose. Setup 10, key 30 and current
            // 10 give target 40, and alpha 0.5 ends at 25.
            b.rotation += (target - b.rotation) * alpha;
            break;
        }
        case TimelineKind::Translate: {
            auto& b = bones[size_t(line.target)];
            b.position += (b.data->position + Vec2(v) - b.position) * alpha;
            break;
        }
        case TimelineKind::Scale: {
            auto& b = bones[size_t(line.target)];
            b.scale += (b.data->scale * Vec2(v) - b.scale) * alpha;
            break;
        }
        case TimelineKind::Color: {
            auto& s = slots[size_t(line.target)];
            // Colour keys are absolute; unlike bone keys they ignore the setup value.
            s.color = Color::Lerp(s.color, {v.x, v.y, v.z, v.w}, alpha);
            break;
        }
        case TimelineKind::Attachment: {
            if (alpha < 0.5f) break; // an attachment cannot be half shown
            float f;
            const Key& k = line.keys[size_t(Locate(line.keys, t, f))];
            // Before the first key the slot keeps what it shows, although Locate returned index 0.
            if (t >= k.time) skeleton.SetAttachment(slots[size_t(line.target)], k.text);
            break;
        }
        }
    }
}

} // namespace gf

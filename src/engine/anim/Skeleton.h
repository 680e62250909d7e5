#pragma once
// A skeleton's live pose: bones with local and world transforms, slots showing attachments of the skin.

#include "engine/anim/SkeletonData.h"

#include <glm/mat3x3.hpp>

namespace gf {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
    /// Bone to skeleton space, after UpdateWorldTransform.
    glm::mat3 world{1.0f};

    Vec2 SkeletonPosition() const { return {world[2][0], world[2][1]}; }
    /// Degrees counter-clockwise in skeleton space.
    float SkeletonRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;
    int index = 0;
    /// Empty: shows nothing.
    std::string attachmentName;
    /// The skin's attachment for the name; null when the skin has none.
    const Attachment* attachment = nullptr;
    Color color{1, 1, 1, 1};
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    std::vector<Bone>& Bones() { return bones; }
    const std::vector<Bone>& Bones() const { return bones; }
    std::vector<Slot>& Slots() { return slots; }
    const std::vector<Slot>& Slots() const { return slots; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    /// A skin of the data by exact name; false when it has none.
    bool SetSkin(std::string_view name);
    /// A skin built at run time (a combined one). The slots keep their attachment names, now looked up in it.
    void SetSkin(std::shared_ptr<const Skin> skin);
    const Skin* GetSkin() const { return skin.get(); }
    /// The skin's attachment, else the default skin's; null when neither has it.
    const Attachment* FindAttachment(int slot, std::string_view name) const;
    /// Shows an attachment on a slot (empty: none); false when neither skin has it.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    void SetAttachment(Slot& slot, std::string_view attachment);

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    /// Computes every bone's skeleton-space transform from the local ones.
    void UpdateWorldTransform();

    /// Multiplies every slot's colour.
    Color color{1, 1, 1, 1};

private:
    std::shared_ptr<const SkeletonData> data;
    std::shared_ptr<const Skin> skin;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
};

/// Poses a skeleton with an animation at a time; alpha 1 replaces, less blends towards it.
void ApplyAnimation(const SkeletonAnimationData& animation, float time, bool loop, float alpha, Skeleton& skeleton);

} // namespace gf

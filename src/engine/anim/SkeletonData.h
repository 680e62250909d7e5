#pragma once
// A skeleton as its file describes it: bones, slots, skins with their attachments, and animations.
//
//   <skeleton>
//     <bone name="root"/>
//     <bone name="body" parent="root" y="0.8"/>
//     <bone name="wheel-front" parent="body" x="1.9" y="-0.6"/>
//     <slot name="body" bone="body" attachment="body"/>
//     <slot name="wheel-front" bone="wheel-front" attachment="wheel" color="#ffffffff"/>
//     <skin name="default">
//       <attachment slot="body" name="body" sprite="cars/ripsaw-body" x="0" y="0.1"/>
//     </skin>
//     <skin name="wheels/spiked">
//       <attachment slot="wheel-front" name="wheel" sprite="cars/wheel-spiked" rotation="0" scale="1 1"/>
//     </skin>
//     <animation name="drive" duration="1">
//       <bone name="wheel-front"><rotate time="0" value="0"/><rotate time="1" value="-360"/></bone>
//       <slot name="body"><color time="0" value="#ffffff"/><attachment time="0.5" name="body"/></slot>
//       <event time="0.5" name="Bump"/>
//     </animation>
//   </skeleton>
//
// Bones come parents first; slots come in drawing order, back to front. Lengths are world units (the
// skeleton component scales them), angles degrees counter-clockwise. Bone keys are offsets from the
// setup pose: rotate and translate add to it, scale multiplies it.

#include "engine/base/Math.h"
#include "engine/content/ContentReader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gf {

struct BoneData {
    std::string name;
    int parent = -1;
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct SlotData {
    std::string name;
    int bone = 0;
    /// Shown in the setup pose; empty: none.
    std::string attachment;
    Color color{1, 1, 1, 1};
};

/// A picture placed on a slot's bone.
struct Attachment {
    std::string name;
    std::string sprite;
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
    /// World units; 0: the sprite's own size.
    Vec2 size{0, 0};
};

/// Attachments by slot and attachment name. Adding a skin copies its attachments; a later one replaces an
/// earlier one for the same slot and name.
class Skin {
public:
    explicit Skin(std::string name = {}) : name(std::move(name)) {}
    const std::string& Name() const { return name; }

    void SetAttachment(int slot, const Attachment& attachment);
    /// Null when the skin has none for that slot and name.
    const Attachment* GetAttachment(int slot, std::string_view attachmentName) const;
    void AddSkin(const Skin& other);
    void Clear() { attachments.clear(); }
    bool Empty() const { return attachments.empty(); }
    /// Every (slot, attachment) entry, ordered by slot then name.
    const std::map<std::pair<int, std::string>, Attachment, std::less<>>& Attachments() const { return attachments; }

private:
    std::string name;
    std::map<std::pair<int, std::string>, Attachment, std::less<>> attachments;
};

struct Key {
    float time = 0;
    glm::vec4 value{0};
    std::string text; // attachment keys: the attachment's name, empty for none
};

enum class TimelineKind { Rotate, Translate, Scale, Attachment, Color };

struct Timeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = 0; // bone or slot index
    std::vector<Key> keys;
};

struct SkeletonEvent {
    float time = 0;
    std::string name;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<SkeletonEvent> events;
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<Skin>> skins;
    std::vector<SkeletonAnimationData> animations;

    /// Reads a skeleton file; throws ContentError with the file and line of what is wrong.
    static std::shared_ptr<SkeletonData> Parse(const std::string& text, const std::string& file);

    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;
    /// Exact name; null when absent.
    const Skin* FindSkin(std::string_view skin) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
};

/// The loaded skeletons by name, for content fields: skeleton="cars/ripsaw".
class SkeletonLibrary {
public:
    static void Add(std::string name, std::shared_ptr<const SkeletonData> data);
    /// Reads a file and adds it under the name; false with a logged error when it is broken.
    static bool Load(const std::string& name, const std::string& path);
    /// Loads every .xml file below a folder, named by its path inside it without the extension
    /// ("cars/ripsaw" for cars/ripsaw.xml). The number loaded; a broken file is logged and skipped.
    static int LoadFolder(const std::string& folder);
    static std::shared_ptr<const SkeletonData> Find(std::string_view name);
    static void Clear();
};

using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

template <>
struct FieldTraits<SkeletonDataRef> {
    static bool Parse(std::string_view text, SkeletonDataRef& out, const FieldParse& where) {
        if (text.empty() || text == "none") {
            out = nullptr;
            return true;
        }
        out = SkeletonLibrary::Find(text);
        if (!out) where.Error("no skeleton '" + std::string(text) + "' is loaded");
        return true;
    }
};

} // namespace gf

/*
 * Reads skeleton XML into SkeletonData and keeps the loaded results in one process-wide map by
 * name. Parse walks the elements in file order and turns bone and slot names into indexes at once,
 * so a bone or slot must be declared before something refers to it. Bad content is thrown as
 * ContentError; SkeletonLibrary::Load catches it, logs it and reports false. The sorted keys and
 * parent-first bones that Parse produces are what the posing code relies on.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gf {

void Skin::SetAttachment(int slot, const Attachment& attachment) {
    // Assigning to an existing entry overwrites it in place, so a pointer from GetAttachment stays
    // valid and sees the new values.
    attachments[{slot, attachment.name}] = attachment;
}

const Attachment* Skin::GetAttachment(int slot, std::string_view attachmentName) const {
    // The key holds a std::string, so the lookup builds one from the view. The returned pointer is
    // into the map and lives until the entry is cleared or the skin is destroyed.
    auto it = attachments.find(std::pair<int, std::string>(slot, std::string(attachmentName)));
    return it == attachments.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin& other) {
    // The order of calls decides the result: if two added skins both fill slot 3 with "wheel", the
    // one added last is kept.
    for (auto& [key, a] : other.attachments) attachments[key] = a;
}

namespace {

// Reads typed attributes for Parse and turns malformed values into errors that carry the file and
// line. It holds a reference, so the context must outlive it.
struct Reader {
    ContentContext& context;

    [[noreturn]] void Fail(const pugi::xml_node& at, const std::string& message) const {
        throw ContentError(context.File(), context.LineOf(at), message);
    }
    std::string Text(const pugi::xml_node& e, const char* name, bool required = false) const {
        auto a = e.attribute(name);
        // Required means present: an attribute with an empty value passes, and a missing optional
        // one reads as an empty string.
        if (!a && required) Fail(e, std::string("<") + e.name() + "> needs " + name);
        return a.value();
    }
    float Number(const pugi::xml_node& e, const char* name, float fallback) const {
        auto a = e.attribute(name);
        // The fallback covers a missing attribute; one that is there but malformed is an error.
        if (!a) return fallback;
        float v = 0;
        if (!ParseFloats(a.value(), &v, 1)) Fail(e, std::string("'") + a.value() + "' is no number for " + name);
        return v;
    }
    Vec2 Pair(const pugi::xml_node& e, const char* name, Vec2 fallback) const {
        auto a = e.attribute(name);
        if (!a) return fallback;
        Vec2 v;
        if (ParseFloats(a.value(), &v.x, 2)) return v;
        // A single number serves both axes, so scale="2" means (2, 2).
        if (ParseFloats(a.value(), &v.x, 1)) return {v.x, v.x};
        Fail(e, std::string("'") + a.value() + "' is no pair of numbers for " + name);
    }
    Color Colour(const pugi::xml_node& e, const char* name, Color fallback) const {
        auto a = e.attribute(name);
        if (!a) return fallback;
        Color c;
        if (!Color::Parse(a.value(), c)) Fail(e, std::string("'") + a.value() + "' is no colour");
        return c;
    }
};

// Packs a key's value into the four floats that ApplyAnimation unpacks by the same kind: x for
// rotation, x and y for translation and scale, all four for colour. A bone key without a value is
// neutral: 0 for rotation, (0, 0) for translation, (1, 1) for scale.
Key ReadKey(const Reader& r, const pugi::xml_node& k, TimelineKind kind) {
    Key key;
    key.time = r.Number(k, "time", 0);
    switch (kind) {
    case TimelineKind::Rotate:
        key.value.x = r.Number(k, "value", 0);
        break;
    case TimelineKind::Translate:
        key.value = {r.Pair(k, "value", {0, 0}), 0, 0};
        break;
    case TimelineKind::Scale:
        key.value = {r.Pair(k, "value", {1, 1}), 0, 0};
        break;
    case TimelineKind::Color: {
        Color c = r.Colour(k, "value", {});
        key.value = {c.r, c.g, c.b, c.a};
        break;
    }
    case TimelineKind::Attachment:
        // A missing name reads as empty, which makes the key hide the slot's attachment.
        key.text = r.Text(k, "name");
        break;
    }
    return key;
}

// Keeps one timeline per kind and target, so keys from several <bone> elements with the same name
// are merged. A timeline is created together with its first key and is therefore never empty here.
void AddKey(std::vector<Timeline>& timelines, TimelineKind kind, int target, Key key) {
    auto it = std::find_if(timelines.begin(), timelines.end(),
                           [&](const Timeline& t) { return t.kind == kind && t.target == target; });
    if (it == timelines.end()) {
        timelines.push_back({kind, target, {}});
        // push_back may have moved the elements, so the iterator is taken afresh.
        it = timelines.end() - 1;
    }
    it->keys.push_back(std::move(key));
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& file) {
    ContentContext context(file, text);
    Reader r{context};
    pugi::xml_document doc;
    auto parsed = doc.load_string(text.c_str());
    if (!parsed) throw ContentError(file, 0, std::string("not readable XML: ") + parsed.description());
    auto root = doc.child("skeleton");
    if (!root) throw ContentError(file, 1, "a skeleton file holds one <skeleton>");

    auto data = std::make_shared<SkeletonData>();
    data->name = file;
    for (auto e : root.children()) {
        // Comments and stray text between elements are passed over.
        if (e.type() != pugi::node_element) continue;
        std::string_view tag = e.name();
        if (tag == "bone") {
            BoneData b;
            b.name = r.Text(e, "name", true);
            // Checked before the bone is stored, so it cannot find itself. For the same reason a
            // bone that names itself as its parent is refused below.
            if (data->FindBone(b.name) >= 0) r.Fail(e, "two bones are named " + b.name);
            if (auto parent = r.Text(e, "parent"); !parent.empty()) {
                b.parent = data->FindBone(parent);
                // Parents before children is what lets Skeleton::UpdateWorldTransform finish in
                // one pass. Together with the check below it also makes bone 0 the single root.
                if (b.parent < 0) r.Fail(e, "the parent bone '" + parent + "' must come before " + b.name);
            } else if (!data->bones.empty()) {
                r.Fail(e, "only the first bone has no parent");
            }
            b.position = {r.Number(e, "x", 0), r.Number(e, "y", 0)};
            b.rotation = r.Number(e, "rotation", 0);
            b.scale = r.Pair(e, "scale", {1, 1});
            data->bones.push_back(b);
        } else if (tag == "slot") {
            SlotData s;
            s.name = r.Text(e, "name", true);
            if (data->FindSlot(s.name) >= 0) r.Fail(e, "two slots are named " + s.name);
            s.bone = data->FindBone(r.Text(e, "bone", true));
            if (s.bone < 0) r.Fail(e, "no bone '" + r.Text(e, "bone") + "'");
            // Not checked yet, because skins may follow the slots; the loop at the end does that.
            s.attachment = r.Text(e, "attachment");
            s.color = r.Colour(e, "color", {1, 1, 1, 1});
            data->slots.push_back(s);
        } else if (tag == "skin") {
            auto skin = std::make_shared<Skin>(r.Text(e, "name", true));
            if (data->FindSkin(skin->Name())) r.Fail(e, "two skins are named " + skin->Name());
            for (auto a : e.children("attachment")) {
                Attachment att;
                // Attachments are stored by slot index, so the slots must stand above the skins
                // that use them.
                int slot = data->FindSlot(r.Text(a, "slot", true));
                if (slot < 0) r.Fail(a, "no slot '" + r.Text(a, "slot") + "'");
                att.name = r.Text(a, "name", true);
                att.sprite = r.Text(a, "sprite", true);
                att.position = {r.Number(a, "x", 0), r.Number(a, "y", 0)};
                att.rotation = r.Number(a, "rotation", 0);
                att.scale = r.Pair(a, "scale", {1, 1});
                att.size = r.Pair(a, "size", {0, 0});
                // A repeated slot and name within one skin silently replaces the earlier
                // attachment.
                skin->SetAttachment(slot, att);
            }
            data->skins.push_back(skin);
        } else if (tag == "animation") {
            SkeletonAnimationData anim;
            anim.name = r.Text(e, "name", true);
            if (data->FindAnimation(anim.name)) r.Fail(e, "two animations are named " + anim.name);
            for (auto part : e.children()) {
                if (part.type() != pugi::node_element) continue;
                std::string_view what = part.name();
                if (what == "event") {
                    // Events belong to the animation as a whole, so they have no target to look
                    // up.
                    anim.events.push_back({r.Number(part, "time", 0), r.Text(part, "name", true)});
                    continue;
                }
                bool bone = what == "bone";
                if (!bone && what != "slot") r.Fail(part, "an animation holds <bone>, <slot> and <event>");
                std::string target = r.Text(part, "name", true);
                int index = bone ? data->FindBone(target) : data->FindSlot(target);
                if (index < 0) r.Fail(part, std::string("no ") + (bone ? "bone '" : "slot '") + target + "'");
                for (auto k : part.children()) {
                    if (k.type() != pugi::node_element) continue;
                    std::string_view kt = k.name();
                    TimelineKind kind;
                    // The parent element decides which keys are allowed: rotate, translate and
                    // scale for a bone, attachment and color for a slot.
                    if (bone && kt == "rotate")
                        kind = TimelineKind::Rotate;
                    else if (bone && kt == "translate")
                        kind = TimelineKind::Translate;
                    else if (bone && kt == "scale")
                        kind = TimelineKind::Scale;
                    else if (!bone && kt == "attachment")
                        kind = TimelineKind::Attachment;
                    else if (!bone && kt == "color")
                        kind = TimelineKind::Color;
                    else
                        r.Fail(k, std::string("<") + k.name() + "> is no key of a " + std::string(what));
                    AddKey(anim.timelines, kind, index, ReadKey(r, k, kind));
                }
            }
            float last = 0;
            for (auto& t : anim.timelines) {
                // Locate needs ascending times. The stable sort keeps file order among equal
                // times, so two keys at 0.5 give a jump to the second one.
                std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
                last = std::max(last, t.keys.back().time);
            }
            for (auto& ev : anim.events) last = std::max(last, ev.time);
            // Without a duration the animation ends at its last key or event: keys up to 0.8 and
            // an event at 1.2 give 1.2. A written duration of 2 would hold the last key's value
            // from 0.8 until the loop restarts.
            anim.duration = r.Number(e, "duration", last);
            data->animations.push_back(std::move(anim));
        } else {
            r.Fail(e, std::string("<") + e.name() + "> has no place in a skeleton");
        }
    }
    if (data->bones.empty()) throw ContentError(file, 1, "a skeleton needs at least one bone");
    for (size_t i = 0; i < data->slots.size(); ++i) {
        auto& s = data->slots[i];
        auto* def = data->DefaultSkin();
        // A skin chosen later does not count here: what a slot shows at setup must exist in the
        // skin named "default", so that the setup pose is complete before SetSkin is called.
        if (!s.attachment.empty() && (!def || !def->GetAttachment(int(i), s.attachment)))
            throw ContentError(file, 1,
                               "slot " + s.name + " shows '" + s.attachment + "', which the default skin lacks");
    }
    return data;
}

// The index returned here is what parents, slots and timelines store. Parse also calls it while
// the list is still growing, which limits the search to bones declared so far.
int SkeletonData::FindBone(std::string_view bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return int(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return int(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skin) const {
    for (auto& s : skins)
        if (s->Name() == skin) return s.get();
    return nullptr;
}

// The pointer is into the vector, so it holds as long as the list of animations is not changed.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    for (auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& library() {
    // Built on first use, so it is ready whenever the first caller arrives. The std::less<>
    // comparison lets Find search with a string_view without making a string.
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> l;
    return l;
}
} // namespace

void SkeletonLibrary::Add(std::string name, std::shared_ptr<const SkeletonData> data) {
    // Replaces an entry of the same name. Skeletons built from the old data keep it alive through
    // their own reference.
    library()[std::move(name)] = std::move(data);
}

bool SkeletonLibrary::Load(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("the skeleton file {} cannot be read", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parse throws before Add runs, so a broken file leaves an earlier skeleton of that name
        // in place.
        Add(name, SkeletonData::Parse(text.str(), path));
        return true;
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return false;
    }
}

int SkeletonLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A missing folder counts as nothing to load and is not logged.
    if (!fs::is_directory(folder, error)) return 0;
    std::vector<fs::path> files;
    for (auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end()); // the same order on every machine
    int loaded = 0;
    for (auto& path : files) {
        // generic_string writes forward slashes on every platform, so names in content files match
        // everywhere.
        std::string name = fs::relative(path, folder).replace_extension().generic_string();
        loaded += Load(name, path.string()) ? 1 : 0;
    }
    return loaded;
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Find(std::string_view name) {
    auto it = library().find(name);
    return it == library().end() ? nullptr : it->second;
}

void SkeletonLibrary::Clear() {
    // Drops the library's references; data still held elsewhere lives on.
    library().clear();
}

} // namespace gf

/*
 * Collects the triangles of a frame into one shared vertex array and one shared index array, with
 * a command per submission that records its ranges and state. Sort reorders only the commands, so
 * their ranges stay valid. The frame's geometry is dropped by Clear, while the registry of draw
 * sources lasts across frames and holds plain pointers it does not own.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace gf {

int SortingLayers::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

bool DrawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.group != b.group) return a.group < b.group;
    if (a.groupOrder != b.groupOrder) return a.groupOrder < b.groupOrder;
    // Depth decides only when layer, order, group and groupOrder all tie: depth 5 then comes
    // before depth 2, so nearer things paint over farther ones.
    return a.depth > b.depth;
}

bool DrawView::WorldToScreen(Vec3 world, Vec2& pixels) const {
    glm::vec4 clip = worldToClip * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-6f) return false;
    // Maps -1..1 to 0..size: at width 1280, a clip x/w of 0 lands on pixel 640.
    pixels = {(clip.x / clip.w * 0.5f + 0.5f) * float(width), (clip.y / clip.w * 0.5f + 0.5f) * float(height)};
    return true;
}

bool DrawView::IsVisible(Vec2 min, Vec2 max, float z) const {
    // A box at one depth: project its corners and test their hull against the clip square.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (Vec2 c : corners) {
        glm::vec4 clip = worldToClip * glm::vec4(c, z, 1.0f);
        // One corner at or behind the eye rejects the whole box, since dividing by such a w would
        // give a meaningless position.
        if (clip.w <= 1e-6f) return false;
        for (int axis = 0; axis < 2; ++axis) {
            float v = clip[axis] / clip.w;
            lo[axis] = std::min(lo[axis], v);
            hi[axis] = std::max(hi[axis], v);
        }
    }
    return lo[0] <= 1 && hi[0] >= -1 && lo[1] <= 1 && hi[1] >= -1;
}

void DrawList::Add(const Style& style, std::span<const Vertex> vs, std::span<const uint16_t> is) {
    if (vs.empty() || is.empty()) return;
    // Checked before anything is appended, so a throw leaves the list as it was.
    for (uint16_t i : is)
        if (i >= vs.size()) throw std::out_of_range("a draw index points past its vertices");
    auto base = uint32_t(vertices.size());
    DrawCommand c;
    c.key = style.key;
    c.space = style.space;
    c.blend = style.blend;
    c.texture = style.texture;
    if (style.clip) {
        c.clipped = true;
        c.clip = *style.clip;
    }
    c.firstVertex = base;
    c.vertexCount = uint32_t(vs.size());
    c.firstIndex = uint32_t(indices.size());
    c.indexCount = uint32_t(is.size());
    c.sequence = uint32_t(commands.size());
    vertices.insert(vertices.end(), vs.begin(), vs.end());
    if (style.blend == BlendMode::Additive)
        for (auto v = vertices.begin() + base; v != vertices.end(); ++v) v->color &= 0x00ffffffu;
    // Rebased onto the shared array: a second quad after four vertices stores 4, 5, 6, 4, 6, 7.
    // The stored indices are 32-bit, so only a single submission is bound by the 16-bit range.
    for (uint16_t i : is) indices.push_back(base + i);
    commands.push_back(c);
}

void DrawList::AddQuad(const Style& style, const std::array<Vertex, 4>& corners) {
    static constexpr uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    Add(style, corners, quad);
}

void DrawList::Sort() {
    std::stable_sort(commands.begin(), commands.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return DrawsBefore(a.key, b.key); });
}

void DrawList::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

namespace {
std::vector<DrawSource*>& Sources() {
    // Built on first call, so a source registering during static initialisation finds it ready.
    static std::vector<DrawSource*> sources;
    return sources;
}
} // namespace

DrawSource::~DrawSource() {
    Unregister(*this);
}

void DrawSource::Register(DrawSource& source) {
    auto& all = Sources();
    if (std::find(all.begin(), all.end(), &source) == all.end()) all.push_back(&source);
}

void DrawSource::Unregister(DrawSource& source) {
    auto& all = Sources();
    all.erase(std::remove(all.begin(), all.end(), &source), all.end());
}

const std::vector<DrawSource*>& DrawSource::All() {
    return Sources();
}

} // namespace gf

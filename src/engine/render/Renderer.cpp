/*
 * Turns a renderer's settings and its node's position into the sort key, colours and culling test
 * used for drawing. A renderer is registered as a draw source between OnEnable and OnDisable.
 * SubmitDraws culls with the subclass's WorldBounds before calling its Submit, which can build
 * commands from Style, ShadeAt and FogAt.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Registry.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

#include <stdexcept>

namespace gf {

GF_BEHAVIOUR(SortingGroup);

SortingLayer SortingLayer::Named(std::string_view name) {
    int i = SortingLayers::IndexOf(name);
    if (i < 0) throw std::invalid_argument("no sorting layer named '" + std::string(name) + "'");
    return SortingLayer{uint8_t(i)};
}

bool FieldTraits<SortingLayer>::Parse(std::string_view text, SortingLayer& out, const FieldParse& where) {
    int i = SortingLayers::IndexOf(text);
    // An unknown name is reported with the list of known layers, and out keeps the layer it
    // already had.
    if (i < 0) {
        std::string known;
        for (auto n : SortingLayers::names) known += (known.empty() ? "" : ", ") + std::string(n);
        where.Error("no sorting layer named '" + std::string(text) + "' (the layers are " + known + ")");
        return true;
    }
    out.index = uint8_t(i);
    return true;
}

SortingGroup::SortingGroup() {
    static uint32_t next = 1;
    id = next++;
}

void Renderer::OnEnable() {
    DrawSource::Register(*this);
}

void Renderer::OnDisable() {
    DrawSource::Unregister(*this);
}

// All four corners are needed because the matrix may rotate: a unit square turned 45 degrees is
// about 1.41 wide, yet its lo and hi corners alone would give zero width.
void Renderer::WorldBox(const glm::mat3& world, Vec2 lo, Vec2 hi, Vec2& min, Vec2& max) {
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    min = max = Vec2(world * glm::vec3(corners[0], 1));
    for (Vec2 c : corners) {
        Vec2 w(world * glm::vec3(c, 1));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    Vec2 min, max;
    if (!WorldBounds(min, max)) return false;
    auto* rs = RenderSystem::Current();
    if (!rs) return false;
    return rs->IsVisible(min, max, node().Position().z);
}

void Renderer::SubmitDraws(DrawList& list) {
    Vec2 min, max;
    if (!WorldBounds(min, max) || !list.view.IsVisible(min, max, node().Position().z)) return;
    Submit(list);
}

DrawList::Style Renderer::Style(const Texture* texture) const {
    DrawList::Style s;
    // A disabled group is ignored, so the renderer then sorts by its own layer and order.
    if (auto* group = node().GetInParent<SortingGroup>(); group && group->IsActiveAndEnabled()) {
        s.key.layer = group->sortingLayer.index;
        // Clamped before narrowing to 16 bits: an order of 40000 becomes 32767, where a bare cast
        // would wrap to -25536.
        s.key.order = int16_t(Clamp(float(group->sortingOrder), -32768, 32767));
        s.key.group = group->Id();
        s.key.groupOrder = int16_t(Clamp(float(sortingOrder), -32768, 32767));
    } else {
        s.key.layer = sortingLayer.index;
        s.key.order = int16_t(Clamp(float(sortingOrder), -32768, 32767));
    }
    s.key.depth = node().Position().z;
    s.space = DrawSpace::World;
    s.blend = blend;
    s.texture = texture;
    return s;
}

uint32_t Renderer::ShadeAt(Vec3 world, Color tint) const {
    return Lighting::Shade(tint, world, lit);
}

uint32_t Renderer::FogAt(Vec3 world, const DrawList& list) const {
    return fogged ? Lighting::FogAt(world, list.view.eye) : 0;
}

} // namespace gf

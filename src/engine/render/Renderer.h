#pragma once
// The base of the world's renderers: sorting, lighting, fog, culling and the visibility query.
//
// A renderer under a SortingGroup sorts by the group's layer and order, and by its own order inside the
// group, so a car's parts stay together wherever the car is sorted (even between interface panels).

#include "engine/content/ContentReader.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Behaviour.h"

namespace gf {

/// A sorting layer named in content: "Background", "Default", ... (SortingLayers::names).
struct SortingLayer {
    uint8_t index = 1;
    static SortingLayer Named(std::string_view name); // throws std::invalid_argument when unknown
    std::string_view Name() const { return SortingLayers::names[index]; }
    bool operator==(const SortingLayer&) const = default;
};

template <>
struct FieldTraits<SortingLayer> {
    static bool Parse(std::string_view text, SortingLayer& out, const FieldParse& where);
};

/// Keeps the renderers below it together in the draw order.
class SortingGroup final : public Behaviour {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    FIELDS(sortingLayer, sortingOrder)

    /// An id unique among the groups alive, for the sort key.
    uint32_t Id() const { return id; }
    SortingGroup();

private:
    uint32_t id;
};

class Renderer : public Behaviour, public DrawSource {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    Color color{1, 1, 1, 1};
    /// Lights colour it; off for glows and backdrops that carry their own light.
    bool lit = true;
    /// Distance fog covers it.
    bool fogged = true;
    BlendMode blend = BlendMode::Normal;
    FIELDS(sortingLayer, sortingOrder, color, lit, fogged, blend)

    /// Whether it was on screen in the last drawn frame's view (the current camera's view when drawing is
    /// off). False while disabled.
    bool IsVisible() const;
    /// Its box in world units at its depth; false when it has nothing to draw.
    virtual bool WorldBounds(Vec2& min, Vec2& max) const = 0;

    void SubmitDraws(DrawList& list) final;

protected:
    /// Adds the geometry; called only when visible.
    virtual void Submit(DrawList& list) = 0;
    /// The style of this renderer's commands: key (with group), world space, blend.
    DrawList::Style Style(const Texture* texture) const;
    /// The world box around a local box seen through the node's world matrix.
    static void WorldBox(const glm::mat3& world, Vec2 lo, Vec2 hi, Vec2& min, Vec2& max);
    /// The vertex colour and fog of a world point.
    uint32_t ShadeAt(Vec3 world, Color tint) const;
    uint32_t FogAt(Vec3 world, const DrawList& list) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::BlendMode, Normal, Additive, Opaque);

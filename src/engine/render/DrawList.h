#pragma once
// What everything that draws (sprites, interface images, glyphs, particles, terrain) hands the renderer
// each frame: triangles with a texture, a blend mode, a space and a sort key.
//
// Sorting is shared by world and interface, so a car or a burst of particles can draw between two panels:
//   1. sorting layer, by its index in the fixed list SortingLayers::names
//   2. order within the layer
//   3. group (a car's parts stay together), then the order inside the group
//   4. depth: farther (larger z) first
//   5. submission order
//
// Colours are premultiplied: Normal and Additive blending share one draw call (additive is alpha 0).
// The second vertex colour is fog: rgb is the fog colour, a how much of it covers the pixel.

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gf {

/// The fixed, ordered list of sorting layers: earlier layers draw first.
struct SortingLayers {
    static constexpr std::array<std::string_view, 6> names = {"Background", "Default",   "Foreground",
                                                              "Effects",    "Interface", "Overlay"};
    /// The index of a layer name; -1 when unknown.
    static int IndexOf(std::string_view name);
};

struct SortKey {
    uint8_t layer = 1; // index into SortingLayers::names; "Default"
    int16_t order = 0;
    uint32_t group = 0; // 0: no group; otherwise an id shared by the renderers of one group
    int16_t groupOrder = 0;
    float depth = 0; // world z; larger draws first
};

/// Sort rules above, without the submission order (the list keeps that itself).
bool DrawsBefore(const SortKey& a, const SortKey& b);

enum class DrawSpace : uint8_t {
    World,  // world units through the camera, y up
    Screen, // drawable pixels, origin bottom-left, y up
};

enum class BlendMode : uint8_t {
    Normal,   // premultiplied over
    Additive, // adds light; shares the batch with Normal
    Opaque,   // backdrops: drawn unblended, alpha ignored
};

struct Vertex {
    Vec3 position{0, 0, 0}; // z is used in world space only
    Vec2 uv{0, 0};
    uint32_t color = 0xffffffff; // premultiplied, 0xAABBGGRR
    uint32_t fog = 0;            // rgb fog colour, a its amount; 0 is no fog
};

/// A rectangle in drawable pixels, origin bottom-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// What the drawing of one frame looks through: set by the render system before sources submit.
struct DrawView {
    /// World to clip space, from the camera.
    glm::mat4 worldToClip{1.0f};
    /// Drawable size in pixels (high-DPI: larger than the window's size in points).
    int width = 1280, height = 720;
    /// The camera's position; z is -zoom.
    Vec3 eye{0, 0, -10};

    /// Where a world point lands, in drawable pixels; behind the camera gives false.
    bool WorldToScreen(Vec3 world, Vec2& pixels) const;
    /// Whether a world-space box at depth z overlaps the screen.
    bool IsVisible(Vec2 min, Vec2 max, float z) const;
};

/// One run of triangles sharing texture, space, blend and clip.
struct DrawCommand {
    SortKey key;
    DrawSpace space = DrawSpace::World;
    BlendMode blend = BlendMode::Normal;
    const Texture* texture = nullptr; // null: plain white
    bool clipped = false;
    PixelRect clip; // in drawable pixels, when clipped
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0; // indices count from 0 of the whole list
    uint32_t sequence = 0;
};

/// A frame's geometry. Sources add to it; the renderer sorts it and draws it in batches.
class DrawList {
public:
    /// The state of the next submissions; textures must live until the frame is drawn.
    struct Style {
        SortKey key;
        DrawSpace space = DrawSpace::World;
        BlendMode blend = BlendMode::Normal;
        const Texture* texture = nullptr;
        const PixelRect* clip = nullptr; // copied
    };

    /// Triangles: indices count from the first of the given vertices (an index past them throws
    /// std::out_of_range). Additive blending clears the alpha of the colours here, so callers pack colours
    /// as usual.
    void Add(const Style& style, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    /// A quad from four corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Style& style, const std::array<Vertex, 4>& corners);

    /// Sorts the commands for drawing; stable, so equal keys keep their submission order.
    void Sort();
    void Clear();

    const std::vector<DrawCommand>& Commands() const { return commands; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }

    DrawView view;

private:
    std::vector<DrawCommand> commands;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

/// Anything that submits geometry each drawn frame: renderers, canvases, particle systems.
/// Register while it should draw (e.g. from OnEnable to OnDisable).
class DrawSource {
public:
    virtual ~DrawSource();
    virtual void SubmitDraws(DrawList& list) = 0;

    static void Register(DrawSource& source);
    static void Unregister(DrawSource& source);
    /// Every registered source, in registration order.
    static const std::vector<DrawSource*>& All();
};

} // namespace gf

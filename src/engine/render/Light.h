#pragma once
// Lights colour the vertices they reach; distance fog is the second vertex colour. Both are worked out on
// the CPU per vertex, so a scene without lights costs nothing and looks as drawn.
//
// The light at a point is the ambient colour (the enabled Ambient lights, or Lighting::ambient when there
// are none) plus every directional light facing the picture plane plus every point light in range.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

enum class LightKind { Ambient, Directional, Point };
GF_ENUM_NAMES(LightKind, Ambient, Directional, Point);

class Light final : public Behaviour {
public:
    LightKind kind = LightKind::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    /// Point lights: world units at which the light has faded to nothing.
    float range = 10;
    /// Directional lights: Euler angles in degrees about x and y; 0 0 shines straight into the picture.
    Vec2 angles{0, 0};
    FIELDS(kind, color, intensity, range, angles)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

struct FogSettings {
    bool enabled = false;
    Color color{0.74f, 0.56f, 0.34f, 1};
    /// Distances from the camera along the view, in world units: no fog before start, full at end.
    float start = 0, end = 0;
};

class Lighting {
public:
    /// The ambient colour when no Ambient light is enabled. White: unlit scenes look as drawn.
    static inline Color ambient{1, 1, 1, 1};
    static inline FogSettings fog;

    /// The light falling on a world point (rgb; may exceed 1 where lights add up).
    static Vec3 At(Vec3 world);
    /// A vertex colour: the tint lit at a world point, packed premultiplied.
    static uint32_t Shade(Color tint, Vec3 world, bool lit);
    /// The vertex colour that draws a texel of one colour as a page does: the tint lit and clamped first, then
    /// times the texel, so a picture drawn partly from vertex colours shows no seam where the light exceeds 1.
    static uint32_t Shade(Color tint, Color texel, Vec3 world, bool lit);
    /// The fog vertex colour at a world point seen from the eye; 0 without fog.
    static uint32_t FogAt(Vec3 world, Vec3 eye);
    /// Whether the light is the same at every point of the picture plane: no point light shines. Geometry
    /// cut up differently is then shaded the same.
    static bool Uniform();
    static const std::vector<Light*>& Lights();
    /// While a frame is gathered the lights hold still: their places and colours are taken once here, not
    /// again for every vertex they might fall on, until EndDraw.
    static void BeginDraw();
    static void EndDraw();
};

} // namespace gf

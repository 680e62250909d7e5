#pragma once
// The perspective camera of a side view. It stands at z = -zoom and looks along +z at the world's plane
// z = 0; y is up, units are world units, and it rolls with its node's rotation. Layers at larger z lie
// farther away and so move slower: parallax comes from depth alone.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace gf {

class Camera final : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0.17f, 0.5f, 0.62f, 1};
    FIELDS(fieldOfView, nearClip, farClip, background)

    /// The camera that draws: the first one enabled, null when none.
    static Camera* Main();

    /// The distance from the camera to the plane z = 0.
    float Zoom() const;
    void SetZoom(float zoom);

    /// World to clip space for a viewport of this aspect (width / height), at a given pose.
    glm::mat4 WorldToClip(float aspect) const;
    static glm::mat4 WorldToClip(Vec3 eye, float rollDegrees, float fieldOfView, float aspect, float nearClip,
                                 float farClip);
    /// The pose the camera draws from this frame: between physics steps when it moves with them.
    Vec3 DrawPosition() const;
    float DrawRotation() const;

    /// Drawable pixels (origin bottom-left) of a world point; false when it lies behind the camera.
    bool WorldToScreen(Vec3 world, Vec2 screenSize, Vec2& pixels) const;
    /// The world point under a pixel, on the plane at depth z.
    Vec3 ScreenToWorld(Vec2 pixels, Vec2 screenSize, float z = 0) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gf

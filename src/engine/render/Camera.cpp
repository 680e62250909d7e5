/*
 * Keeps the enabled cameras in the order they were enabled and converts between world, clip space
 * and pixels. Both pixel conversions use the matrix from WorldToClip, built from the interpolated
 * pose, so they match what is drawn.
 */
#include "engine/render/Camera.h"

#include "engine/content/Registry.h"
#include "engine/render/StepInterpolation.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gf {

GF_BEHAVIOUR(Camera);

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::Main() {
    auto& all = EnabledCameras();
    return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

// When the front camera goes, the next one becomes Main; a camera enabled again joins at the back.
void Camera::OnDisable() {
    auto& all = EnabledCameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Camera::Zoom() const {
    return -node().Position().z;
}

void Camera::SetZoom(float zoom) {
    Vec3 p = node().Position();
    node().SetPosition(Vec3(p.x, p.y, -zoom));
}

Vec3 Camera::DrawPosition() const {
    return StepInterpolation::PositionOf(node());
}

float Camera::DrawRotation() const {
    return StepInterpolation::RotationOf(node());
}

glm::mat4 Camera::WorldToClip(Vec3 eye, float rollDegrees, float fov, float aspect, float nearClip, float farClip) {
    // Looking along +z with x right and y up is a left-handed view.
    glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(Clamp(fov, 1, 179)), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
    // The view undoes the camera's pose: a point is first moved by -eye, then turned against the
    // roll.
    glm::mat4 view = glm::rotate(glm::mat4(1.0f), -rollDegrees * Deg2Rad, glm::vec3(0, 0, 1));
    view = glm::translate(view, -eye);
    return projection * view;
}

glm::mat4 Camera::WorldToClip(float aspect) const {
    return WorldToClip(DrawPosition(), DrawRotation(), fieldOfView, aspect, nearClip, farClip);
}

bool Camera::WorldToScreen(Vec3 world, Vec2 size, Vec2& pixels) const {
    glm::vec4 clip = WorldToClip(size.x / size.y) * glm::vec4(world, 1.0f);
    // w is the depth in front of the eye. At or behind it the division would fail or mirror the
    // point, so pixels stays untouched.
    if (clip.w <= 1e-6f) return false;
    // Clip x / w runs from -1 to 1: 0.5 on a screen 800 wide gives (0.25 + 0.5) * 800 = 600.
    pixels = {(clip.x / clip.w * 0.5f + 0.5f) * size.x, (clip.y / clip.w * 0.5f + 0.5f) * size.y};
    return true;
}

Vec3 Camera::ScreenToWorld(Vec2 pixels, Vec2 size, float z) const {
    glm::mat4 inverse = glm::inverse(WorldToClip(size.x / size.y));
    Vec2 ndc{pixels.x / size.x * 2 - 1, pixels.y / size.y * 2 - 1};
    // The pixel is taken back to the near (-1) and far (1) planes; the line through both points is
    // then cut at depth z.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1), farPoint = inverse * glm::vec4(ndc, 1, 1);
    Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
    if (std::abs(b.z - a.z) < 1e-9f) return Vec3(a.x, a.y, z);
    float t = (z - a.z) / (b.z - a.z);
    return a + (b - a) * t;
}

} // namespace gf

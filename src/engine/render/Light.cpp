#include "engine/render/Light.h"

#include "engine/content/Registry.h"
#include "engine/render/RenderSystem.h"

namespace gf {

GF_BEHAVIOUR(Light);

namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

void Light::OnEnable() {
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    auto& all = EnabledLights();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Light*>& Lighting::Lights() {
    return EnabledLights();
}

bool Lighting::AnyLights() {
    return !EnabledLights().empty();
}

Vec3 Lighting::At(Vec3 world) {
    Vec3 ambientSum{0, 0, 0}, sum{0, 0, 0};
    bool anyAmbient = false;
    // Point lights are the costly part: the lowest quality leaves them out.
    bool points = RenderSystem::Quality() > 0;
    for (const Light* light : EnabledLights()) {
        Vec3 c = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        switch (light->kind) {
        case LightKind::Ambient:
            ambientSum += c;
            anyAmbient = true;
            break;
        case LightKind::Directional: {
            // The picture faces the camera (-z); the light's forward is +z turned by its angles.
            float facing = std::cos(light->angles.x * Deg2Rad) * std::cos(light->angles.y * Deg2Rad);
            if (facing > 0) sum += c * facing;
            break;
        }
        case LightKind::Point: {
            if (!points || light->range <= 0) break;
            float d = glm::length(world - light->node().Position());
            if (d < light->range) {
                float f = 1 - d / light->range;
                sum += c * (f * f);
            }
            break;
        }
        }
    }
    return sum + (anyAmbient ? ambientSum : Vec3(ambient.r, ambient.g, ambient.b));
}

uint32_t Lighting::Shade(Color tint, Vec3 world, bool lit) {
    if (!lit || EnabledLights().empty()) return tint.PackPremultiplied();
    Vec3 l = At(world);
    return Color(Clamp01(tint.r * l.x), Clamp01(tint.g * l.y), Clamp01(tint.b * l.z), tint.a).PackPremultiplied();
}

uint32_t Lighting::FogAt(Vec3 world, Vec3 eye) {
    if (!fog.enabled || fog.end <= fog.start) return 0;
    float amount = Clamp01((world.z - eye.z - fog.start) / (fog.end - fog.start)) * Clamp01(fog.color.a);
    if (amount <= 0) return 0;
    auto byte = [](float v) { return uint32_t(RoundToInt(Clamp01(v) * 255)); };
    return byte(fog.color.r) | byte(fog.color.g) << 8 | byte(fog.color.b) << 16 | byte(amount) << 24;
}

} // namespace gf

/*
 * Works out light and fog per vertex on the CPU from the list of enabled lights, which OnEnable
 * and OnDisable maintain. Between BeginDraw and EndDraw, At reads a snapshot of those lights;
 * outside that span it reads them live, by the same formulas. A light changed after BeginDraw
 * therefore affects At only once EndDraw has run or the next BeginDraw has taken a new snapshot.
 */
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

/// A light as it stands for the frame being gathered.
struct Held {
    LightKind kind;
    Vec3 color;
    Vec3 position;
    float range = 0, facing = 0;
};
std::vector<Held> held;
bool holding = false;

/// The picture faces the camera (-z); a directional light's forward is +z turned by its angles.
float Facing(const Light& light) {
    // The z part of the turned forward vector: angles 0 0 give 1, 60 0 give 0.5, and a light
    // turned away gives a negative value, which At skips.
    return std::cos(light.angles.x * Deg2Rad) * std::cos(light.angles.y * Deg2Rad);
}

Vec3 Falling(const Light& light) {
    // The colour's alpha plays no part; only intensity scales the light.
    return Vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
}
} // namespace

void Lighting::BeginDraw() {
    held.clear();
    bool points = RenderSystem::Quality() > 0;
    for (const Light* light : EnabledLights()) {
        // Lights that cannot reach anything this frame are left out; the sums over the rest are the same.
        if (light->kind == LightKind::Point && (!points || light->range <= 0)) continue;
        held.push_back({light->kind, Falling(*light),
                        light->kind == LightKind::Point ? light->node().Position() : Vec3(0, 0, 0), light->range,
                        light->kind == LightKind::Directional ? Facing(*light) : 0.0f});
    }
    holding = true;
}

void Lighting::EndDraw() {
    // The snapshot stays in memory but is ignored until BeginDraw clears and refills it.
    holding = false;
}

void Light::OnEnable() {
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    auto& all = EnabledLights();
    // The list holds raw pointers, so a disabled light has to leave it before it can be destroyed.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Light*>& Lighting::Lights() {
    return EnabledLights();
}

// Both branches must keep the same rules, or a point would be lit differently inside and outside a
// gathered frame.
Vec3 Lighting::At(Vec3 world) {
    Vec3 ambientSum{0, 0, 0}, sum{0, 0, 0};
    bool anyAmbient = false;
    if (holding) {
        for (const Held& light : held) {
            switch (light.kind) {
            case LightKind::Ambient:
                ambientSum += light.color;
                anyAmbient = true;
                break;
            case LightKind::Directional:
                if (light.facing > 0) sum += light.color * light.facing;
                break;
            case LightKind::Point: {
                Vec3 to = world - light.position;
                // Compares squares to spare the square root for lights out of reach.
                if (glm::dot(to, to) >= light.range * light.range) break; // most lamps are far from most vertices
                float d = glm::length(to);
                // Past the range f would be negative and its square would add light again, so the
                // distance itself is tested too.
                if (d < light.range) {
                    float f = 1 - d / light.range;
                    // Quadratic fade: with range 10, a point 5 away gets 0.25 of the colour.
                    sum += light.color * (f * f);
                }
                break;
            }
            }
        }
        // A single enabled Ambient light replaces the default ambient, even if its own colour is
        // black.
        return sum + (anyAmbient ? ambientSum : Vec3(ambient.r, ambient.g, ambient.b));
    }
    // Point lights are the costly part: the lowest quality leaves them out.
    bool points = RenderSystem::Quality() > 0;
    for (const Light* light : EnabledLights()) {
        Vec3 c = Falling(*light);
        switch (light->kind) {
        case LightKind::Ambient:
            ambientSum += c;
            anyAmbient = true;
            break;
        case LightKind::Directional: {
            float facing = Facing(*light);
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

bool Lighting::Uniform() {
    if (RenderSystem::Quality() == 0) return true; // the lowest quality leaves point lights out
    // Ambient and directional light never depend on position, so only point lights with a positive
    // range matter.
    for (const Light* light : EnabledLights())
        if (light->kind == LightKind::Point && light->range > 0) return false;
    return true;
}

uint32_t Lighting::Shade(Color tint, Vec3 world, bool lit) {
    if (!lit || EnabledLights().empty()) return tint.PackPremultiplied();
    Vec3 l = At(world);
    return Color(Clamp01(tint.r * l.x), Clamp01(tint.g * l.y), Clamp01(tint.b * l.z), tint.a).PackPremultiplied();
}

uint32_t Lighting::Shade(Color tint, Color texel, Vec3 world, bool lit) {
    if (!lit || EnabledLights().empty()) return (texel * tint).PackPremultiplied();
    Vec3 l = At(world);
    // Clamping before the texel matters: tint 1 under light 2 with texel 0.5 gives 0.5, where
    // clamping last would give 1.
    return Color(texel.r * Clamp01(tint.r * l.x), texel.g * Clamp01(tint.g * l.y), texel.b * Clamp01(tint.b * l.z),
                 texel.a * tint.a)
        .PackPremultiplied();
}

uint32_t Lighting::FogAt(Vec3 world, Vec3 eye) {
    // An empty or reversed span counts as no fog, which also keeps the division below from a zero
    // divisor.
    if (!fog.enabled || fog.end <= fog.start) return 0;
    // Distance runs along z only. With start 10, end 30 and eye z -10, a point at z 10 is 20 away
    // and gets 0.5, then scaled by the fog colour's alpha.
    float amount = Clamp01((world.z - eye.z - fog.start) / (fog.end - fog.start)) * Clamp01(fog.color.a);
    if (amount <= 0) return 0;
    auto byte = [](float v) { return uint32_t(RoundToInt(Clamp01(v) * 255)); };
    return byte(fog.color.r) | byte(fog.color.g) << 8 | byte(fog.color.b) << 16 | byte(amount) << 24;
}

} // namespace gf

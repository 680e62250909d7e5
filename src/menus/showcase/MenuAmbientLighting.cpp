#include "menus/showcase/MenuAmbientLighting.h"

#include "engine/content/Registry.h"
#include "engine/render/Light.h"

namespace gf {

GF_BEHAVIOUR(MenuAmbientLighting);

void MenuAmbientLighting::Update() {
    FogSettings& fog = Lighting::fog;
    if (fog.color != fogColor) fog.color = fogColor;
    if (fog.start != fogStart) fog.start = fogStart;
    if (fog.end != fogEnd) fog.end = fogEnd;
    // No distance to fade over is no fog at all.
    bool enabled = fogEnd > fogStart;
    if (fog.enabled != enabled) fog.enabled = enabled;
    if (Lighting::ambient != ambientColor) Lighting::ambient = ambientColor;
}

} // namespace gf

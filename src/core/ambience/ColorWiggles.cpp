/*
 * Turns smooth noise over game time into an alpha or a colour blend, written to the graphic on
 * each update. The alpha behaviours remember the colour found at Start and rebuild from it, so a
 * colour set elsewhere later is overwritten at the next write. A missing component raises an error
 * in Start.
 */
#include "core/ambience/ColorWiggles.h"

#include "core/ambience/Noise.h"
#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace gf {

GF_BEHAVIOUR(AlphaWiggle);
GF_BEHAVIOUR(AlphaWiggleUI);
GF_BEHAVIOUR(ColorWiggleUI);

namespace {

float noiseAt(float seed, float frequency) {
    return PerlinNoise(seed, float(Time::TimeSinceStart()) * frequency);
}

template <class T>
T& required(Node& node, const char* what) {
    if (auto* t = node.Get<T>()) return *t;
    throw NullReferenceError(std::string("needs a ") + what + " on its node");
}

} // namespace

void AlphaWiggle::Start() {
    sprite = required<Renderer>(node(), "sprite");
    color = sprite->color;
    // Without the draw, sprites sharing the authored seed and frequency flicker in unison.
    if (randomSeed) seed = Random::Global().Range(0.0f, 1000.0f);
}

void AlphaWiggle::Update() {
    if (!sprite || !sprite->IsVisible()) return;
    // With bounds 0.2 and 0.6, noise of 0.5 gives alpha 0.4.
    sprite->color = color.WithAlpha(Lerp(minIntensity, maxIntensity, noiseAt(seed, frequency)));
}

void AlphaWiggleUI::Start() {
    image = required<Graphic>(node(), "interface image");
    color = image->color;
    seed = Random::Global().Range(0.0f, 1000.0f);
}

void AlphaWiggleUI::Update() {
    if (image) image->color = color.WithAlpha(Lerp(minIntensity, maxIntensity, noiseAt(seed, frequency)));
}

void ColorWiggleUI::Start() {
    image = required<Graphic>(node(), "interface image");
    seed = Random::Global().Range(0.0f, 1000.0f);
}

void ColorWiggleUI::Update() {
    // Blends all of the colour between the two ends, so the image's own starting colour is not
    // kept.
    if (image) image->color = Color::Lerp(color1, color2, noiseAt(seed, frequency));
}

} // namespace gf

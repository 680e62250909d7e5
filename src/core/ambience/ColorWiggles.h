#pragma once
// Colours that wander by noise: the alpha of a sprite or an interface graphic, or an interface graphic
// between two colours. Time is the game's scaled time.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class Graphic;
class Renderer;

/// On a sprite; works only while the sprite is on screen.
class AlphaWiggle final : public Behaviour {
public:
    float minIntensity = 0;
    float maxIntensity = 1;
    float frequency = 1;
    /// Draws its own seed at start; otherwise `seed` is used as authored.
    bool randomSeed = false;
    float seed = 0;
    FIELDS(minIntensity, maxIntensity, frequency, randomSeed, seed)

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Renderer> sprite;
    Color color;
};

/// On an interface graphic; always runs.
class AlphaWiggleUI final : public Behaviour {
public:
    float minIntensity = 0;
    float maxIntensity = 1;
    float frequency = 1;
    FIELDS(minIntensity, maxIntensity, frequency)

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Graphic> image;
    Color color;
    float seed = 0;
};

class ColorWiggleUI final : public Behaviour {
public:
    Color color1{1, 1, 1, 1};
    Color color2{1, 1, 1, 1};
    float frequency = 1;
    FIELDS(color1, color2, frequency)

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Graphic> image;
    float seed = 0;
};

} // namespace gf

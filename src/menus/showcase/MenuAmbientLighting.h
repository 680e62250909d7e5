#pragma once
// Holds the menu scene's fog and ambient colour at their authored values, whatever a race left behind.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class MenuAmbientLighting final : public Behaviour {
public:
    Color fogColor{0.74f, 0.56f, 0.34f, 1};
    float fogStart = 0, fogEnd = 0;
    Color ambientColor{0.74f, 0.56f, 0.34f, 1};
    FIELDS(fogColor, fogStart, fogEnd, ambientColor)

protected:
    void Update() override;
};

} // namespace gf

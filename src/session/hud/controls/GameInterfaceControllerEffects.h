#pragma once
// Recolours every control image between its normal look and the hacked one. The images are found by name
// below this node: "Button" (the plate), "Icon" and "BackArea".

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

struct GameInterfaceControllerEffectsColors {
    Color button{1, 1, 1, 1};
    Color icon{1, 1, 1, 1};
    Color backArea{1, 1, 1, 1};
    FIELDS(button, icon, backArea)
};

class GameInterfaceControllerEffects final : public Behaviour {
public:
    static inline Ref<GameInterfaceControllerEffects> data;

    GameInterfaceControllerEffectsColors normalColors, hackColors;
    FIELDS(normalColors, hackColors)

    void SetNormalColors();
    void SetHackColors();

protected:
    void Awake() override;
    void Start() override;

private:
    void ChangeColors(Node& node, const GameInterfaceControllerEffectsColors& colors);
};

} // namespace gf

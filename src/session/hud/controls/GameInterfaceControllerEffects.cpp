/*
 * Tints the control images by walking the node tree below this one and matching node names. The
 * normal look is applied at Start, and both looks share the same recursive walk, which overwrites
 * whatever colour a matching image had.
 */
#include "session/hud/controls/GameInterfaceControllerEffects.h"

#include "engine/content/Registry.h"
#include "engine/ui/Image.h"
#include "session/hud/controls/GameInterfaceControllerSkill.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceControllerEffects);

void GameInterfaceControllerEffects::Awake() {
    data = this;
}

void GameInterfaceControllerEffects::Start() {
    SetNormalColors();
}

void GameInterfaceControllerEffects::SetNormalColors() {
    // The walk starts at the children, so an image on this node itself keeps its colour.
    for (auto& child : node().Children()) ChangeColors(*child, normalColors);
    // The skill button's plate shows its charge state, not the plain normal colour.
    if (auto* skill = GameInterfaceControllerSkill::data.Get()) skill->SetColor();
}

void GameInterfaceControllerEffects::SetHackColors() {
    for (auto& child : node().Children()) ChangeColors(*child, hackColors);
}

void GameInterfaceControllerEffects::ChangeColors(Node& n, const GameInterfaceControllerEffectsColors& colors) {
    if (auto* image = n.Get<Image>()) {
        // Names must match exactly, case included; an image with another name is left alone.
        if (n.name == "Button")
            image->color = colors.button;
        else if (n.name == "Icon")
            image->color = colors.icon;
        else if (n.name == "BackArea")
            image->color = colors.backArea;
    }
    // Outside the image test, so that images under plain grouping nodes are reached too.
    for (auto& child : n.Children()) ChangeColors(*child, colors);
}

} // namespace gf

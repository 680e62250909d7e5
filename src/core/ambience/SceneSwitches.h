#pragma once
// One-shot switches authored on scene objects: they set what shows as the scene comes up.

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

/// At creation shows every object of `turnOn` and hides every object of `turnOff`.
class TurnOnOff final : public Behaviour {
public:
    std::vector<Ref<Node>> turnOn;
    std::vector<Ref<Node>> turnOff;
    FIELDS(turnOn, turnOff)

protected:
    void Awake() override;
};

class Renderer;

/// How a world renderer shades: its blend, and whether the scene's lights and fog reach it.
struct RenderMaterial {
    BlendMode blend = BlendMode::Normal;
    bool lit = true;
    bool fogged = true;
    FIELDS(blend, lit, fogged)
};

/// At start gives every listed renderer the same look: a glowing variant of a prop, say.
///
///   <ChangeMaterial><meshRenderers><item value="Sign"/></meshRenderers>
///     <newMaterial blend="Additive" lit="false"/></ChangeMaterial>
class ChangeMaterial final : public Behaviour {
public:
    std::vector<Ref<Renderer>> meshRenderers;
    RenderMaterial newMaterial;
    FIELDS(meshRenderers, newMaterial)

protected:
    void Start() override;
};

/// At creation shows the decoration that the picture quality allows: `Medium` from level 1, `High` at 2.
class QualityEnable final : public Behaviour {
public:
    Ref<Node> Medium;
    Ref<Node> High;
    FIELDS(Medium, High)

protected:
    void Awake() override;
};

/// At start puts the renderer on its node (a skinned mesh) on a sorting layer and order, to sort it among
/// the sprites.
class SortingLayerMesh final : public Behaviour {
public:
    std::string layerName;
    int sortingOrderNumber = 0;
    FIELDS(layerName, sortingOrderNumber)

protected:
    void Start() override;
};

} // namespace gf

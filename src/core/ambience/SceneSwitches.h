#pragma once
// One-shot switches authored on scene objects: they set what shows as the scene comes up.

#include "engine/content/Fields.h"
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

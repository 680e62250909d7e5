#pragma once
// The contact filter on an element's body: it never touches the car that fired it, ignores the road the
// shooter is not driving on, sorts whatever it touched into a target, and reports at most one car or object.

#include "engine/scene/Behaviour.h"
#include "race/elements/RaceElementTypes.h"

#include <functional>
#include <optional>
#include <string_view>

namespace gf {

class RaceCar;

class RaceElementColliders final : public Behaviour {
public:
    /// Receives each contact's target, or none for a contact that is no target: the element decides what
    /// that means (a bullet ends on it).
    using Callback = std::function<void(std::optional<RaceElementTarget>)>;

    /// The terrain layer the shooter's car was not driving on; -1 for none.
    int disableTerrainLayer = -1;
    Callback callback;
    /// A car or an object has been hit; later contacts are ignored.
    bool hitted = false;

    /// Clears `hitted`; with a car, the body's colliders pass through every collider of that car.
    void Setup(RaceCar* car, int _disableTerrainLayer, Callback cb);

    /// Car (the car root, share 1) when the object or an ancestor is tagged "CarBody"; Object (share 1) when
    /// tagged "RaceObject"; Shoot for an object on the layer "Shoot", Terrain for one tagged "Terrain" (both
    /// without object, share 0); else none.
    static std::optional<RaceElementTarget> GetTarget(Node* gameObjectHitted, bool isTrigger);
    /// The object itself when its tag matches, else the nearest ancestor that matches.
    static Node* FindWithTag(Node* object, std::string_view tag);
    /// The nearest ancestor whose tag matches, from the parent up.
    static Node* FindParentWithTag(Node* object, std::string_view tag);

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Contact(Collider& other, bool isTrigger);
};

} // namespace gf

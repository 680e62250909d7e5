#pragma once
// The car of the menu's tutorial: a race car on the tutorial terrain, held on the brake until the lesson lets
// it go. The race controls read the singleton while it exists.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarTerrainEffect.h"
#include "race/track/TerrainTutorial.h"

namespace gf {

class CameraRig;
class RaceCar;

class MenuMainCarTutorial final : public Behaviour {
public:
    static inline Ref<MenuMainCarTutorial> data;

    Ref<RaceCar> raceCarScript;
    bool brakingStatus = true;

    /// Builds the first catalogue car at `position` as the player's car outside a race, armed with the Gatling
    /// gun, its controller on and its body released; null when the catalogue has no car with a template.
    RaceCar* CreateCar(Node& position);
    void ShowCarTutorial(const TerrainTutorialCarSettings& settings,
                         const RaceGameConfigurationsCarTerrainEffect& carTerrainEffect);
    /// Puts the whole car on the layer "Car" + index, and draws it in that slot's place.
    static void SetLayer(RaceCar& raceCar, int index);

    void StartCar() { brakingStatus = false; }
    void StartCamera(CameraRig& rig);
    bool ActiveFollowingIfNeed(const CameraRig& rig, float extraDistance) const;
    void Disable();

    RaceCar* GetRaceCarScript() const { return raceCarScript.Get(); }
    Node* GetRaceCarObject() const;
    bool GetBrakingStatus() const { return brakingStatus; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RaceCar* Build(Node& position);
};

} // namespace gf

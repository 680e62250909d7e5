#pragma once
// The car roll-call: the camera's cinematic sweeps along the grid and each car is called in turn. Its
// object is destroyed when the cinematic ends; that is the signal for the countdown.

#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceCarsPresentation final : public Behaviour {
public:
    static inline Ref<GameInterfaceCarsPresentation> data;

    Task<> StartCarsPresentation();
    /// Race music for the race's kind.
    void StartSounds();
    /// Calls the cars one after another over the cinematic's second timing.
    Task<> TurnOnCars();
    /// Development skip: the cinematic stops and every car is shown at once.
    void StopCarsPresentation();
    /// Every car on the grid switches its lights on.
    void ActiveLights();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

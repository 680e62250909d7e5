#pragma once
// The fire control's aim widgets: a press on the control starts a drag, which each kind turns into an aim
// angle. The widget that the race switches on registers itself as `data`.
//
//   Analogic  a free stick: past a dead zone it aims where the finger points, and its centre follows a
//             finger that goes beyond the stick's reach
//   Slider    up and down only: the height of the finger sets -90 to 90 degrees
//   Fixed     no aim of its own: it only fires, and the weapon aims by itself
//
// Positions are in the canvas units of the widget's interface, so that authored distances hold on any screen.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "race/control/ControllerActions.h"

namespace gf {

class GameInterfaceControllerShoot : public Behaviour {
public:
    static inline Ref<GameInterfaceControllerShoot> data;

    /// The knob, moved with the aim.
    Ref<RectTransform> buttonObj;
    FIELDS(buttonObj)

    /// The fire control is held.
    bool isActive = false;
    /// Where the drag started; zero while released.
    Vec2 center{0, 0};
    GameControllerShootCurrent shootController;
    /// The finger that holds the control.
    int fingerId = 0;

    /// The fire control was pressed: follow the finger that pressed it, from where it is now.
    void ActiveController();
    void DisableController();
    GameControllerShootCurrent& GetShootCurrent() { return shootController; }

protected:
    void Awake() override;
    /// Where the holding finger is (the mouse with its button held when no finger matches); zero when none.
    Vec2 TouchPosition() const;
    void PlaceKnob(Vec2 at);
};

class GameInterfaceControllerShootAnalogic final : public GameInterfaceControllerShoot {
public:
    float maxDistance = 60;
    float activeDistance = 12;
    float sensitivity = 1;
    FIELDS_EXTEND(GameInterfaceControllerShoot, maxDistance, activeDistance, sensitivity)

protected:
    void Start() override;
    void Update() override;

private:
    void RecalculeCenter(Vec2 v);
    Vec2 GetButtonPosition(Vec2 v) const;
};

class GameInterfaceControllerShootSlider final : public GameInterfaceControllerShoot {
public:
    float maxDistance = 60;
    float sensitivity = 1;
    FIELDS_EXTEND(GameInterfaceControllerShoot, maxDistance, sensitivity)

protected:
    void Start() override;
    void Update() override;
};

class GameInterfaceControllerShootFixed final : public GameInterfaceControllerShoot {
protected:
    void Start() override;
    void Update() override;
};

} // namespace gf

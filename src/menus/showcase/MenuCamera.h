#pragma once
// The menu camera: slides the rig sideways to the framing the current sub-menu asks for, and takes the
// whole stage out of view for the sub-menus that hide the car. The camera's parent is the stage that moves.
//
//   <MenuCamera menuCamera="Camera" carCenterX="0" carCenterRightX="-3" carRightX="-5" transitionDurantion="0.6"/>

#include "core/ambience/Curve.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "menus/hub/MenuMain.h"

namespace gf {

class CameraRig;

class MenuCamera final : public Behaviour {
public:
    static inline Ref<MenuCamera> data;

    Ref<Node> menuCamera;
    float carCenterX = 0, carCenterRightX = 0, carRightX = 0;
    float transitionDurantion = 0.5f;
    Curve transitionCurve;
    FIELDS(menuCamera, carCenterX, carCenterRightX, carRightX, transitionDurantion, transitionCurve)

    Ref<CameraRig> proCamera;
    /// The view's height on a screen as wide as the interface's reference, as authored on the camera, and the
    /// rig's height over the car there.
    float referenceFieldOfView = 0, referenceOffsetY = 0;
    MenuMainCarCamera carPosition = MenuMainCarCamera::Center;
    MenuMainCarCamera previewCarPosition = MenuMainCarCamera::Center;
    float transitionTime = 0;

    void SetCarPosition(MenuMainCarCamera cameraPosition);
    void HideCar();
    void ShowCar();
    float GetPositionX(MenuMainCarCamera slot) const;
    float GetZoom() const;
    /// The vertical view that keeps the reference screen's breadth on a screen narrower than it: the interface
    /// keeps its breadth there, so the car framed beside a panel stays beside it.
    static float FieldOfViewFor(float referenceFieldOfView, float aspect);
    /// How far that wider view rises at `distance` from the camera so that its lower edge stays where the
    /// reference's was: what it gains goes to the sky, and the car keeps to the panels anchored below it.
    static float LiftFor(float referenceFieldOfView, float aspect, float distance);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace gf

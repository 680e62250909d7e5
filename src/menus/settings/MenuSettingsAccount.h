#pragma once
// Deleting the account: a pop-up whose confirm button waits out a hold-off, then the server deletes the
// account, the local save goes and the game starts over as on a first start. A failed deletion keeps both.
//
//   <MenuSettingsAccount waitTextObj="Wait" waitCircleObj="Circle" waitToDeleteTiming="3"
//                        waitToDeleteFill="Circle/Fill" waitToDeleteButton="Buttons/Delete"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace gf {

class MenuSettingsAccount final : public Behaviour {
public:
    static constexpr const char* SETTINGS_DELETE = "DeleteAlert";
    /// A full hold-off fills this much of the circle.
    static constexpr float FILL_SHARE = 0.844f;

    static inline Ref<MenuSettingsAccount> Instance;

    Ref<Node> waitTextObj;
    Ref<Node> waitCircleObj;
    /// Seconds before the deletion can be confirmed.
    float waitToDeleteTiming = 3;
    Ref<Image> waitToDeleteFill;
    Ref<Button> waitToDeleteButton;
    FIELDS(waitTextObj, waitCircleObj, waitToDeleteTiming, waitToDeleteFill, waitToDeleteButton)

    bool waitToDeleteActive = false;
    float waitToDeleteBlocked = 0;

    void OpenAlert();
    void CloseAlert();
    void ClickDeleteAccount();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Task<> DeleteAccount();
    bool opened = false;
};

} // namespace gf

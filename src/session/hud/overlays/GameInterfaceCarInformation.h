#pragma once
// The overlays that follow a car: an opponent's off-screen arrow and name plate, and the player's marker.
// Each updates every frame while its car exists; one whose car has gone stops.

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <string_view>

namespace gf {

struct RaceCarStatusShield;
class GameInterfaceFollowIndicator;

class GameInterfaceCarInformation : public Behaviour {
public:
    /// The car body followed.
    Ref<Node> car;
    float showedTime = 0;

    virtual void SetInfo(float seconds, Ref<Node> carBody);
    virtual void UpdateInfo() = 0;
    /// Shows or hides the overlay's animated face; nothing for an overlay without one.
    virtual void SetAnimation(bool) {}
    Node* GetCar() const { return car.Get(); }

protected:
    void Update() override;
};

/// An arrow at the screen's edge pointing at an opponent out of view.
class GameInterfaceIndicator final : public GameInterfaceCarInformation {
public:
    Ref<Node> arrow;
    FIELDS(arrow)

    /// The car's arrow anchor, which places this overlay.
    Ref<GameInterfaceFollowIndicator> positionObj;

    /// Also switches the overlay off: arrows come on with the end of the countdown.
    void SetInfo(float seconds, Ref<Node> carBody) override;
    void UpdateInfo() override;
    void SetActive(bool status) { node().SetActive(status); }
};

/// The marker over the player's own car during the roll-call.
class GameInterfaceMainIndicator final : public GameInterfaceCarInformation {
public:
    static constexpr const char* ACTIVE = "On";

    Ref<Animator> animator;
    FIELDS(animator)

    void UpdateInfo() override {}
    void SetAnimation(bool isOn) override;
};

/// An opponent's plate: the pilot's name and level, and a shield bar that shows for a while after a change.
class GameInterfaceNameShield final : public GameInterfaceCarInformation {
public:
    static constexpr const char* ACTIVE = "On";
    static constexpr const char* HP_SHOWED = "HP";
    /// Longer names are cut to this many characters and an ellipsis.
    static constexpr int MAX_NAME_LENGTH = 14;

    Ref<Animator> animator;
    Ref<Image> pogressFill;
    Ref<Label> nameText;
    Ref<Label> levelText;
    /// Seconds the shield bar stays up after the last change.
    float timeSeconds = 2.5f;
    /// The plate's face, faded as its car leaves the screen, and the pointer turned to the car.
    Ref<CanvasGroup> edgeFade;
    Ref<RectTransform> pointer;
    FIELDS(animator, pogressFill, nameText, levelText, timeSeconds, edgeFade, pointer)

    float shieldCurrent = -1;
    float showShield = 0;

    /// Binds the car's shield record and writes the name as typed (shortened, never read as markup).
    void SetStatus(RaceCarStatusShield& shield, const std::string& name);
    void SetLevel(int level);
    void UpdateInfo() override;
    void SetAnimation(bool isOn) override;

    /// A player's name as a plate shows it: control characters dropped, long names cut with an ellipsis.
    static std::string ShortName(std::string_view name);

private:
    // The car's own record: plates live in the race scene with the cars and are removed with them.
    RaceCarStatusShield* shieldStatus = nullptr;
};

} // namespace gf

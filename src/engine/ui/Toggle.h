#pragma once
// A switch that flips on click. Toggles that share a ToggleGroup act as radio buttons: turning one on turns
// the others off.

#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace gf {

class ToggleGroup;

class Toggle final : public Selectable {
public:
    bool isOn = false;
    /// Shown while on.
    Ref<Node> checkmark;
    Ref<ToggleGroup> group;
    /// Called after each change of value.
    OperationName change;
    FIELDS_EXTEND(Selectable, isOn, checkmark, group, change)

    Signal<bool> onValueChanged;

    Toggle() {
        pressScale = 0.94f;
        quiet = false;
    }

    bool IsOn() const { return isOn; }
    /// Sets the value; listeners hear of a change only when `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    /// Joins a group (null: none) from code; content sets `group` instead.
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();
};

class ToggleGroup final : public Behaviour {
public:
    /// Whether clicking the toggle that is on may leave none on.
    bool allowSwitchOff = false;
    FIELDS(allowSwitchOff)

    /// The toggle that is on; null when none.
    Toggle* Active() const;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> members;
};

} // namespace gf

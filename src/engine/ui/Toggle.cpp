/*
 * Flips a value on click and keeps the toggles of a group exclusive. A toggle is a member of its
 * group only while enabled, joining in OnEnable and leaving in OnDisable. SetIsOn switches the
 * others off before it reports its own change.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/Registry.h"

namespace gf {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn) return;
    // Stored before the others are switched off, so their listeners already find this toggle on.
    isOn = on;
    if (on && group) {
        for (auto& other : group->members)
            if (Toggle* t = other.Get(); t && t != this && t->isOn) t->SetIsOn(false, notify);
    }
    ShowState();
    if (!notify) return;
    onValueChanged.Emit(isOn);
    if (!change.name.empty()) InvokeOperation(change, node());
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // A radio button that is on ignores the click, or its group would be left with none.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::Start() {
    Selectable::Start();
    ShowState();
}

void Toggle::OnEnable() {
    if (group) {
        group->members.push_back(Ref<Toggle>(this));
        // Two toggles loaded as on in one group: the later one yields.
        if (isOn)
            for (auto& other : group->members)
                if (Toggle* t = other.Get(); t && t != this && t->isOn) isOn = false;
    }
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // References to destroyed toggles are swept out along with this one.
    if (group) std::erase_if(group->members, [this](const Ref<Toggle>& t) { return !t || t.Get() == this; });
}

void Toggle::ShowState() {
    if (Node* c = checkmark.Get()) c->SetActive(isOn);
}

Toggle* ToggleGroup::Active() const {
    for (auto& t : members)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

GF_BEHAVIOUR(Toggle);
GF_BEHAVIOUR(ToggleGroup);

} // namespace gf

/*
 * Keeps indexesToDisable as the record of what is greyed out: Awake applies it to the dropdown,
 * ItemShown reads it again for each row, and EnableOption changes the list and the dropdown
 * together.
 */
#include "core/ui/DropDownController.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(DropDownController);

void DropDownController::Awake() {
    auto* dropdown = node().Get<Dropdown>();
    if (!dropdown) return;
    for (int i : indexesToDisable) dropdown->SetOptionInteractable(i, false);
    dropdown->onItemShown.Listen(*this, [this](int option, Node& row) { ItemShown(option, row); });
}

void DropDownController::ItemShown(int option, Node& row) {
    auto* item = row.Get<DropdownItem>();
    if (!item) return;
    bool disabled = std::find(indexesToDisable.begin(), indexesToDisable.end(), option) != indexesToDisable.end();
    item->SetInteractable(!disabled);
    if (UpdateText) UpdateText(option, *item);
}

void DropDownController::EnableOption(int index, bool enable) {
    // Each copy of the index goes first, so disabling an option twice still leaves a single entry.
    std::erase(indexesToDisable, index);
    if (!enable) indexesToDisable.push_back(index);
    if (auto* dropdown = node().Get<Dropdown>()) dropdown->SetOptionInteractable(index, enable);
}

} // namespace gf

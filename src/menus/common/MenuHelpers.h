#pragma once
// The small steps every menu screen takes on its optional references: a missing node or label (a screen
// authored without it) changes nothing.

#include "core/data/DataController.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <string>

namespace gf {

/// The signed-in player's profile; null before there is one.
inline UserData* MenuUser() {
    auto* store = DataController::data.Get();
    return store && store->user ? store->user.get() : nullptr;
}

inline void SetShown(const Ref<Node>& obj, bool shown) {
    if (auto* n = obj.Get()) n->SetActive(shown);
}

inline void SetText(const Ref<Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

} // namespace gf

/*
 * Collects the child pictures once, switched off, and on each enable swaps the current one for a
 * random pick, which may be the same again.
 */
#include "flow/presentation/PresentationBackground.h"

#include "engine/base/Random.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(PresentationBackground);

void PresentationBackground::Awake() {
    // Children added after this are never picked or hidden here.
    for (auto& child : node().Children()) {
        if (child->ActiveSelf()) child->SetActive(false);
        backgrounds.emplace_back(child.get());
    }
}

void PresentationBackground::OnEnable() {
    if (auto* shown = current.Get()) shown->SetActive(false);
    current = nullptr;
    if (backgrounds.empty()) return;
    random = Random::Global().Range(0, int(backgrounds.size()));
    current = backgrounds[random];
    if (auto* picture = current.Get()) picture->SetActive(true);
}

} // namespace gf

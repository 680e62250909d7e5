#include "session/hud/controls/GameInterfaceControllerKeyHint.h"

#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceControllerKeyHint);

void GameInterfaceControllerKeyHint::Awake() {
    if (auto* platform = Platform::Current(); platform && platform->IsMobile()) node().SetActive(false);
}

} // namespace gf

#include "core/ui/DotPlayAll.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(DotPlayAll);

void DotPlayAll::Update() {
    if (spaceKeyDown && spaceKeyDown()) AnimatorUtilities::AnimateElement(myAnimation, true);
}

} // namespace gf

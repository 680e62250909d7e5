#pragma once
// A scene event of a track element: operations named in content ("Class.Method"), each run on the nearest
// behaviour of its class from the element up, else on the first in the scenes.

#include "engine/content/Fields.h"
#include "engine/ui/Button.h"

#include <vector>

namespace gf {

using RaceSceneEvent = std::vector<OperationName>;

inline void RunSceneEvent(const RaceSceneEvent& event, Node& from) {
    for (auto& operation : event)
        if (operation) InvokeOperation(operation, from);
}

} // namespace gf

#pragma once
// A curve through keys (time, value), straight between keys and flat beyond the ends. Keys are written as
// a point list.
//
//   <transitionCurve keys="0 0; 0.5 1; 1 0"/>

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/physics/PointList.h"

#include <vector>

namespace gf {

struct Curve {
    /// Sorted by time.
    std::vector<Vec2> keys{{0, 0}, {1, 1}};
    FIELDS(keys)

    float Evaluate(float time) const;
};

} // namespace gf

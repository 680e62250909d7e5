#pragma once
// A duration broken into the units shown, with its compact text.

#include "engine/content/Fields.h"

#include <string>
#include <vector>

namespace gf {

struct TimeValuesItem {
    int value = 0;
    /// The localisation key of the unit ("time-hours").
    std::string simb;
    FIELDS(value, simb)
};

struct TimeValues {
    std::vector<TimeValuesItem> values;
    std::string text = "";
    FIELDS(values, text)
};

} // namespace gf

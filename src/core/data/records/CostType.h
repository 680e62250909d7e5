#pragma once
// The currency a price is paid in; the wire says "free", "gold" or "silver".

#include "engine/content/Fields.h"

namespace gf {

enum class CostType { Free, Gold, Silver };

} // namespace gf

GF_ENUM_NAMES(gf::CostType, Free, Gold, Silver);

#pragma once
// A marker that scenes carry on flickering props; it does nothing by itself.

#include "engine/scene/Behaviour.h"

namespace gf {

class FlickerOnOff final : public Behaviour {};

} // namespace gf

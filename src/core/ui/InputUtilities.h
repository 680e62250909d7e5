#pragma once
// Input questions the menus ask without a control of their own.

namespace gf {

class InputUtilities {
public:
    /// A tap or a click began this frame: the left button went down, or the first finger touched.
    static bool DetectClick();
};

} // namespace gf

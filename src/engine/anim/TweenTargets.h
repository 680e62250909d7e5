#pragma once
// What components implement so that tweens and animation clips can move them. A component inherits the
// ones it supports; the "color", "alpha", "fill", "text" and "offset" properties find them on the tween's
// node first. Without one, "color" takes an interface graphic's, a label's or a renderer's colour, "alpha" an
// interface group's alpha (else the colour's), "fill" an image's fill amount and "text" a label's text.

#include "engine/base/Math.h"

#include <string>

namespace gf {

/// An image, sprite or label colour.
class ColorTweenTarget {
public:
    virtual ~ColorTweenTarget() = default;
    virtual Color TweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
};

/// The alpha of a whole group (a panel and everything under it). Takes "alpha" before a colour does.
class AlphaTweenTarget {
public:
    virtual ~AlphaTweenTarget() = default;
    virtual float TweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

/// The fill amount of a filled image, 0..1.
class FillTweenTarget {
public:
    virtual ~FillTweenTarget() = default;
    virtual float TweenFill() const = 0;
    virtual void SetTweenFill(float amount) = 0;
};

/// Text that a tween types out.
class TextTweenTarget {
public:
    virtual ~TextTweenTarget() = default;
    virtual std::string TweenText() const = 0;
    virtual void SetTweenText(std::string text) = 0;
};

/// A laid-out position (an interface element's offset from its anchor). Without one, "offset" moves the
/// node's local position.
class OffsetTweenTarget {
public:
    virtual ~OffsetTweenTarget() = default;
    virtual Vec2 TweenOffset() const = 0;
    virtual void SetTweenOffset(Vec2 offset) = 0;
};

} // namespace gf

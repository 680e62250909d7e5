#pragma once
// A picture filling its node's rectangle: a sprite (or plain colour when none), tinted by `color`.
//
//   simple  the sprite stretched over the rectangle
//   sliced  nine-slice: corners keep their size, edges and middle stretch (the sprite's border, in canvas units)
//   filled  only fillAmount (0..1) of it shows: from the left (horizontal), the bottom (vertical), or clockwise
//           from the top (radial); fillReverse starts from the other side or runs counter-clockwise
//
// skew slants the picture by degrees, the top leaning right for positive values (plates lean by 10).
// preserveAspect fits a simple picture inside the rectangle at its own proportions, centred.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace gf {

enum class ImageType : uint8_t { simple, sliced, filled };
enum class FillMethod : uint8_t { horizontal, vertical, radial };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::simple;
    FillMethod fillMethod = FillMethod::horizontal;
    float fillAmount = 1;
    bool fillReverse = false;
    float skew = 0;
    bool preserveAspect = false;
    FIELDS_EXTEND(Graphic, sprite, type, fillMethod, fillAmount, fillReverse, skew, preserveAspect)

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void Paint(UiPainter& painter, const RectTransform& rect) override;

private:
    /// The colour painted: a plain sprite draws untextured in its own colour, tinted.
    Color TintedColor() const { return sprite ? sprite->Tint(PaintColor()) : PaintColor(); }
    void PaintSimple(UiPainter& painter, const RectTransform& rect, const Rect& area, Vec2 from, Vec2 to);
    void PaintSliced(UiPainter& painter, const RectTransform& rect, const Rect& area);
    void PaintRadial(UiPainter& painter, const RectTransform& rect, const Rect& area);
};

/// A screen-filling shade that blocks every pointer below it from the frame it is shown.
class Veil final : public Graphic {
public:
    Veil() { color = {0, 0, 0, 0.6f}; }

    void Paint(UiPainter& painter, const RectTransform& rect) override;

protected:
    void Awake() override;
};

/// A glow at the rectangle's rim, clear in its middle: `color` fades in from `clear` of the way out to `middle`,
/// where it has `middleAlpha` of its alpha, and on to `edgeAlpha` at `radius`, all measured from the centre as
/// fractions of the rectangle's size (an ellipse on a wide one). Drawn in vertex colours over the rim alone:
/// software GL fills that several times faster than a screen of texture.
class Vignette final : public Graphic {
public:
    float radius = 0.72f, clear = 0.55f, middle = 0.8f, middleAlpha = 0.45f, edgeAlpha = 0.95f;
    FIELDS_EXTEND(Graphic, radius, clear, middle, middleAlpha, edgeAlpha)

    void Paint(UiPainter& painter, const RectTransform& rect) override;
    /// The share of `color`'s alpha at a distance from the centre, as a fraction of the rectangle's size.
    float AlphaAt(float distance) const;
};

} // namespace gf

GF_ENUM_NAMES(gf::ImageType, simple, sliced, filled);
GF_ENUM_NAMES(gf::FillMethod, horizontal, vertical, radial);

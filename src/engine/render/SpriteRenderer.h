#pragma once
// Draws a sprite at its node, about the sprite's pivot, in world units (the sprite's pixels per unit).

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace gf {

class SpriteRenderer final : public Renderer {
public:
    Sprite sprite;
    bool flipX = false, flipY = false;
    FIELDS_EXTEND(Renderer, sprite, flipX, flipY)

    bool WorldBounds(Vec2& min, Vec2& max) const override;

protected:
    void Submit(DrawList& list) override;

private:
    /// Corners in world space: bottom-left, bottom-right, top-right, top-left.
    bool Corners(std::array<Vec2, 4>& out) const;
    /// Draws only the columns of the picture that hold something (see SpriteData::columns).
    void SubmitColumns(DrawList& list, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax);
    /// Draws only the polygon of the picture that holds something (see SpriteData::outline).
    void SubmitOutline(DrawList& list, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax);
};

} // namespace gf

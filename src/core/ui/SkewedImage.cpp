#include "core/ui/SkewedImage.h"

#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(SkewedImage);

void SkewedImage::Paint(UiPainter& painter, const RectTransform& rect) {
    // The image is built upright, then every vertex moves, each from its unshifted place.
    skew = 0;
    UiPainter upright;
    upright.alpha = painter.alpha;
    upright.clip = painter.clip;
    Image::Paint(upright, rect);

    const Rect& r = rect.LocalRect();
    const Node& n = rect.node();
    float leanX = r.height * std::tan(Clamp(skewX, -80, 80) * Deg2Rad);
    float leanY = r.width * std::tan(Clamp(skewY, -80, 80) * Deg2Rad);
    auto bend = [&](Vertex v) {
        Vec2 local = n.InverseTransformPoint({v.position.x, v.position.y});
        float up = r.height > 0 ? Clamp01((local.y - r.y) / r.height) : 0;
        float across = r.width > 0 ? Clamp01((local.x - r.x) / r.width) : 0;
        Vec2 moved = n.TransformPoint({local.x + leanX * up, local.y + leanY * across});
        v.position.x = moved.x;
        v.position.y = moved.y;
        return v;
    };
    for (const UiBatch& batch : upright.Batches()) {
        // Each triangle as a quad with its last corner doubled, whatever shape the image used.
        for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            Vertex a = bend(batch.vertices[batch.indices[i]]), b = bend(batch.vertices[batch.indices[i + 1]]),
                   c = bend(batch.vertices[batch.indices[i + 2]]);
            painter.Quad(batch.texture, std::array<Vertex, 4>{a, b, c, c});
        }
    }
}

} // namespace gf

#include "engine/ui/UiPainter.h"

namespace gf {

UiBatch& UiPainter::BatchFor(const Texture* texture, size_t addVertices) {
    if (!batches.empty()) {
        UiBatch& last = batches.back();
        if (last.texture == texture && last.clip == clip && last.vertices.size() + addVertices <= 65535) return last;
    }
    UiBatch& b = batches.emplace_back();
    b.texture = texture;
    b.clip = clip;
    return b;
}

void UiPainter::Quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     Color color) {
    color.a *= alpha;
    if (color.a <= 0) return;
    UiBatch& b = BatchFor(texture, 4);
    auto base = uint16_t(b.vertices.size());
    uint32_t packed = color.PackPremultiplied();
    for (int i = 0; i < 4; ++i) b.vertices.push_back({Vec3(corners[i], 0), uvs[i], packed, 0});
    for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(uint16_t(base + i));
}

void UiPainter::Quad(const Texture* texture, const std::array<Vertex, 4>& corners) {
    UiBatch& b = BatchFor(texture, 4);
    auto base = uint16_t(b.vertices.size());
    b.vertices.insert(b.vertices.end(), corners.begin(), corners.end());
    for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(uint16_t(base + i));
}

void UiPainter::Fan(const Texture* texture, std::span<const Vec2> positions, std::span<const Vec2> uvs, Color color) {
    color.a *= alpha;
    if (color.a <= 0 || positions.size() < 3 || uvs.size() != positions.size()) return;
    UiBatch& b = BatchFor(texture, positions.size());
    auto base = uint16_t(b.vertices.size());
    uint32_t packed = color.PackPremultiplied();
    for (size_t i = 0; i < positions.size(); ++i) b.vertices.push_back({Vec3(positions[i], 0), uvs[i], packed, 0});
    for (size_t i = 1; i + 1 < positions.size(); ++i) {
        b.indices.push_back(base);
        b.indices.push_back(uint16_t(base + i));
        b.indices.push_back(uint16_t(base + i + 1));
    }
}

} // namespace gf

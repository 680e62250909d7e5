/*
 * Measures fill by asking each draw source for its commands again and adding up the clipped area
 * of their triangles under a text label. Overlapping triangles each count in full, so a frame can
 * come to more than one screen. A shown canvas is also walked node by node, under keys that start
 * with "  ui ". Those rows repaint what the canvas's own commands already cover, so Print lists
 * them but keeps them out of the totals.
 */
#include "bench/FillTally.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StepInterpolation.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>
#include <vector>

namespace gf::bench {
namespace {

/// The area of a triangle clipped to a rectangle, in pixels.
double ClippedArea(const Vec2 (&triangle)[3], float x0, float y0, float x1, float y1) {
    // Cuts the polygon by one edge after another, each pass reading poly and filling next, then
    // takes the shoelace area. The triangle (0,0), (4,0), (0,4) against a square from 0 to 2 has
    // area 8, drops to 6 after the right edge and to 4 after the last. A polygon wholly outside
    // ends empty and gives 0.
    std::vector<Vec2> poly(triangle, triangle + 3), next;
    auto clip = [&](auto inside, auto cut) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cut(a, b));
        }
        poly.swap(next);
    };
    auto edge = [&](int axis, float at, bool keepBelow) {
        clip([=](Vec2 p) { return keepBelow ? p[axis] <= at : p[axis] >= at; },
             [=](Vec2 a, Vec2 b) {
                 // A cut is made only when a and b lie on different sides of the edge, so the
                 // divisor is not zero.
                 float t = (at - a[axis]) / (b[axis] - a[axis]);
                 return a + (b - a) * t;
             });
    };
    edge(0, x0, false);
    edge(0, x1, true);
    edge(1, y0, false);
    edge(1, y1, true);
    double area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += double(a.x) * b.y - double(a.y) * b.x;
    }
    // Either winding is accepted, as the sign of the sum is dropped.
    return std::abs(area) / 2;
}

// Commands with the same label share one entry. Print finds unblended draws by the word " opaque "
// in it, so the two must change together.
std::string Label(DrawSource* source, const DrawCommand& c) {
    std::string who = "?";
    if (auto* b = dynamic_cast<Behaviour*>(source)) {
        who = b->DebugPath();
        if (auto colon = who.find(':'); colon != std::string::npos) who = who.substr(colon + 1);
    }
    const char* blend = c.blend == BlendMode::Opaque ? "opaque" : "blend";
    std::string texture = c.texture ? c.texture->Name() : "white";
    if (auto slash = texture.rfind('/'); slash != std::string::npos) texture = texture.substr(slash + 1);
    return std::string(SortingLayers::names[c.key.layer]) + " " + std::to_string(c.key.order) + " " + blend + " " +
           texture + " " + who;
}

double PainterPixels(const UiPainter& painter, float width, float height) {
    double pixels = 0;
    for (const UiBatch& b : painter.Batches())
        for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            Vec2 t[3];
            for (int k = 0; k < 3; ++k) t[k] = Vec2(b.vertices[b.indices[i + std::size_t(k)]].position);
            pixels += ClippedArea(t, 0, 0, width, height);
        }
    return pixels;
}

} // namespace

void FillTally::AddCanvas(Node& n, float alpha, bool top, float width, float height) {
    if (!n.ActiveInHierarchy()) return;
    // AddFrame starts a walk at each shown canvas among the sources, so going down into a nested
    // one here could count its graphics twice.
    if (!top && n.Get<Canvas>()) return;
    if (auto* g = n.Get<CanvasGroup>(); g && g->Enabled()) alpha *= Clamp01(g->alpha);
    if (auto* s = n.Get<Selectable>(); s && s->Enabled() && !s->interactable) alpha *= Clamp01(s->disabledTint.a);
    // Alpha multiplies down the tree, two groups of 0.5 giving 0.25, so at zero the whole subtree
    // can be left out.
    if (alpha <= 0) return;
    UiPainter painter;
    painter.alpha = alpha;
    for (auto* p : n.GetAll<ParticleSystem>())
        if (p->IsActiveAndEnabled()) p->Paint(painter);
    if (auto* rt = n.Get<RectTransform>())
        for (auto* g : n.GetAll<Graphic>())
            if (g->Enabled()) g->Paint(painter, *rt);
    double pixels = PainterPixels(painter, width, height);
    if (pixels > 0) {
        std::string path = n.DebugPath();
        if (auto colon = path.find(':'); colon != std::string::npos) path = path.substr(colon + 1);
        Entry& e = entries["  ui " + path];
        e.pixels += pixels;
        // Counts one per painted node and frame, however many batches its painter made.
        e.commands++;
    }
    for (auto& c : n.Children()) AddCanvas(*c, alpha, false, width, height);
}

void FillTally::AddFrame() {
    auto* render = RenderSystem::Current();
    if (!render) return;
    const DrawView& view = render->View();
    // Blended poses and lighting are set up before any source submits, and undone in reverse order
    // after the loop.
    StepInterpolation::ApplyBlend();
    Lighting::BeginDraw();
    std::vector<DrawSource*> sources(DrawSource::All().begin(), DrawSource::All().end());
    DrawList list;
    for (DrawSource* source : sources) {
        list.Clear();
        list.view = view;
        try {
            source->SubmitDraws(list);
        } catch (...) {
            // A source that throws loses only its own share; the loop still reaches the two
            // restoring calls below.
            continue;
        }
        const auto& vertices = list.Vertices();
        const auto& indices = list.Indices();
        for (const DrawCommand& c : list.Commands()) {
            float x0 = 0, y0 = 0, x1 = float(view.width), y1 = float(view.height);
            if (c.clipped) {
                // A clip from 1200 to 1400 in a view 1280 wide leaves 1200 to 1280. One wholly
                // outside leaves x1 below x0, for which ClippedArea gives 0.
                x0 = std::max(x0, float(c.clip.x));
                y0 = std::max(y0, float(c.clip.y));
                x1 = std::min(x1, float(c.clip.x + c.clip.width));
                y1 = std::min(y1, float(c.clip.y + c.clip.height));
            }
            double pixels = 0;
            for (uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount; i += 3) {
                Vec2 t[3];
                bool behind = false;
                for (int k = 0; k < 3; ++k) {
                    Vec3 p = vertices[indices[i + uint32_t(k)]].position;
                    if (c.space == DrawSpace::Screen) {
                        t[k] = Vec2(p);
                    } else if (!view.WorldToScreen(p, t[k])) {
                        // One corner that cannot be projected drops the whole triangle from the
                        // pixels, though its command is still counted.
                        behind = true;
                    }
                }
                if (!behind) pixels += ClippedArea(t, x0, y0, x1, y1);
            }
            Entry& e = entries[Label(source, c)];
            e.pixels += pixels;
            e.commands++;
        }
        if (auto* canvas = dynamic_cast<Canvas*>(source); canvas && canvas->ShownInHierarchy())
            AddCanvas(canvas->node(), 1, true, float(view.width), float(view.height));
    }
    Lighting::EndDraw();
    StepInterpolation::RestorePoses();
    // Print multiplies the last frame's size by the number of frames, so the view has to keep its
    // size throughout a tally.
    screenPixels = double(view.width) * view.height;
    frames++;
}

void FillTally::Print(int topCount) const {
    if (frames == 0) return;
    std::vector<std::pair<std::string, Entry>> all(entries.begin(), entries.end());
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.second.pixels > b.second.pixels; });
    double total = 0, opaque = 0;
    for (auto& [name, e] : all) {
        if (name.starts_with("  ui ")) continue;
        total += e.pixels;
        if (name.find(" opaque ") != std::string::npos) opaque += e.pixels;
    }
    // At 1280x720 over 10 frames this is 9,216,000 pixels, so an entry of 4,608,000 prints as
    // 0.500 screens.
    double screen = screenPixels * frames;
    std::fprintf(stderr, "gearfang-bench: %.2f screens filled a frame (%.2f unblended), over %d frames\n",
                 total / screen, opaque / screen, frames);
    for (int i = 0; i < std::min<int>(topCount, int(all.size())); ++i)
        std::fprintf(stderr, "  %6.3f screens %6.1f draws  %s\n", all[std::size_t(i)].second.pixels / screen,
                     double(all[std::size_t(i)].second.commands) / frames, all[std::size_t(i)].first.c_str());
}

} // namespace gf::bench

#pragma once
// Watches, frame by frame, whether the announcer's shout and an end screen's banner ever stand on the screen
// together where they overlap.

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace gf::test {

class ShoutClearance {
public:
    /// Call after every frame.
    void Look(Node& shout, Node& banner) {
        bool shoutShown = DrawnAlpha(shout) > 0.01f, bannerShown = DrawnAlpha(banner) > 0.01f;
        shoutSeen = shoutSeen || shoutShown;
        bannerSeen = bannerSeen || bannerShown;
        if (!shoutShown || !bannerShown) return;
        Rect overlap = Extent(shout).Intersect(Extent(banner));
        if (overlap.width > 0 && overlap.height > 0) ++overlappingFrames;
    }

    bool shoutSeen = false, bannerSeen = false;
    int overlappingFrames = 0;

private:
    static float DrawnAlpha(Node& n) {
        float alpha = n.ActiveInHierarchy() ? 1 : 0;
        for (Node* at = &n; at; at = at->Parent())
            if (auto* group = at->Get<CanvasGroup>()) alpha *= group->alpha;
        return alpha;
    }
    /// The screen rectangle of the node and everything under it.
    static Rect Extent(Node& n) {
        Rect all{};
        bool any = false;
        Add(n, all, any);
        return all;
    }
    static void Add(Node& n, Rect& all, bool& any) {
        if (!n.ActiveInHierarchy()) return;
        if (auto* rect = n.Get<RectTransform>()) {
            Rect r = rect->ScreenRect();
            all = any ? Rect::FromMinMax(glm::min(all.Min(), r.Min()), glm::max(all.Max(), r.Max())) : r;
            any = true;
        }
        for (auto& child : n.Children()) Add(*child, all, any);
    }
};

} // namespace gf::test

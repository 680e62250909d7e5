#pragma once
// What the driver sees on screen, the way a player would: visible texts and what can be tapped.

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace gf::drive {

struct SeenText {
    std::string text;
    std::string path;
    Vec2 center; // drawable pixels, y up
};

struct Tappable {
    std::string path;
    std::string label; // the text inside it, if any
    Vec2 center;
    Node* node = nullptr;
};

/// "Scene:Root/Child" path of a node, as the driver's scripts name it ("Root/Child").
std::string PathOf(const Node& node);
/// The node at a path in the active scene, then the persistent one; null when absent.
Node* NodeAt(const std::string& path);
/// Whether a node is shown: active, and (for interface nodes) drawn by a visible canvas.
bool IsShown(const Node& node);

std::vector<SeenText> VisibleTexts();
/// Controls that a tap would reach now, in drawing order.
std::vector<Tappable> Tappables();
/// The control a tap at this point would reach, or null.
Node* HitAt(Vec2 point);
/// The topmost interface node under this point that takes pointers (a drag starts there), or null.
Node* TouchedAt(Vec2 point);
/// Where a tap meant for a node lands: its middle on screen. False when it is not on screen.
bool ScreenCenter(Node& node, Vec2& center);

} // namespace gf::drive

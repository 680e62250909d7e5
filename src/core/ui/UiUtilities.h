#pragma once
// Small helpers the screens share for images, objects and scroll views.

#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace gf {

class ImageUtilities {
public:
    /// Keeps the colour, sets its alpha.
    static Image& ChangeAlpha(Image& image, float newAlpha) {
        image.color.a = newAlpha;
        return image;
    }
};

class GameObjectUtilities {
public:
    /// Both exist and are the same node.
    static bool IsEqual(const Node* firstObj, const Node* secondObj) {
        return firstObj && secondObj && firstObj == secondObj;
    }
};

class ScrollRectExtensions {
public:
    static void ScrollToLeft(ScrollView& scrollRect) { scrollRect.SetNormalizedPosition({0, 1}); }
    static void ScrollHorizontally(ScrollView& scrollRect, float value) {
        scrollRect.SetNormalizedPosition({value, 1});
    }
};

} // namespace gf

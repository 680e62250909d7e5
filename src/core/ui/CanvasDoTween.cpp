#include "core/ui/CanvasDoTween.h"

#include "engine/anim/Tween.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(CanvasDoTween);

void CanvasDoTween::Start() {
    // A hidden canvas neither draws nor takes input, yet its behaviours (this one included) keep running.
    canvas = node().Get<Canvas>();

    for (Tween* component : node().GetAll<Tween>()) {
        auto& tween = component->Instance();
        if (!tween) continue;
        tween->onPlay.Add(
            [this] {
                if (canvas) canvas->SetVisible(true);
            },
            this);
        tween->onRewind.Add(
            [this] {
                if (canvas) canvas->SetVisible(false);
            },
            this);
        break;
    }
    StartTask(HideAtEndOfFrame());
}

Task<> CanvasDoTween::HideAtEndOfFrame() {
    co_await EndOfFrame();
    if (canvas) canvas->SetVisible(false);
}

} // namespace gf

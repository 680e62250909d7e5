#pragma once
// The help pop-up: pictures and a description chosen by a type name, closed with the got-it button, which
// runs the opener's callback once.
//
//   TutorialGuide::Instance->ShowToClose("rotate", [this] { Resume(); });

#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace gf {

struct TutorialGuideType {
    std::string tag;
    /// Key of the description in the description label's table.
    std::string descriptionTag;
    std::vector<Sprite> images;
    FIELDS(tag, descriptionTag, images)
};

class TutorialGuide final : public Behaviour {
public:
    static inline Ref<TutorialGuide> Instance;
    static constexpr const char* TUTORIAL_GUIDE_TAG = "TutorialGuide";

    using TutorialGuideType = gf::TutorialGuideType;

    Ref<LocalizedLabel> descriptionLocalizeStringEvent;
    std::vector<Ref<Image>> images;
    std::vector<TutorialGuideType> types;
    Ref<Node> gotItObj;
    Ref<Node> waitCircleObj;
    Ref<Button> waitToCloseButton;
    FIELDS(descriptionLocalizeStringEvent, images, types, gotItObj, waitCircleObj, waitToCloseButton)

    std::function<void()> callback;

    /// Opens the pop-up for the type (the first type when none matches).
    void ShowToClose(const std::string& type, std::function<void()> callback);
    /// The got-it button: closes and runs the callback once.
    void CloseWaitToClose();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

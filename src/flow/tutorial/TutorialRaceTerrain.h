#pragma once
// The lesson points of the tutorial track's main chunk. Only their x counts: a car has passed a point once
// its x is strictly greater.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

struct WalkthroughPoints {
    Ref<Node> firstMessage, firstRotateMessage, firstRotateCompleteMessage, secondRotateMessage,
        secondRotateCompleteMessage, thirdRotateMessage, thirdRotateCompleteMessage;
    Ref<Node> firstRotate, secondRotate, weapon;
    FIELDS(firstMessage, firstRotateMessage, firstRotateCompleteMessage, secondRotateMessage,
           secondRotateCompleteMessage, thirdRotateMessage, thirdRotateCompleteMessage, firstRotate, secondRotate,
           weapon)
};

class TutorialRaceTerrain final : public Behaviour {
public:
    enum class DialoguePoints {
        FirstMessage = 0,
        FirstRotate = 1,
        FirstRotateComplete = 2,
        SecondRotate = 3,
        SecondRotateComplete = 4,
        ThirdRotate = 5,
        ThirdRotateComplete = 6
    };

    WalkthroughPoints walkthroughPoints;
    FIELDS(walkthroughPoints)

    bool HasPassthroughFirstRotatePoint(Vec3 position) const;
    bool HasPassthroughSecondRotatePoint(Vec3 position) const;
    bool HasPassthroughWeaponPoint(Vec3 position) const;
    bool HasPassthroughDialoguePoint(Vec3 position, DialoguePoints point) const;

    /// A point's x; 0 for one that is not there.
    static float PointX(const Ref<Node>& point);
};

} // namespace gf

GF_ENUM_NAMES(gf::TutorialRaceTerrain::DialoguePoints, FirstMessage, FirstRotate, FirstRotateComplete, SecondRotate,
              SecondRotateComplete, ThirdRotate, ThirdRotateComplete);

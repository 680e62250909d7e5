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
    /// Past a lesson's "again" point with its flip still to learn, its ramps are behind: the car goes back to
    /// its "retry" point, a respawn spot before them, for another try.
    Ref<Node> firstFlipsAgain, firstFlipsRetry, secondFlipsAgain, secondFlipsRetry;
    FIELDS(walkthroughPoints, firstFlipsAgain, firstFlipsRetry, secondFlipsAgain, secondFlipsRetry)

    bool HasPassthroughFirstRotatePoint(Vec3 position) const;
    bool HasPassthroughSecondRotatePoint(Vec3 position) const;
    bool HasPassthroughWeaponPoint(Vec3 position) const;
    /// Where a car past the ramps of flip lesson one (or two) goes back to for another try; none while it has
    /// not passed them, or without the points.
    Node* FlipsRetryPoint(Vec3 position, bool firstLesson) const;
    bool HasPassthroughDialoguePoint(Vec3 position, DialoguePoints point) const;

    /// A point's x; 0 for one that is not there.
    static float PointX(const Ref<Node>& point);
};

} // namespace gf

GF_ENUM_NAMES(gf::TutorialRaceTerrain::DialoguePoints, FirstMessage, FirstRotate, FirstRotateComplete, SecondRotate,
              SecondRotateComplete, ThirdRotate, ThirdRotateComplete);

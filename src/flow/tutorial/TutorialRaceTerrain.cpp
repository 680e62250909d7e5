/*
 * Compares a car's position with authored track nodes, reading the nodes afresh on each call and
 * keeping no progress of its own. The walkthrough asks about the rotate and retry points, the race
 * texts about the dialogue points. Both hold their own step, since an answer stays true for as
 * long as the car is beyond the point.
 */
#include "flow/tutorial/TutorialRaceTerrain.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(TutorialRaceTerrain);

float TutorialRaceTerrain::PointX(const Ref<Node>& point) {
    // With a missing point read as 0, a car at x 5 counts as past it.
    Node* n = point.Get();
    return n ? n->Position().x : 0;
}

bool TutorialRaceTerrain::HasPassthroughFirstRotatePoint(Vec3 position) const {
    return position.x > PointX(walkthroughPoints.firstRotate);
}

bool TutorialRaceTerrain::HasPassthroughSecondRotatePoint(Vec3 position) const {
    return position.x > PointX(walkthroughPoints.secondRotate);
}

bool TutorialRaceTerrain::HasPassthroughWeaponPoint(Vec3 position) const {
    return position.x > PointX(walkthroughPoints.weapon);
}

Node* TutorialRaceTerrain::FlipsRetryPoint(Vec3 position, bool firstLesson) const {
    const Ref<Node>& again = firstLesson ? firstFlipsAgain : secondFlipsAgain;
    const Ref<Node>& retry = firstLesson ? firstFlipsRetry : secondFlipsRetry;
    // The node is tested before its x, or a missing "again" point would send back a car at x 5. A
    // missing retry node gives null too, which the walkthrough takes as no send-back.
    return again && position.x > PointX(again) ? retry.Get() : nullptr;
}

bool TutorialRaceTerrain::HasPassthroughDialoguePoint(Vec3 position, DialoguePoints point) const {
    const WalkthroughPoints& p = walkthroughPoints;
    float x = 0;
    switch (point) {
    case DialoguePoints::FirstMessage:
        x = PointX(p.firstMessage);
        break;
    case DialoguePoints::FirstRotate:
        x = PointX(p.firstRotateMessage);
        break;
    case DialoguePoints::FirstRotateComplete:
        x = PointX(p.firstRotateCompleteMessage);
        break;
    case DialoguePoints::SecondRotate:
        x = PointX(p.secondRotateMessage);
        break;
    case DialoguePoints::SecondRotateComplete:
        x = PointX(p.secondRotateCompleteMessage);
        break;
    case DialoguePoints::ThirdRotate:
        x = PointX(p.thirdRotateMessage);
        break;
    case DialoguePoints::ThirdRotateComplete:
        x = PointX(p.thirdRotateCompleteMessage);
        break;
    }
    return position.x > x;
}

} // namespace gf

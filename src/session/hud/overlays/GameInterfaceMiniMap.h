#pragma once
// The race's line from start to finish with one marker per car. From the markers it reads the player's live
// place, which it shows on the player's marker, and how much of the track the player has done. The live
// place is the HUD's alone: the race's classification is decided at the line.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace gf {

/// One car's marker on the line.
class GameInterfaceMiniMapPosition final : public Behaviour {
public:
    /// The place label; only the player's marker has one.
    Ref<LocalizedLabel> positionLocalizeStringEvent;
    FIELDS(positionLocalizeStringEvent)

    Ref<Node> car;
    float start = 0, distance = 1, minPos = 0, distancePos = 0;
    /// The car's share of the way from start to finish: at most 1, below 0 before the start line.
    float percetage = 0;

    void SetInfo(Ref<Node> carBody, float startX, float length, float min, float max);
    void SetPosition(int position);
    float GetPercetage() const { return percetage; }
    Node* GetCar() const { return car.Get(); }

    /// The string key of a place's ordinal suffix in the General table: "position-1", "position-2",
    /// "position-3" or "position-others", with "-" and the option appended for option 2 and above.
    static std::string GetPositionAbbr(int pos, int option);
    /// The English suffix itself: "st", "nd", "rd" or "th".
    static std::string GetPositionAbbrEn(int pos);

protected:
    void Update() override;
};

class GameInterfaceMiniMap final : public Behaviour {
public:
    static inline Ref<GameInterfaceMiniMap> data;

    /// Margins of the line at its start and its end, in canvas units.
    float startSpace = 0, endSpace = 0;
    Ref<Label> percentageText;
    /// The line; the markers are its children.
    Ref<RectTransform> mapLine;
    std::string mainPositionPrefab, enemyPositionPrefab, bossPositionPrefab;
    FIELDS(startSpace, endSpace, percentageText, mapLine, mainPositionPrefab, enemyPositionPrefab, bossPositionPrefab)

    std::vector<Ref<GameInterfaceMiniMapPosition>> positions;
    Ref<GameInterfaceMiniMapPosition> mainPosition;
    bool finished = false;
    /// Cars that finished and left: they still count as ahead of the player.
    int startPos = 0;
    int lastPosition = 0;

    /// One marker per car of the grid, placed between the x of the start and of the finish.
    void AddCars(const std::vector<Ref<Node>>& raceCars, float startX, float endX);
    void RemoveCar(Node* car, bool isFinished);
    /// The player's live place; 0 before it is first worked out.
    int Position() const { return lastPosition; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace gf

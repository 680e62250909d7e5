#pragma once
// A row of the ranking, handed out by the list's pool. Its place writer is shared: any localised text showing a
// place with its ordinal suffix (the race's live place, the end screens) goes through UpdatePosition.

#include "core/data/records/UserDataCar.h"
#include "core/util/AbstractPoolObject.h"
#include "engine/content/Fields.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

namespace gf {

class LocalizedLabel;

/// How a ranking scores its rows.
enum class MenuRankingScoreType { Trophies = 0, Time = 1 };

class MenuRankingPlayerItem final : public AbstractPoolObject {
public:
    Ref<LocalizedLabel> positionLocalizeStringEvent;
    /// Drawn literally: names are the players' own text.
    Ref<Label> usernameText;
    Ref<Image> backgroundImage;
    Ref<Image> avatarImage;
    Ref<Node> trophiesObj;
    Ref<Label> trophiesText;
    Ref<Node> timeObj;
    Ref<Label> timeText;
    FIELDS(positionLocalizeStringEvent, usernameText, backgroundImage, avatarImage, trophiesObj, trophiesText, timeObj,
           timeText)

    bool isCurrentUser = false;
    int carId = 0;
    std::string userId;
    std::string username;
    int trophies = 0;
    int rankingPosition = 0;
    /// The row's car parts once fetched; null until then.
    std::shared_ptr<UserDataCarCurrentItems> carItems;

    /// Sets the text's "position" to the number and its "abbr" to the General table's ordinal suffix of
    /// that place (option 1 for the ranking, 2 for the race's capitals), then redraws it.
    static void UpdatePosition(LocalizedLabel& label, int position, int option);

    void Initialize(std::string userId, const std::string& username, MenuRankingScoreType type,
                    const std::string& score, int carId, int position, bool isCurrentUser, int trophies,
                    int rankingPosition);
    /// The row's own background: the player's colour on their own row.
    void Disable();
    /// The row's button: selects it and shows its car.
    void ShowRankingCar();
    void Active() { ShowRankingCar(); }
    void SetScore(MenuRankingScoreType type, const std::string& score);
    void SetItems(int id, const UserDataCarCurrentItems& items);

    int GetUserCarId() const { return carId; }
    const std::string& GetUserId() const { return userId; }
    int GetTrophies() const { return trophies; }
    int GetRankingPosition() const { return rankingPosition; }
    const UserDataCarCurrentItems* GetCarItems() const { return carItems.get(); }

    void Reset() override;
    void Deactivate() override;
    void Activate() override;
};

} // namespace gf

#pragma once
// The profile screen: a player's card, statistics and trophies per car. The player's own profile lets the name be
// edited, and a changed name is sent when the screen is left; another player's profile, fetched by the ranking,
// is read only and its Back returns to the ranking. Names are drawn literally.
//
//   <MenuProfile playerScript="Card" inputUsernameObj="Name/Input" foreignUsernameObj="Name/Foreign"
//                usernameInput="Name/Input/Field" usernameText="Name/Foreign/Text"/>

#include "core/data/records/UserData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"

#include <string>
#include <vector>

namespace gf {

class MenuPlayer;

class MenuProfile final : public Behaviour {
public:
    static constexpr const char* MENU_USERNAME_ERROR_TAG = "MenuProfileUsernameError";
    /// Shorter names are not sent.
    static constexpr int MIN_USERNAME_LENGTH = 3;
    static inline Ref<MenuProfile> data;

    Ref<MenuPlayer> playerScript;
    Ref<Node> inputUsernameObj;
    Ref<Node> foreignUsernameObj;
    Ref<TextInput> usernameInput;
    Ref<Label> usernameText;
    FIELDS(playerScript, inputUsernameObj, foreignUsernameObj, usernameInput, usernameText)

    bool usernameError = false;
    bool isForeign = false;

    /// The hub opened the player's own profile.
    void Click();
    /// The hub opened another player's profile, fetched by the ranking.
    void OpenForeign(const UserData& user);
    /// The hub's Back: the own profile sends a changed name of three characters or more.
    void ExitProfile();
    bool BackIsRanking() const { return isForeign; }
    Task<> UpdateUsername(std::string username);
    void UsernameErrorAnimation();
    /// Characters, not bytes: names are UTF-8.
    static int NameLength(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Setup(const UserData& user);
    /// The profile shown: the foreign player's, or none for the player's own.
    std::shared_ptr<UserData> foreign;
};

class MenuProfileStatistic final : public Behaviour {
public:
    static inline Ref<MenuProfileStatistic> data;

    Ref<Label> leagueScoreText, trophiesText, racesText, podiumsText, victoriesText, flipsText, killsText, damageText;
    FIELDS(leagueScoreText, trophiesText, racesText, podiumsText, victoriesText, flipsText, killsText, damageText)

    void Setup(const UserData& user);
    /// The trophy record when the trophy road keeps one, else the trophies now.
    static int Trophies(const UserData& user);
    /// 0 without a season or a league, and for a score below 1.
    static int LeagueScore(const UserData& user);
    /// Damage as a whole number of points.
    static std::string Damage(double damage);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MenuProfileCarsItem final : public Behaviour {
public:
    Ref<Node> trophyObj;
    Ref<Node> noTrophyObj;
    Ref<Label> trophyNumberText;
    FIELDS(trophyObj, noTrophyObj, trophyNumberText)

    void SetValues(bool active, int total);
};

struct MenuProfileCarsData {
    int id = 0;
    Ref<MenuProfileCarsItem> script;
    FIELDS(id, script)
};

class MenuProfileCars final : public Behaviour {
public:
    static inline Ref<MenuProfileCars> data;

    std::vector<MenuProfileCarsData> items;
    FIELDS(items)

    void Setup(const UserData& user);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The cards that show the signed-in player's name, redrawn at menu start and after a rename.
class MenuUsername final : public Behaviour {
public:
    static inline Ref<MenuUsername> data;

    std::vector<Ref<MenuPlayer>> scripts;
    FIELDS(scripts)

    void UpdateUsername();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

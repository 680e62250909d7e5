#pragma once
// The race feed's lines in a corner of the HUD: each event becomes a line made from the template of its kind,
// newest first, which removes itself once its animator has played its fade-out.

#include "session/hud/feed/RaceGameFeed.h"

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace gf {

/// The line template of one kind of event.
struct GameInterfaceFeedType {
    std::string prefab;
    RaceGameFeedType type = RaceGameFeedType::Kill;
    FIELDS(prefab, type)
};

/// What a line shows.
struct GameInterfaceFeedData {
    std::string activeName;
    Sprite activeAvatar;
    std::string passiveName;
    Sprite passiveAvatar;
};

class GameInterfaceFeed final : public Behaviour {
public:
    static inline Ref<GameInterfaceFeed> data;
    /// Names longer than this are cut and end in an ellipsis, so a line keeps its plate.
    static constexpr int NAME_MAX_CHARACTERS = 16;

    std::vector<GameInterfaceFeedType> types;
    /// Optional: the group over the lines that dims while a rival's plate lies under one, so the feed gives
    /// way to the plate (the plates draw above the feed) rather than hiding it.
    Ref<CanvasGroup> giveWay;
    FIELDS(types, giveWay)

    /// How far the lines dim under a plate, and how fast they dim and come back (alpha per second).
    static constexpr float GIVE_WAY_ALPHA = 0.3f, GIVE_WAY_RATE = 5;

    /// Shows one line for the event, first among the lines.
    void AddItem(const RaceGameFeedData& item);
    /// The template of the first entry of that kind; "" when there is none.
    std::string GetPrefab(RaceGameFeedType type) const;

    /// A player's name as a line shows it: cut to `maxCharacters` whole characters with an ellipsis.
    static std::string ShortName(const std::string& name, int maxCharacters = NAME_MAX_CHARACTERS);

    /// True while a shown plate overlaps one of the lines.
    bool UnderAPlate() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
};

/// The base of a line: it goes when its animator's "FadeOut" state has played once.
class GameInterfaceFeedItem : public Behaviour {
public:
    static constexpr const char* FADE_OUT_STATE = "FadeOut";

    Ref<Animator> animator;

    virtual void SetValues(const GameInterfaceFeedData& values) = 0;

protected:
    void Start() override;
    void Update() override;
    /// A name drawn as typed, never as markup.
    static void SetName(const Ref<Label>& label, const std::string& name);
    static void SetAvatar(const Ref<Image>& image, const Sprite& avatar);
};

class GameInterfaceFeedItemKill final : public GameInterfaceFeedItem {
public:
    Ref<Label> killerNameText, killedNameText;
    Ref<Image> killerAvatar, killedAvatar;
    FIELDS(killerNameText, killedNameText, killerAvatar, killedAvatar)

    void SetValues(const GameInterfaceFeedData& values) override;
};

/// The one-player lines (suicide, joined, left) differ only in their template.
class GameInterfaceFeedItemPlayer : public GameInterfaceFeedItem {
public:
    Ref<Label> playerNameText;
    Ref<Image> playerAvatar;
    FIELDS(playerNameText, playerAvatar)

    void SetValues(const GameInterfaceFeedData& values) override;
};

class GameInterfaceFeedItemSuicide final : public GameInterfaceFeedItemPlayer {};
class GameInterfaceFeedItemConnected final : public GameInterfaceFeedItemPlayer {};
class GameInterfaceFeedItemDisconnected final : public GameInterfaceFeedItemPlayer {};

} // namespace gf

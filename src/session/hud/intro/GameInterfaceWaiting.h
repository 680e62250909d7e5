#pragma once
// The waiting-for-players panel: one row per grid slot that fills as each car arrives. It stays until the
// director reports everyone ready, then goes (after a short hold and its hide tweens when it was shown).

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace gf {

/// One row of the waiting panel.
class GameInterfaceWaitingItem final : public Behaviour {
public:
    Ref<Label> nameText;
    Ref<Label> levelText;
    /// Shown while the slot's car has not arrived.
    Ref<Node> loadObj;
    /// Shown once it has.
    Ref<Node> powerObj;
    Ref<Image> avatarObj;
    FIELDS(nameText, levelText, loadObj, powerObj, avatarObj)

    bool loaded = false;

    void Setup(const std::string& name, int level, Sprite avatar);
    void LoadPlayer();
    bool IsLoaded() const { return loaded; }
};

class GameInterfaceWaiting final : public Behaviour {
public:
    /// Tween id of the panel.
    static constexpr const char* GAME_WAITING_FOR_PLAYERS_TAG = "WaitingForPlayers";
    static inline Ref<GameInterfaceWaiting> data;

    /// Its children are the rows, one per grid slot, in slot order.
    Ref<Node> playerContainer;
    /// Seconds the full list stays up once everyone is ready.
    float timeToClose = 1;
    FIELDS(playerContainer, timeToClose)

    /// Copied from the race data: only competitive races show the panel.
    bool showWaitingForPlayers = false;

    Task<> StartWaiting();
    /// Closes the panel; its object is destroyed at the end.
    Task<> AllPlayersReady();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdatePlayers();
};

} // namespace gf

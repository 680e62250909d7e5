#pragma once
// The realtime room of an online race. App-wide, like the matchmaking it sits beside: the pause menu offers
// a give-up whenever it exists. No room service is linked yet, so no room is ever in use.

#include "engine/scene/Behaviour.h"

namespace gf {

class PhotonMatchmakingRoom final : public Behaviour {
public:
    static inline Ref<PhotonMatchmakingRoom> Instance;

    bool IsMaster() const { return false; }
    /// Leaves the room and stops matchmaking when a room was in use.
    void GiveUpRoom();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool inRoom = false;
};

} // namespace gf

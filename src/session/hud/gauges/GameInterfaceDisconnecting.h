#pragma once
// The bad-connection warning over the race: up while the device has no network or, in an online race, the
// room connection is gone or slow. The race refreshes it every frame; only a change moves the tween.

#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceDisconnecting final : public Behaviour {
public:
    static inline Ref<GameInterfaceDisconnecting> data;
    static constexpr const char* RACE_DISCONNECTING_TAG = "RaceDisconnecting";
    /// Milliseconds of round trip above which an online race counts as badly connected.
    static constexpr int MAX_PING = 150;

    void Verify(bool isOnline);
    bool IsActive() const { return active; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool VerifyConnection(bool isOnline);
    void Show(bool shown);

    bool active = false;
};

} // namespace gf

#pragma once
// The network subsystem: polls web requests and the realtime room client at the start of every frame, before
// input and physics.

#include "engine/net/HttpClient.h"
#include "engine/net/RoomClient.h"
#include "engine/scene/World.h"

namespace gf {

class NetSystem final : public Subsystem {
public:
    NetSystem();
    ~NetSystem() override;

    /// The one that runs, or null when the application made none.
    static NetSystem* Current();

    HttpClient& Http() { return http; }
    RoomClient& Rooms() { return rooms; }

    void BeginFrame() override;

private:
    HttpClient http;
    RoomClient rooms;
};

} // namespace gf

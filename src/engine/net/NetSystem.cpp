/*
 * Publishes the newest NetSystem as the current one and, each frame, polls web requests before
 * updating the rooms.
 */
#include "engine/net/NetSystem.h"

namespace gf {
namespace {
NetSystem* current = nullptr;
}

NetSystem::NetSystem() {
    current = this;
}

NetSystem::~NetSystem() {
    // An older instance must not unset a newer one.
    if (current == this) current = nullptr;
}

NetSystem* NetSystem::Current() {
    return current;
}

void NetSystem::BeginFrame() {
    http.Poll();
    rooms.Update();
}

} // namespace gf

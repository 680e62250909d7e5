#pragma once
// The game's local save and server client, signed in and pointed at a test listener: what every test of
// server requests starts from.

#include "core/net/WebRequests.h"
#include "core/storage/Storage.h"
#include "support/HttpListener.h"

namespace gf::test {

struct GameClient {
    Storage* storage = nullptr;
    WebRequests* web = nullptr;
};

/// Adds a loaded save holding access "token-1" and refresh "refresh-1", and a client talking to `server`.
inline GameClient AddGameClient(Scene& scene, HttpListener& server) {
    GameClient c;
    c.storage = &scene.CreateRoot("Storage").Add<Storage>();
    c.storage->LoadGameData();
    auto auth = std::make_shared<StorageAuthData>();
    auth->accessToken = "token-1";
    auth->refreshToken = "refresh-1";
    c.storage->Data->auth = auth;
    c.web = &scene.CreateRoot("WebRequests").Add<WebRequests>();
    c.web->baseUrl = server.Url("/");
    return c;
}

} // namespace gf::test

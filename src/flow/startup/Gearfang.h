#pragma once
// The start-up chain: splash, local save, privacy terms, analytics identity, the settings document, the
// version gate, ads and reminders, then the player's road into the game: the stored token, a new
// account, or the tutorial. The same chain runs again whenever the game must start over (ReloadGame).
//
//   <Gearfang/>   (once, in the first scene; it stays across scene loads)
//
// Every step runs on this object, so the chain outlives the scenes it loads; a caller inside a scene may
// await ReloadGame or StartUserRegistrate and the work still goes on here.

#include "core/net/WebRequests.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class Gearfang final : public Behaviour {
public:
    static inline Ref<Gearfang> Instance;

    /// The publisher's game services of the Development and Production builds; a Local build asks its own
    /// game server.
    std::string publisherDevelopmentUrl;
    std::string publisherProductionUrl;
    /// The app's package identifier, as the publisher knows it.
    std::string bundleId = "app.gearfang.game";
    FIELDS(publisherDevelopmentUrl, publisherProductionUrl, bundleId)

    /// `skipTutorial`: a player without credentials registers at once instead of opening the tutorial.
    /// Ends once the loading bar is up and the rest of the chain has been started.
    Task<> StartGame(bool skipTutorial);
    Task<> ReloadGame(bool skipTutorial);
    Task<> StartApiSettings(bool skipTutorial);
    /// A returning player: the stored token, then the temporary account or the provider when it is refused.
    Task<> StartUserAuthenticate();
    /// A new account, then scene "Menu" with `sceneTag` as its message.
    Task<> StartUserRegistrate(std::string sceneTag);
    void StartTutorial();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> Game(bool skipTutorial);
    Task<> ApiSettings(bool skipTutorial);
    Task<> UserAuthenticate();
    Task<> UserRegistrate(std::string sceneTag);
    /// The profile fetch that ends a road: the menu on success, else the connection-lost screen.
    Task<> EnterMenu(std::string message);
    void ConnectionError();
    void ConnectIdentity();
};

/// Game-server codes whose own screen the server client has already raised.
bool HasOwnScreen(const ServerStatus& error);

} // namespace gf

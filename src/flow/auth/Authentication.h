#pragma once
// Picks the platform's sign-in provider when the game starts and keeps it for the start-up's roads. Kept
// across scene loads; a second one removes itself.
//
//   <Node name="Authentication">
//     <Authentication/>
//     <AuthenticationProviderEditor id="" username=""/>   (a desktop build started with --dev)
//   </Node>

#include "flow/auth/AuthenticationProvider.h"

namespace gf {

class Authentication final : public Behaviour {
public:
    static inline Ref<Authentication> Instance;

    FIELDS()

    /// The platform's provider; null where there is none (the desktop without --dev).
    Ref<AuthenticationProvider> Provider;

    /// Runs the provider's set-up and waits until it has finished; ends at once without a provider.
    Task<> StartAuthenticateProvider();
    bool IsProviderActived() const;
    /// After a sign-in with the stored token: links the provider's current account when the save names
    /// another.
    Task<> SyncUserAndProvider();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChooseProvider();
};

} // namespace gf

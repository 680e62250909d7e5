#pragma once
// The privacy terms of a first start: the start-up waits here until the player agrees, and the agreement
// is kept in the local save so later starts never wait.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <string>

namespace gf {

class PrivacyTerms final : public Behaviour {
public:
    static constexpr const char* TERMS_TAG = "Terms";
    /// Seconds the splash stands alone before the terms come up.
    static constexpr float TERMS_DELAY = 0.7f;

    static inline Ref<PrivacyTerms> Instance;

    /// True while the start-up waits for the agreement.
    bool active = false;

    /// Ends at once when the save holds the agreement; else shows the terms and waits for the agreement.
    Task<> StartTerms();
    void ShowTerms();
    /// The agree button: stores the agreement, writes the save and puts the terms away.
    void ClickAgree();
    /// Opens an http or https address in the system's browser, for a link of the terms.
    void ClickUrlExternal(std::string url);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

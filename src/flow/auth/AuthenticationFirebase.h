#pragma once
// The analytics service's anonymous account and its remote configuration, as the start-up's analytics
// identity needs them. Nothing here stops the start-up: every failure answers with empty values and a line
// in the log.

#include "engine/tasks/Task.h"

#include <string>
#include <utility>
#include <vector>

namespace gf {

class AuthenticationFirebase {
public:
    /// The remote-configuration keys of the audience experiments, "experiment_slot_1" to "_5".
    static constexpr int kExperimentSlots = 5;

    /// (ID token, analytics user id); both empty on any failure.
    static Task<std::pair<std::string, std::string>> SignInAnonymously();
    /// The experiment slots that have a value, in slot order.
    static Task<std::vector<std::string>> StartRemoteConfig();
};

} // namespace gf

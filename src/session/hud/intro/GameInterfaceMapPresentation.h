#pragma once
// The track's title card: the track's name (or a boss's challenge) slides in with the roll-call, speaks the
// track's presentation line, and leaves when the roll-call is over.

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"

#include <optional>
#include <string>

namespace gf {

class GameInterfaceMapPresentation final : public Behaviour {
public:
    static constexpr const char* ACTIVE = "On";
    static constexpr const char* ANIMATION_IN = "WelcomeIn";
    static constexpr const char* ANIMATION_OUT = "WelcomeOut";
    static inline Ref<GameInterfaceMapPresentation> data;

    Ref<Animator> animator;
    /// The headline.
    Ref<LocalizedLabel> welcomeLocalizeStringEvent;
    /// The main text.
    Ref<LocalizedLabel> messageLocalizeStringEvent;
    /// The boss decoration.
    Ref<Node> flare;
    FIELDS(animator, welcomeLocalizeStringEvent, messageLocalizeStringEvent, flare)

    /// Shows the card with a key of its text's table; none: the race's own track key.
    void StartMapPresentation(std::optional<std::string> key);
    /// After a second, the track's presentation line plays on the card's own audio source.
    Task<> PlayPresetationClip();
    /// Plays the card out and destroys it.
    Task<> RemoveMapPresentation();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

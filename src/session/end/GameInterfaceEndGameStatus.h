#pragma once
// What every end-of-race panel shares: a step its screen polls. A panel plays once its opening tween has
// ended and completes when its own work is over; the screens never reach inside it.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceEndGameStatus : public Behaviour {
public:
    enum class Steps { None = 0, Playing = 1, Completed = 2 };

    Steps step = Steps::None;

    void Play() { step = Steps::Playing; }
    void Complete() { step = Steps::Completed; }
    bool IsPlaying() const { return step == Steps::Playing; }
    bool IsCompleted() const { return step == Steps::Completed; }

protected:
    GameInterfaceEndGameStatus() = default;
};

} // namespace gf

GF_ENUM_NAMES(gf::GameInterfaceEndGameStatus::Steps, None, Playing, Completed);

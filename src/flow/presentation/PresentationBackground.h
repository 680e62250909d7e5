#pragma once
// The splash backdrop: one of its child pictures at a time, a new one picked at random each time the
// splash comes up again.

#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class PresentationBackground final : public Behaviour {
public:
    /// The children of this node, in order, collected at creation.
    std::vector<Ref<Node>> backgrounds;
    /// The index picked last.
    int random = 0;
    Ref<Node> current;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace gf

#pragma once
// A fixed number of copies of one template, made once when the pool wakes and recycled from then on.
// The pool never grows: callers test IsAvailable() and skip their effect when it is empty.

#include "core/util/AbstractPoolObject.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <stack>
#include <string>
#include <vector>

namespace gf {

class ItemsPool final : public Behaviour {
public:
    int poolSize = 100;
    /// The template copied; each copy carries an AbstractPoolObject at its root.
    std::string prefab;
    FIELDS(poolSize, prefab)

    /// Takes the top copy, activated and reset. The pool must be available.
    AbstractPoolObject* getObject();
    /// Hands a copy back, deactivated. Each copy taken comes back exactly once.
    void RemoveObject(AbstractPoolObject* obj);
    bool IsAvailable() const { return readyToUse && !readyToUse->empty(); }
    /// Copies waiting to be handed out.
    int Available() const { return readyToUse ? int(readyToUse->size()) : 0; }

protected:
    void Awake() override;

private:
    // Both hold every copy's room from the start, so handing out and taking back never allocates.
    std::optional<std::stack<AbstractPoolObject*, std::vector<AbstractPoolObject*>>> readyToUse;
    std::optional<std::vector<AbstractPoolObject*>> inUse;
};

} // namespace gf

#include "core/util/ItemsPool.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(ItemsPool);

void ItemsPool::Awake() {
    if (prefab.empty()) return;
    readyToUse.emplace();
    inUse.emplace();
    for (int i = 0; i < poolSize; ++i) {
        Node& copy = Content::Get().Instantiate(prefab, node());
        copy.SetPosition(Vec3(0, 0, 0));
        copy.SetRotation(0);
        auto* item = copy.Get<AbstractPoolObject>();
        if (!item) {
            Log::Error("pool template '{}' has no pooled object at its root", prefab);
            Destroy(copy);
            continue;
        }
        item->Deactivate();
        readyToUse->push(item);
    }
}

AbstractPoolObject* ItemsPool::getObject() {
    if (!IsAvailable()) throw std::logic_error("the pool '" + node().name + "' is empty");
    AbstractPoolObject* item = readyToUse->top();
    readyToUse->pop();
    inUse->insert(item);
    item->Activate();
    item->Reset();
    return item;
}

void ItemsPool::RemoveObject(AbstractPoolObject* obj) {
    obj->Deactivate();
    inUse->erase(obj);
    readyToUse->push(obj);
}

} // namespace gf

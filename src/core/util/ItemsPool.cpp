/*
 * Awake fills a stack with deactivated copies; getObject moves the top one to the in-use list and
 * RemoveObject moves it back, so the copy returned last is handed out first.
 */
#include "core/util/ItemsPool.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(ItemsPool);

void ItemsPool::Awake() {
    // Without a template the two containers stay unset and IsAvailable() answers false.
    if (prefab.empty()) return;
    std::vector<AbstractPoolObject*> room;
    room.reserve(std::size_t(std::max(poolSize, 0)));
    readyToUse.emplace(std::move(room));
    inUse.emplace();
    inUse->reserve(std::size_t(std::max(poolSize, 0)));
    for (int i = 0; i < poolSize; ++i) {
        Node& copy = Content::Get().Instantiate(prefab, node());
        copy.SetPosition(Vec3(0, 0, 0));
        copy.SetRotation(0);
        auto* item = copy.Get<AbstractPoolObject>();
        if (!item) {
            Log::Error("pool template '{}' has no pooled object at its root", prefab);
            Destroy(copy);
            // A bad copy is dropped, leaving the pool smaller than poolSize.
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
    inUse->push_back(item);
    item->Activate();
    item->Reset();
    return item;
}

void ItemsPool::RemoveObject(AbstractPoolObject* obj) {
    obj->Deactivate();
    // Order in this list has no meaning, so the last entry fills the gap: removing A from A, B, C
    // leaves C, B.
    if (auto it = std::find(inUse->begin(), inUse->end(), obj); it != inUse->end()) {
        *it = inUse->back();
        inUse->pop_back();
    }
    readyToUse->push(obj);
}

} // namespace gf

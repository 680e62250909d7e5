/*
 * Copies the realtime connection's region to the server and, once the server accepts it, to the
 * local profile.
 */
#include "flow/online/PhotonRequests.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "flow/online/PhotonController.h"

namespace gf {

Task<> PhotonRequests::UpdateRegion() {
    auto* controller = PhotonController::Instance.Get();
    std::string region = controller ? controller->Region() : "";
    if (region.empty()) co_return;
    auto* data = DataController::data.Get();
    if (!data || !data->user || data->user->region == region) co_return;
    auto* web = WebRequests::service.Get();
    if (!web) co_return;
    auto reply = co_await web->UpdateUserRegion(region);
    // The store is looked up again because it or its user may have gone during the wait.
    if (!reply.error)
        if (auto* store = DataController::data.Get(); store && store->user) store->UpdateRegion(region);
}

} // namespace gf

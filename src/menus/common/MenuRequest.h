#pragma once
// How the menus ask the server for a purchase or an upgrade: the loading veil and its Back lock come up, the
// request runs, the veil goes once it answers and its tweens are waited out, so that what follows (the alert,
// the reveal, the wallet's count) shows on a clear screen.
//
//   auto reply = co_await MenuRequest::Send([carId](WebRequests& web) { return web.BuyCar(carId); });
//   if (MenuRequest::AlertOnError(reply.error)) co_return;

#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/tasks/Task.h"
#include "menus/hub/MenuMenus.h"

#include <optional>
#include <string>
#include <utility>

namespace gf::MenuRequest {

/// The garage waits for the veil once it is told to go; the store and the bundles also let it come fully up
/// first, so a quick answer never cuts its fade short.
enum class VeilWait { AfterHide, BeforeAndAfterHide };

namespace detail {
template <class T>
struct Result;
template <class T>
struct Result<Task<T>> {
    using type = T;
};

template <class T>
void Fail(ServerReply<T>& reply) {
    reply.error = ServerError{};
}
inline void Fail(ServerStatus& status) {
    status = ServerError{};
}
} // namespace detail

/// Runs `send(server)` under the veil and hands back its outcome. Without a server client nothing is sent and
/// it fails as an unreachable server does.
template <class Request>
auto Send(Request send, VeilWait wait = VeilWait::AfterHide)
    -> Task<typename detail::Result<decltype(send(std::declval<WebRequests&>()))>::type> {
    using Reply = typename detail::Result<decltype(send(std::declval<WebRequests&>()))>::type;
    MenuLoading::Active();
    Reply reply{};
    if (auto* web = WebRequests::service.Get())
        reply = co_await send(*web);
    else
        detail::Fail(reply);
    if (wait == VeilWait::BeforeAndAfterHide)
        co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    MenuLoading::Disable();
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MenuLoading::LOAD_TAG));
    co_return reply;
}

/// The generic alert ("alert-default") when the request failed; whether it did.
inline bool AlertOnError(const std::optional<ServerError>& error) {
    if (!error) return false;
    if (auto* alert = MenuAlert::data.Get()) alert->Active("");
    return true;
}

} // namespace gf::MenuRequest

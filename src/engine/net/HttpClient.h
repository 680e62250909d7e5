#pragma once
// Web requests that never block a frame: transfers run inside libcurl's multi interface, which the
// network subsystem polls once a frame, and each reply resolves a Pending that a task awaits:
//
//   auto reply = co_await http.Send(HttpRequest::Get(url));
//   if (!reply.Ok()) ...
//
// While a request is in flight it counts in TaskScheduler::requestsInFlight, so a test driver holds its
// virtual clock still. A task that awaited a request and was destroyed meanwhile is not resumed.

#include "engine/net/HttpRequest.h"
#include "engine/tasks/Task.h"

#include <memory>

namespace gf {

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request. A request that cannot be sent (bad header, unsupported address) resolves at once
    /// with its error set.
    Pending<HttpResponse> Send(HttpRequest request);

    /// Moves the transfers on and resolves the finished ones, in the order they were sent; returns at once.
    void Poll();

    /// Moves the transfers on for up to `wallSeconds` of the wall clock, or until none is still under way,
    /// and resolves none: the next Poll does. A driver that holds its clock still calls it between frames, so
    /// that a reply lands on the same frame however long the machine took. True once all have finished.
    bool Settle(double wallSeconds);

    /// Drops every transfer; their waiters get a reply with an error.
    void CancelAll();

    /// Certificate authority bundle to use instead of the system's (tests with their own certificates).
    std::string caFile;

private:
    struct Transfer;
    void Finish(Transfer& transfer, std::string error);

    void* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

} // namespace gf

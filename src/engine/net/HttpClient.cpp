/*
 * Runs web requests on libcurl's multi interface without blocking the caller. Send checks the
 * headers, sets up a Transfer and hands back a Pending; Poll drives the transfers and passes the
 * completed ones to Finish, which resolves that Pending. Settle only drives them, leaving
 * completions queued inside curl for the next Poll. The transfers list owns what is in flight, and
 * requestsInFlight rises and falls with it.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <mutex>

namespace gf {
namespace {

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        if (!(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS))
            Log::Warning("this libcurl resolves names synchronously: a slow lookup will stall frames");
    });
}

bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    // Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 'a' (0x61). Neighbours such
    // as '[' (0x5B) become 0x7B, past 'z', and are not mistaken for letters.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

/// Why a header cannot be sent, or empty. A value holding CR or LF is refused, not stripped: it is either a
/// bug or an attempt to inject headers, and sending a silently altered value would hide both.
std::string CheckHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return "a header has no name";
    for (unsigned char c : name)
        if (!IsTokenChar(c)) return "header name \"" + name + "\" holds a character headers cannot carry";
    // NUL is refused as well, since the line reaches curl as a C string and would be cut there.
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return "header \"" + name + "\" holds a line break";
    return {};
}

size_t ReceiveBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Any count other than the one received makes curl abort the transfer, so the callbacks report
    // the full size even for lines they ignore.
    return size * count;
}

size_t ReceiveHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = *static_cast<HttpHeaders*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Each status line starts a new header block (an interim 100 reply precedes the real one).
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return size * count;
    }
    // The blank line that ends a block has no colon and is skipped. "Content-Type: text/html \r\n"
    // is stored as "Content-Type" and "text/html".
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return size * count;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return size * count;
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    // A throwaway response borrows HeaderValue's comparison without case, so "content-type" counts
    // as Content-Type.
    HttpResponse probe;
    probe.headers = headers;
    return probe.HeaderValue(name).has_value();
}

} // namespace

// Everything one request needs until it ends. curl keeps raw pointers to the error buffer, the
// response and the POST body in here, so a Transfer must stay at one address; the list therefore
// holds it by unique_ptr. The handle must leave the multi handle before the destructor cleans it
// up.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpResponse response;
    Pending<HttpResponse> reply;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

HttpClient::HttpClient() {
    InitialiseCurl();
    multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The transfers must be detached before the multi handle they are attached to is cleaned up.
    CancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

Pending<HttpResponse> HttpClient::Send(HttpRequest request) {
    Pending<HttpResponse> reply;
    auto fail = [&](std::string error) {
        Log::Warning("web request to {} not sent: {}", request.url, error);
        HttpResponse r;
        r.error = std::move(error);
        reply.Resolve(std::move(r));
        return reply;
    };
    // All headers are checked before any curl handle exists, so a refusal leaves nothing to undo
    // and returns an already resolved reply.
    for (auto& [name, value] : request.headers)
        if (auto problem = CheckHeader(name, value); !problem.empty()) return fail(problem);
    if (auto problem = CheckHeader("Content-Type", request.contentType); !problem.empty()) return fail(problem);

    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return fail("the transfer could not be created");
    t->request = std::move(request);
    t->reply = reply;
    CURL* e = t->easy;
    const HttpRequest& r = t->request;

    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would disturb other threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Read for each request, so a change to caFile affects only requests sent afterwards.
    if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    // To curl a timeout of 0 means no limit, so the value is held to at least 1 ms: 30 seconds
    // gives 30000, while 0 or a negative number gives 1.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(std::max(0.001f, r.timeoutSeconds) * 1000));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, ReceiveBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->response.body);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, ReceiveHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->response.headers);
    // Lets Poll get from a finished curl handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    switch (r.method) {
    case HttpMethod::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Post:
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // With an explicit size the body may contain NUL bytes; curl would otherwise measure it as
        // a C string. POSTFIELDS is not copied, so the body must outlive the transfer.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        break;
    case HttpMethod::Delete:
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }

    auto add = [&](const std::string& line) { t->headerList = curl_slist_append(t->headerList, line.c_str()); };
    // curl drops "Name:" as a request to remove its own header; "Name;" is its form for an empty value.
    for (auto& [name, value] : r.headers) add(value.empty() ? name + ";" : name + ": " + value);
    // A Content-Type or Expect given by the caller wins over the one added here.
    if (r.method == HttpMethod::Post) {
        if (!r.contentType.empty() && !HasHeader(r.headers, "Content-Type")) add("Content-Type: " + r.contentType);
        // No "100 continue" round trip before a large body: it costs a round trip and some servers never answer.
        if (!HasHeader(r.headers, "Expect")) add("Expect:");
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi), e) != CURLM_OK) return fail("the transfer could not start");
    // Counted only once curl has accepted the transfer. Finish is the matching decrement, so a
    // transfer must not leave the list by another way.
    ++TaskScheduler::Current().requestsInFlight;
    transfers.push_back(std::move(t));
    return reply;
}

void HttpClient::Poll() {
    if (transfers.empty()) return;
    auto* m = static_cast<CURLM*>(multi);
    int running = 0;
    curl_multi_perform(m, &running);
    // Completions are gathered before any is finished: Finish removes handles from the multi
    // handle, and a message from curl does not survive that.
    std::vector<std::pair<Transfer*, std::string>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        std::string error;
        // curl's detailed text is preferred; the generic one for the code stands in when the
        // buffer was left empty.
        if (msg->data.result != CURLE_OK) error = t->errorText[0] ? t->errorText : curl_easy_strerror(msg->data.result);
        done.emplace_back(t, std::move(error));
    }
    // In the order sent, not the order the replies came in: which of two requests the server answered first
    // is the machine's timing, and the game's state must not hang on it.
    std::vector<Transfer*> order;
    // Finish erases from transfers, so the loop walks a copy of the pointers. If A was sent before
    // B and both are done in this poll, A resolves first even if B's reply came earlier. A is not
    // waited for if only B is done.
    for (auto& t : transfers) order.push_back(t.get());
    for (Transfer* t : order)
        for (auto& [finished, error] : done)
            if (finished == t) Finish(*t, std::move(error));
}

bool HttpClient::Settle(double wallSeconds) {
    if (transfers.empty()) return true;
    auto* m = static_cast<CURLM*>(multi);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    for (;;) {
        int running = 0;
        curl_multi_perform(m, &running);
        // Nothing is running, but the finished transfers stay in the list until Poll reads their
        // results.
        if (running == 0) return true;
        auto now = std::chrono::steady_clock::now();
        if (now >= end) return false;
        int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count());
        // Waits for socket activity in short slices: with 250 ms left it waits at most 10, and
        // with under 1 ms left it waits 1 rather than spinning.
        curl_multi_poll(m, nullptr, 0, std::clamp(ms, 1, 10), nullptr);
    }
}

// The single way out for a transfer, used for success, failure and cancellation alike. An empty
// error means that a reply arrived, whatever its HTTP status; otherwise the status stays 0.
void HttpClient::Finish(Transfer& transfer, std::string error) {
    long status = 0;
    if (error.empty()) curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer.easy);
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& p) { return p.get() == &transfer; });
    // Ownership moves out before the erase, which would otherwise destroy the Transfer still being
    // used. The list and the counter are already up to date when Resolve is called.
    std::unique_ptr<Transfer> owned = std::move(*it);
    transfers.erase(it);
    --TaskScheduler::Current().requestsInFlight;

    HttpResponse response = std::move(owned->response);
    response.status = int(status);
    response.error = std::move(error);
    if (!response.error.empty()) {
        // A transfer can fail halfway, so the partial headers and body are dropped and a failed
        // reply carries only its error.
        response.headers.clear();
        response.body.clear();
    }
    owned->reply.Resolve(std::move(response));
}

void HttpClient::CancelAll() {
    while (!transfers.empty()) Finish(*transfers.back(), "the request was cancelled");
}

} // namespace gf

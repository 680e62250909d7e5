/*
 * Carries requests to the game server and brings back a text to decode, with an outcome that
 * explains a text that does not. Exchange starts Deliver as a task of its own; Request adds the
 * common headers and sends; a status other than 200 goes on to RequestError, which may refresh the
 * tokens and call Request again. Decode then turns the text into data or an error. The steps share
 * baseUrl, which SetEnv has to fill before Make reads it, and the token pair in Storage.
 */
#include "core/net/WebRequests.h"

#include "core/services/CommandLine.h"
#include "core/storage/Storage.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Singleton.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace gf {

GF_BEHAVIOUR(WebRequests);

namespace {

// The reply text of a request whose reply body is not read.
constexpr const char* kSuccessEnvelope = R"({"success":true})";

// An empty address stays empty instead of becoming "/", because SetEnv and SetEnvProductionError
// test for empty to tell that none is configured.
std::string WithSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

// Writes a failure found on this side in the envelope form the server uses, so it passes through
// the same decoding as a real reply.
std::string ErrorEnvelopeText(int code, const std::string& message) {
    JsonText json;
    json.StartObject();
    json.Key("success");
    json.Bool(false);
    json.Key("error");
    json.StartObject();
    json.Key("code");
    json.Int64(code);
    json.Key("message");
    json.String(message);
    json.EndObject();
    json.EndObject();
    return json.Text();
}

// Code 1 marks a server that was not reached; RequestError looks for it after a refresh.
std::string ConnectionErrorText(const std::string& why) {
    return ErrorEnvelopeText(1, "ConnectionError: " + why);
}

// Null for a status not listed; the error text then ends after the number, as in "HTTP/1.1 418".
const char* ReasonPhrase(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return nullptr;
    }
}

// The sign-in reply as the server writes it; the save keeps its own date form, which nothing reads.
struct AuthReply {
    std::optional<std::string> accessToken;
    std::optional<std::string> refreshToken;
    std::string expiresAt;
    FIELDS(accessToken, refreshToken, expiresAt)
};

// The expiry as the save stores dates. A text that is no ISO 8601 date
// leaves it unset; nothing reads it.
BinaryDate ExpiryDate(std::string_view text) {
    int y, mo, d, h = 0, mi = 0, sec = 0, used = 0;
    std::string copy(text);
    // The %n count is not part of sscanf's result, so 6 means that the date and time were read in
    // full and `used` holds where the fraction or zone begins.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used) < 6) return {};
    std::string_view rest = text.substr(size_t(used));
    long long ticks = 0; // below the second
    if (!rest.empty() && rest[0] == '.') {
        // A tick is 100 ns, so the first decimal is worth 1000000 ticks: ".25" gives 2000000 +
        // 500000. After seven digits the scale reaches 0 and further digits add nothing.
        long long scale = 1000000;
        size_t i = 1;
        for (; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i, scale /= 10)
            ticks += scale * (rest[i] - '0');
        rest = rest.substr(i);
    }
    auto day = std::chrono::year_month_day{std::chrono::year(y), std::chrono::month(unsigned(mo)),
                                           std::chrono::day(unsigned(d))};
    // Turns down days the calendar lacks, such as 30 February.
    if (!day.ok()) return {};
    long long seconds = std::chrono::sys_days(day).time_since_epoch().count() * 86400LL + h * 3600 + mi * 60 + sec;
    long long kind = 0; // no zone: unspecified
    if (rest == "Z") {
        kind = 1;
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        int oh = (rest[1] - '0') * 10 + (rest[2] - '0'), om = (rest[4] - '0') * 10 + (rest[5] - '0');
        // An offset ahead of UTC is subtracted: 14:00+02:00 becomes 12:00 UTC.
        seconds -= (rest[0] == '+' ? 1 : -1) * (oh * 3600 + om * 60);
        kind = 1;
    } else if (!rest.empty()) {
        return {};
    }
    constexpr long long kEpochSeconds = 62135596800LL; // 0001-01-01 to 1970-01-01
    long long all = (seconds + kEpochSeconds) * 10000000LL + ticks;
    // An offset can push the first hours of year 1 below zero, as 0001-01-01T00:00:00+01:00 does;
    // the sign bit would then spill into the kind bits.
    if (all < 0) return {};
    // The top two bits hold the kind and the lower 62 the ticks; four-digit years stay below 2^62,
    // so the two never overlap.
    return BinaryDate{all | (kind << 62)};
}

std::shared_ptr<StorageAuthData> ToAuthData(const AuthReply& reply) {
    auto auth = std::make_shared<StorageAuthData>();
    auth->accessToken = reply.accessToken;
    auth->refreshToken = reply.refreshToken;
    auth->expiresAt = ExpiryDate(reply.expiresAt);
    return auth;
}

} // namespace

std::string QueryValue(std::string_view value) {
    return PercentEncode(value);
}

std::string HeaderSafe(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

// Case and separator are evened out first, so "zh_TW" and "zh-tw" both give "ChineseTraditional".
// Other languages go by the part before the first "-": "pt-BR" is looked up as "pt".
std::string LanguageName(std::string_view code) {
    std::string lower;
    for (char c : code) lower += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    std::string_view tag = lower;
    std::string_view base = tag.substr(0, tag.find('-'));
    if (base == "zh") {
        bool traditional = tag.find("hant") != std::string_view::npos || tag.ends_with("-tw") || tag.ends_with("-hk") ||
                           tag.ends_with("-mo");
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},     {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},  {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},    {"el", "Greek"},
        {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"}, {"id", "Indonesian"},
        {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},    {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"no", "Norwegian"}, {"nn", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},
        {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
        {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    for (auto& [c, name] : names)
        if (base == c) return std::string(name);
    return "Unknown";
}

void WebRequests::Awake() {
    // An instance that fails to register leaves here with baseUrl unset.
    if (!RegisterSingleton(service, *this)) return;
    SetEnv();
}

void WebRequests::Start() {
    if (service.Get() == this) KeepAcrossSceneLoads(*this);
}

void WebRequests::SetEnv() {
    switch (env) {
    case WebRequestsEnvironment::Local: {
        const std::string& server = GameOptions::Current().server;
        baseUrl = server.empty() ? std::string(kLocalUrl) : WithSlash(server);
        break;
    }
    case WebRequestsEnvironment::Development:
        baseUrl = WithSlash(developmentUrl);
        break;
    case WebRequestsEnvironment::Production:
        baseUrl = WithSlash(productionUrl);
        break;
    }
    if (baseUrl.empty()) Log::Warning("the game server of this environment has no address; every request will fail");
}

// True tells the caller that the address has just changed; a second call returns false, so a retry
// driven by this result cannot loop. The fallback stays in use until SetEnv runs again.
bool WebRequests::SetEnvProductionError() {
    std::string fallback = WithSlash(productionFallbackUrl);
    if (env != WebRequestsEnvironment::Production || fallback.empty() || baseUrl == fallback) return false;
    baseUrl = fallback;
    return true;
}

void WebRequests::SetSegments(const std::vector<std::string>& names) {
    segments.clear();
    for (size_t i = 0; i < names.size(); ++i) segments += (i ? "," : "") + names[i];
}

std::string WebRequests::AccessToken() {
    if (!Storage::db || !Storage::db->Data || !Storage::db->Data->auth) return {};
    return Storage::db->Data->auth->accessToken.value_or("");
}

std::optional<ServerError> WebRequests::GetError(bool isSuccess, const std::optional<ServerError>& error) {
    if (isSuccess) return std::nullopt;
    return error ? *error : ServerError{};
}

WebRequestsResponse<ServerError> WebRequests::GetErrorResponse(const Reply& reply) {
    WebRequestsResponse<ServerError> envelope;
    std::string why;
    if (reply.text.empty() || !ReadJson(reply.text, envelope, why)) {
        // Starts again from a blank envelope, so that nothing a failed read may have filled in
        // stays beside the fallback error.
        envelope = {};
        envelope.error = ServerError{reply.outcome, reply.transportError};
    }
    return envelope;
}

// The path is appended as it stands, so query values in it must already be escaped. `form` counts
// only for the two form kinds and `json` only for PostAuthJson. The access token is the one stored
// at the time of this call.
HttpRequest WebRequests::Make(Kind kind, const std::string& path, const QueryFields& form, std::string json) {
    std::string url = baseUrl + path;
    HttpRequest request;
    switch (kind) {
    case Kind::Get:
    case Kind::GetAuth:
        request = HttpRequest::Get(std::move(url));
        break;
    case Kind::Post:
    case Kind::PostAuth:
        request = HttpRequest::Form(std::move(url), form);
        break;
    case Kind::PostAuthJson:
        request = HttpRequest::Json(std::move(url), std::move(json));
        break;
    case Kind::DeleteAuth:
        request = HttpRequest::Delete(std::move(url));
        break;
    }
    if (kind == Kind::GetAuth || kind == Kind::PostAuth || kind == Kind::PostAuthJson || kind == Kind::DeleteAuth)
        request.Header("Authorization", HeaderSafe(AccessToken()));
    return request;
}

void WebRequests::AddCommonHeaders(HttpRequest& request) const {
    // Without a platform the headers are still sent, with "Unknown" as the language and the device
    // fields empty.
    std::string language = "Unknown", system, deviceId, version;
    if (auto* platform = Platform::Current()) {
        Device& device = platform->device();
        language = LanguageName(device.Language());
        system = device.OperatingSystem();
        deviceId = device.DeviceId();
        version = platform->AppVersion();
    }
    request.Header("qx-language", HeaderSafe(language));
    request.Header("qx-operating-system", HeaderSafe(system));
    request.Header("qx-device-id", HeaderSafe(deviceId));
    request.Header("qx-app-version", HeaderSafe(version));
    request.Header("qx-starfolk-segments", HeaderSafe(segments));
    request.Header("qx-starfolk-external-id", HeaderSafe(externalId));
}

Task<WebRequests::Reply> WebRequests::Exchange(HttpRequest request, bool readsBody) {
    // The exchange belongs to the client, which outlives scene loads: a refresh that has started still
    // stores its tokens when the caller's scene goes away.
    Pending<Reply> done;
    StartTask(Deliver(std::move(request), readsBody, done));
    co_return co_await done;
}

Task<> WebRequests::Deliver(HttpRequest request, bool readsBody, Pending<Reply> done) {
    Reply reply = co_await Request(std::move(request), readsBody, 0);
    done.Resolve(std::move(reply));
}

Task<WebRequests::Reply> WebRequests::Request(HttpRequest request, bool readsBody, int refreshes) {
    // The common headers go on a copy. `request` stays without them, so a resend passes through
    // here and gets them once, with current values.
    HttpRequest sent = request;
    AddCommonHeaders(sent);
    // The limit holds for one send; an operation that refreshes and resends can take several times
    // as long.
    sent.timeoutSeconds = float(timeoutSeconds);
    HttpResponse response;
    if (auto* net = NetSystem::Current())
        response = co_await net->Http().Send(std::move(sent));
    else
        response.error = "no network";
    // With no HTTP status there is no code to act on, so the error step, with its refresh and
    // screens, is skipped.
    if (!response.error.empty() || response.status == 0) co_return Reply{ConnectionErrorText(response.error), 1, {}};

    Reply reply;
    reply.text = readsBody ? response.body : kSuccessEnvelope;
    // Outside 2xx the real body replaces the success text, since RequestError needs the code in
    // it. A 204 keeps the success text.
    if (!readsBody && (response.status < 200 || response.status >= 300)) reply.text = response.body;
    if (response.status >= 400) {
        // Outcome and status line count only when the body does not decode, for example an HTML
        // page sent with a 502.
        reply.outcome = 3;
        const char* phrase = ReasonPhrase(response.status);
        reply.transportError =
            "HTTP/1.1 " + std::to_string(response.status) + (phrase ? std::string(" ") + phrase : "");
    }
    // A reply whose body is not read succeeds only on 2xx; a failing status never reads as success,
    // whatever its body says.
    if (!readsBody && (response.status < 200 || response.status >= 300) && !GetErrorResponse(reply).error)
        reply.text.clear();
    // Other 2xx replies also pass through the error step and come back unchanged unless their body
    // carries one of its codes.
    if (response.status == 200) co_return reply;
    co_return co_await RequestError(std::move(request), readsBody, std::move(reply), refreshes);
}

Task<WebRequests::Reply> WebRequests::RequestError(HttpRequest request, bool readsBody, Reply reply, int refreshes) {
    auto envelope = GetErrorResponse(reply);
    // 0 stands for a reply without an error and matches none of the codes below.
    int code = envelope.error ? envelope.error->code : 0;
    if (code == 106) {
        // The count travels with each resend. If the refreshes succeed but the server keeps
        // answering 106, the order is send, refresh, resend, refresh, resend, and then the last
        // 106 goes to the caller.
        if (refreshes >= kMaxRefreshes) co_return reply;
        auto [error, auth] = co_await Refresh(refreshes + 1);
        // A refresh that never reached the server, or met maintenance or the tamper check, says nothing of
        // the credentials: the caller hears why, so that only a refusal reads as 106.
        if (error && error->code == 1) co_return Reply{ErrorEnvelopeText(1, error->message), 1, {}};
        if (error && (error->code == 108 || error->code == 523)) {
            reply.text = ErrorEnvelopeText(error->code, error->message);
            co_return reply;
        }
        if (error || !auth) co_return reply;
        // Stored before the resend, so that requests built meanwhile already carry the new token.
        // The resend takes its token from `auth` and works without a save too.
        if (Storage::db) Storage::db->SaveAuthData(auth);
        // Built anew because `request` may hold the old Authorization header. Only these four
        // fields are carried over; any other header that Make might add has to be repeated here.
        HttpRequest again;
        again.method = request.method;
        again.url = request.url;
        again.body = request.body;
        again.contentType = request.contentType;
        again.Header("Authorization", HeaderSafe(auth->accessToken.value_or("")));
        co_return co_await Request(std::move(again), readsBody, refreshes + 1);
    }
    // The hooks are tested first because calling an empty std::function throws.
    if (code == 523 && hackAlertScreen) hackAlertScreen();
    if (code == 108 && maintenanceScreen) maintenanceScreen();
    co_return reply;
}

// Goes straight to Request, not through Exchange, as it already runs inside a client-owned task.
// Passing the count on makes a 106 to the refresh itself use up the same limit. The new pair is
// returned, not stored; RequestError saves it.
Task<ServerReply<StorageAuthData>> WebRequests::Refresh(int refreshes) {
    std::string refreshToken;
    if (Storage::db && Storage::db->Data && Storage::db->Data->auth)
        refreshToken = Storage::db->Data->auth->refreshToken.value_or("");
    HttpRequest request = Make(Kind::Post, "users/authenticate/refresh", {{"refreshToken", refreshToken}});
    Reply reply = co_await Request(std::move(request), true, refreshes);
    auto decoded = Decode<AuthReply>(reply);
    co_return ServerReply<StorageAuthData>{decoded.error, decoded.data ? ToAuthData(*decoded.data) : nullptr};
}

Task<ServerReply<StorageAuthData>> WebRequests::RefreshToken() {
    // Run as a request of its own, owned by the client like every other.
    Pending<ServerReply<StorageAuthData>> done;
    // The lambda captures nothing and takes what it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with the lambda object at the end of this
    // statement.
    StartTask([](WebRequests* self, Pending<ServerReply<StorageAuthData>> result) -> Task<> {
        result.Resolve(co_await self->Refresh(0));
    }(this, done));
    co_return co_await done;
}

// Decodes into AuthReply first because the expiry arrives as text, while StorageAuthData holds it
// in binary form. A reply without data gives a null pointer. The tokens are not saved here.
Task<ServerReply<StorageAuthData>> WebRequests::CallAuth(HttpRequest request) {
    Reply reply = co_await Exchange(std::move(request));
    auto decoded = Decode<AuthReply>(reply);
    co_return ServerReply<StorageAuthData>{decoded.error, decoded.data ? ToAuthData(*decoded.data) : nullptr};
}

Task<ServerStatus> WebRequests::CallStatus(HttpRequest request, bool readsBody) {
    Reply reply = co_await Exchange(std::move(request), readsBody);
    co_return Decode<ServerSuccess>(reply).error;
}

// Asks the base address itself. Only the error counts, not the success flag; a body that does not
// decode is a failure as well, since its outcome number is not 0.
Task<ServerStatus> WebRequests::GetStatus() {
    Reply reply = co_await Exchange(Make(Kind::Get, ""));
    auto envelope = GetErrorResponse(reply);
    if (!envelope.error || envelope.error->code == 0) co_return std::nullopt;
    co_return envelope.error;
}

// Sends directly instead of through Request, so the outside host gets neither the device headers
// nor a token. An answer with any HTTP status, even 500, proves the connection and gives false; a
// missing network system counts as offline.
Task<bool> WebRequests::TestOtherServer() {
    auto* net = NetSystem::Current();
    if (!net) co_return true;
    HttpRequest request = HttpRequest::Get(probeUrl);
    request.timeoutSeconds = float(timeoutSeconds);
    HttpResponse response = co_await net->Http().Send(std::move(request));
    co_return !response.error.empty() || response.status == 0;
}

} // namespace gf

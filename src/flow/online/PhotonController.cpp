/*
 * Ties the room client to the game. Each frame Update drains the client's events into matchmaking,
 * the network views and the race, sends the poses of the cars simulated here, then checks the
 * local address and does the upkeep of the menu or race scene. The connection's state lives in the
 * RoomClient, which the methods fetch through Client(). Cars are made in two steps: Instantiate
 * files a callback under a view id, and OnInstantiated runs it when the event arrives. A level
 * load holds the events back from OnLoadLevel until the scene handler set in Start releases them.
 */
#include "flow/online/PhotonController.h"

#include "core/net/WebRequests.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingFindingRoom.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "flow/online/PhotonRemoteProcedureCalls.h"
#include "flow/online/PhotonRequests.h"
#include "flow/presentation/PresentationUtilities.h"
#include "flow/scenes/SceneLoader.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/net/NetSystem.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <arpa/inet.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>

namespace gf {

GF_BEHAVIOUR(PhotonController);

void PhotonController::Awake() {
    // An instance that fails to register adds nothing here, and the same test against Instance in
    // Start, Update and OnDestroy keeps it idle for its whole life.
    if (!RegisterSingleton(Instance, *this)) return;
    // Reports that this controller exists, not that it is connected. OnDestroy takes the function
    // away again.
    RaceGameLocal::realtimeConnectionPresent = [] { return bool(Instance); };
    // The companions are added only where the node lacks them, so a node that already carries them
    // does not get a second one.
    if (!node().Get<PhotonRemoteProcedureCalls>()) node().Add<PhotonRemoteProcedureCalls>();
    if (!node().Get<PhotonMatchmaking>()) node().Add<PhotonMatchmaking>();
}

void PhotonController::Start() {
    if (Instance.Get() != this) return;
    // The connection and the callbacks waiting in pendingCreations have to outlive the move from
    // the menu to the race scene.
    KeepAcrossSceneLoads(*this);
    // After the room's own listener, which builds the grid: only then may the held messages flow.
    World::Current().OnSceneLoaded(*this, [this](Scene&) {
        // The LoadingLevel test matters because this handler also runs for scenes that the room
        // did not ask for, such as an offline race.
        if (auto* client = Client(); client && client->LoadingLevel()) client->FinishLevelLoad();
        levelLoad = nullptr;
    });
}

void PhotonController::OnDestroy() {
    if (Instance.Get() != this) return;
    // Comes before Instance is cleared, while the controller is still the registered one.
    DisconnectFromPhoton();
    // Withdraws the default only if it is still this client, so one set by other code is left
    // alone.
    if (NetworkView::defaultClient == Client()) NetworkView::defaultClient = nullptr;
    Instance = nullptr;
    RaceGameLocal::realtimeConnectionPresent = nullptr;
}

// --- The connection ---

namespace {

/// The host and port of the game server's address ("http://host:port/..."); port 80 or 443 by scheme
/// when none is written.
bool ServerAddress(const std::string& url, std::string& host, uint16_t& port) {
    // Takes the part between the scheme and the next slash and splits it at its last colon:
    // "host:8443" gives host and 8443, while a bare "host" gets 443 under https and 80 otherwise.
    // Text without a scheme is refused.
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::size_t begin = scheme + 3;
    std::size_t end = url.find('/', begin);
    std::string authority = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    auto colon = authority.rfind(':');
    port = url.compare(0, scheme, "https") == 0 ? 443 : 80;
    if (colon != std::string::npos && authority.find(']') == std::string::npos) {
        int value = 0;
        auto text = authority.substr(colon + 1);
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text and fit a port, so an empty port, "80x", "0" and
        // "65536" are all refused.
        if (ec != std::errc() || ptr != text.data() + text.size() || value <= 0 || value > 65535) return false;
        port = uint16_t(value);
        authority.resize(colon);
    }
    host = authority;
    return !host.empty();
}

} // namespace

void PhotonController::ConnectToPhoton() {
    Log::Info("Connecting");
    auto* web = WebRequests::service.Get();
    std::string host;
    uint16_t port = 0;
    auto* client = Client();
    // Gives up quietly when something is missing. UpdateMenu calls again on later frames for as
    // long as a search or room still needs the connection.
    if (!client || !web || !ServerAddress(web->baseUrl, host, port)) return;
    NetworkView::defaultClient = client;
    // The field and the client are set together, because SetRate skips a value equal to the field
    // and would otherwise leave the client on another rate.
    sendRate = PHOTON_RATE_LOW;
    client->SetSendRate(sendRate);
    // Follows the result of Connect, not the later Connected event.
    if (client->Connect(host, port, WebRequests::AccessToken())) everConnected = true;
}

// The client belongs to NetSystem, so it is looked up at each use instead of being kept. The
// result is null when no net system is running.
RoomClient* PhotonController::Client() const {
    auto* net = NetSystem::Current();
    return net ? &net->Rooms() : nullptr;
}

void PhotonController::DisconnectFromPhoton() {
    auto* client = Client();
    if (client && client->IsConnected()) client->Disconnect();
    // Dropped even when there was no connection to close, so LevelLoadingProgress goes back to 0.
    levelLoad = nullptr;
}

bool PhotonController::IsConnected() const {
    auto* client = Client();
    return client && client->IsConnected();
}

bool PhotonController::IsConnectedAndReady() const {
    auto* client = Client();
    // A ready client whose user is still empty does not count as ready here.
    return client && client->IsReady() && !client->User().empty();
}

PhotonController::ClientState PhotonController::GetClientStatus() const {
    auto* client = Client();
    if (!client) return ClientState::PeerCreated;
    // Several client states share one answer. Joining and Leaving both read as ConnectedToMaster,
    // so Joined is reported only while really in the room.
    switch (client->State()) {
    case RoomClientState::Never:
        return ClientState::PeerCreated;
    case RoomClientState::Connecting:
    case RoomClientState::SigningIn:
        return ClientState::Connecting;
    case RoomClientState::Ready:
    case RoomClientState::Joining:
    case RoomClientState::Leaving:
        return ClientState::ConnectedToMaster;
    case RoomClientState::InRoom:
        return ClientState::Joined;
    case RoomClientState::Disconnected:
        break;
    }
    return ClientState::Disconnected;
}

int PhotonController::Ping() const {
    auto* client = Client();
    return client ? client->PingMs() : 0;
}

std::string PhotonController::Region() const {
    // The room service runs beside the game server and has no regions: there is no code to report, and the
    // profile's region stays the one the server keeps.
    return "";
}

void PhotonController::JoinRandomRoom(const std::string& filter, int expectedMaxPlayers) {
    auto* client = Client();
    if (client) client->JoinRandomRoom(expectedMaxPlayers, filter);
}

// The game mode travels under C0 and the elo, as a 32-bit integer, under C1; both keys are also
// named as lobby properties. A request the client refuses at once is reported to the matchmaking
// room here, whereas a later refusal arrives as a JoinFailed event and reaches the same handler
// through Dispatch.
void PhotonController::CreateRoom(const PhotonRoomOptions& options) {
    auto* client = Client();
    RoomOptions room;
    room.maxPlayers = options.maxPlayers;
    room.visible = options.isVisible;
    room.open = options.isOpen;
    room.properties["C0"] = options.gameMode;
    room.properties["C1"] = int32_t(options.elo);
    room.lobbyProperties = {"C0", "C1"};
    if (!client || !client->CreateRoom(room))
        if (auto* rooms = PhotonMatchmakingRoom::Instance.Get()) rooms->OnCreateRoomFailed(0, "not ready");
}

void PhotonController::LeaveRoom() {
    auto* client = Client();
    if (client && client->InRoom()) client->LeaveRoom();
}

bool PhotonController::InRoom() const {
    auto* client = Client();
    return client && client->InRoom();
}

bool PhotonController::IsMasterClient() const {
    auto* client = Client();
    return client && client->IsMaster();
}

std::vector<int> PhotonController::PlayerList() const {
    auto* client = Client();
    std::vector<int> list;
    if (!client || !client->InRoom()) return list;
    // These are the room's actor numbers, not grid slots.
    for (const auto& actor : client->Actors()) list.push_back(actor.number);
    return list;
}

int PhotonController::LocalActor() const {
    auto* client = Client();
    return client ? client->LocalActor() : 0;
}

bool PhotonController::RoomIsOpen() const {
    auto* client = Client();
    return client && client->InRoom() && client->Room().open;
}

void PhotonController::SetRoomOpen(bool open) {
    auto* client = Client();
    // On a machine that is not the master the call does nothing.
    if (client && client->IsMaster()) client->SetRoomOpen(open);
}

// Turns the index into a scene name, because the room's event identifies the level by name.
// Nothing is loaded here: the scene changes in OnLoadLevel, when that event is dispatched.
void PhotonController::LoadLevel(int buildIndex) {
    auto* client = Client();
    if (!client || !client->IsMaster()) return;
    const auto& names = Content::Get().SceneNames();
    if (buildIndex < 0 || buildIndex >= int(names.size())) return;
    client->LoadLevel(names[std::size_t(buildIndex)]);
}

float PhotonController::LevelLoadingProgress() const {
    // Reads 0 before a load and again once the new scene is in, since the handle is cleared then.
    // A caller cannot wait for it to stay at 1.
    return levelLoad ? levelLoad->progress : 0.f;
}

// Asks the room for a copy and files the callback under the new view id. Outside a room, or when
// the client refuses, the callback is dropped and never runs. Filing it after the request is soon
// enough, because events reach OnInstantiated only through PollClient.
void PhotonController::Instantiate(const std::string& path, std::function<void(Node&)> onCreated) {
    auto* client = Client();
    if (!client || !client->InRoom()) return;
    uint32_t view = client->AllocateView();
    if (!client->Instantiate(view, path)) return;
    pendingCreations[view] = std::move(onCreated);
}

// --- The room's word ---

void PhotonController::PollClient() {
    auto* client = Client();
    if (!client) return;
    // A level load holds what follows until the scene is in: NextEvent answers none meanwhile.
    while (auto event = client->NextEvent()) Dispatch(*event);
    // Poses go out after the events, so a car closed by an event of this frame is already left
    // out.
    SendPoses();
}

void PhotonController::Dispatch(const RoomEvent& event) {
    // Either singleton may be missing, which is why the cases test them before use.
    auto* search = PhotonMatchmakingFindingRoom::Instance.Get();
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    using Kind = RoomEvent::Kind;
    switch (event.kind) {
    case Kind::Connected:
        OnConnectedToMaster();
        break;
    case Kind::Disconnected:
        OnDisconnected(std::to_string(event.code));
        // The creations still awaited belonged to the lost connection, so their callbacks are
        // discarded.
        pendingCreations.clear();
        // No answer to a join can come over the lost connection, so the search must not go on
        // waiting for one.
        if (search) search->joining = false;
        break;
    case Kind::JoinFailed:
        // The same event answers both creating and joining a room; the matchmaking room's Creating
        // status tells which of the two failed.
        if (room && room->Status == PhotonMatchmakingRoom::RoomStatus::Creating)
            room->OnCreateRoomFailed(event.code, event.name);
        else if (search)
            search->OnJoinRandomFailed(event.code, event.name);
        break;
    case Kind::JoinedRoom:
        // The created flag separates a room this machine opened from one it found through the
        // search.
        if (event.created && room)
            room->OnCreatedRoom();
        else if (search)
            search->OnJoinedRoom();
        break;
    case Kind::LeftRoom:
        break;
    case Kind::PlayerEntered:
        if (room) room->OnPlayerEnteredRoom(event.actor);
        break;
    case Kind::PlayerLeft:
        if (room) room->OnPlayerLeftRoom(event.actor);
        break;
    case Kind::MasterChanged:
        if (room) room->OnMasterClientSwitched(event.actor);
        break;
    case Kind::RoomPropertiesChanged:
    case Kind::PlayerPropertiesChanged:
        break;
    case Kind::Call:
        // A call for a view that is not here is dropped, not kept for later.
        if (auto* view = NetworkView::Find(int(event.view))) view->Receive(event.name, event.actor, event.args);
        break;
    case Kind::Instantiated:
        OnInstantiated(event);
        break;
    case Kind::Destroyed:
        OnDestroyed(event);
        break;
    case Kind::LoadLevel:
        OnLoadLevel(event);
        break;
    case Kind::Pose:
        // Needs six values in the order SendPoses writes them: position x and y, rotation,
        // velocity x and y, angular velocity. A change to one side has to be made on the other
        // too.
        if (auto* view = NetworkView::Find(int(event.view)); view && view->onDeserialize && event.values.size() >= 6) {
            NetPose pose{{event.values[0], event.values[1]},
                         event.values[2],
                         {event.values[3], event.values[4]},
                         event.values[5]};
            // Milliseconds become seconds: 1500 is passed on as 1.5.
            view->onDeserialize(pose, double(event.timeMs) / 1000.0);
        }
        break;
    }
}

void PhotonController::OnInstantiated(const RoomEvent& event) {
    // Taken out of the map before any test, so a creation refused below does not leave its
    // callback behind.
    auto created = pendingCreations.extract(event.view);
    // Only car templates are made through the room, and only inside a race.
    auto* race = RaceGame::race.Get();
    // An empty tag gives the bare folder "GameObjects/Cars/", 17 characters long. What follows it
    // in the event's name must parse as a known car tag, and this is settled before anything is
    // instantiated.
    const std::string prefix = PhotonGameModeUtilities::GetPrefabgCarPath("");
    if (!race || event.name.compare(0, prefix.size(), prefix) != 0 || !ParseTag<Car>(event.name.substr(prefix.size())))
        return;
    // A repeated event for a view that already exists leaves the first car as it is.
    if (NetworkView::Find(int(event.view))) return;
    auto node = Content::Get().Instantiate(event.name);
    node->localPosition = Vec3(0, 0, 0);
    node->localRotation = 0;
    // The view's id, owner and template and the sync component are all in place before the node
    // joins the scene.
    auto& view = node->Add<NetworkView>();
    view.SetViewId(int(event.view));
    view.ownerActor = event.actor;
    view.prefab = event.name;
    node->Add<RaceCarSync>();
    Node& car = race->node().GetScene()->AddRoot(std::move(node));
    // Until its owner's settings set it up, the car is only a body waiting for its participant.
    car.SetActive(false);
    // Only the machine that asked for the car holds a callback for this view; on the others the
    // copy stays inactive. The test of mapped() allows for a request made with an empty function.
    if (!created.empty() && created.mapped() && event.actor == LocalActor()) created.mapped()(car);
}

void PhotonController::OnDestroyed(const RoomEvent& event) {
    auto* view = NetworkView::Find(int(event.view));
    if (!view) return;
    // A race car stays in its slot, closed as disconnected: the results still name it.
    if (view->node().Get<RaceCar>()) {
        // Inactive cars are also skipped by SendPoses.
        view->node().SetActive(false);
        return;
    }
    Behaviour::Destroy(view->node());
}

void PhotonController::OnLoadLevel(const RoomEvent& event) {
    auto* client = Client();
    // Only a scene of the game's list; anything else is ignored, and the held messages flow again.
    if (SceneLoader::RaceMapIndex(event.name) == -1) {
        client->FinishLevelLoad();
        return;
    }
    RaceGame::CleanInstance();
    // Time scale and fixed step are global, so values changed in the scene being left would
    // otherwise carry over into the next one.
    Time::SetTimeScale(SceneLoader::DEFAULT_TIME_SCALE);
    Time::SetFixedDeltaTime(SceneLoader::DEFAULT_FIXED_DELTA_TIME);
    // The handle is kept for LevelLoadingProgress, until the scene handler or a disconnect clears
    // it.
    levelLoad = World::Current().LoadScene(event.name);
}

void PhotonController::SendPoses() {
    auto* client = Client();
    // The test of sendRate also protects the division below from zero.
    if (!client || !client->InRoom() || sendRate <= 0) return;
    // Unscaled time keeps the poses flowing at the same rate whatever the time scale is.
    poseClock += Time::UnscaledDeltaTime();
    float period = 1.f / float(sendRate);
    if (poseClock < period) return;
    // Keeps the remainder so the rate does not drift, but drops whole missed periods. At rate 10
    // the period is 0.1 s, so a clock of 0.25 sends once and keeps 0.05.
    poseClock = std::fmod(poseClock, period);
    auto* race = RaceGame::race.Get();
    if (!race) return;
    for (auto& slot : race->raceCars) {
        Node* car = slot.Get();
        auto* view = car ? car->Get<NetworkView>() : nullptr;
        // Only active cars owned by this machine are sent; copies of other machines' cars get
        // their poses through Dispatch.
        if (!view || !view->onSerialize || view->IsSceneView() || !view->IsMine() || !car->ActiveInHierarchy())
            continue;
        NetPose pose = view->onSerialize();
        client->SendPose(uint32_t(view->viewID), {pose.position.x, pose.position.y, pose.rotation, pose.velocity.x,
                                                  pose.velocity.y, pose.angularVelocity});
    }
}

// --- The local address ---

namespace {

/// Wired and wireless interfaces both report the Ethernet hardware type; loopback, tunnels and the
/// like report others.
bool IsLanInterface(const char* name) {
    // Linux lists an interface's hardware type in this file. If it cannot be read, the extraction
    // fails and the interface is passed over.
    std::ifstream type(std::string("/sys/class/net/") + name + "/type");
    int value = 0;
    return type >> value && value == ARPHRD_ETHER;
}

} // namespace

// Returns the first IPv4 address found on an Ethernet-type interface, in the order the system
// lists them, or "" when there is none or the list cannot be had.
std::string PhotonUtilities::GetLocalIPAddress() {
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return "";
    std::string found;
    for (ifaddrs* it = all; it && found.empty(); it = it->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before its family is
        // read.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        if ((it->ifa_flags & IFF_LOOPBACK) || !IsLanInterface(it->ifa_name)) continue;
        char text[INET_ADDRSTRLEN] = {};
        auto* address = reinterpret_cast<sockaddr_in*>(it->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found = text;
    }
    // The list belongs to the caller and must be released. The loop has no return of its own, so
    // it always ends up here, with the address already copied into found.
    freeifaddrs(all);
    return found;
}

// Adds up the longest course of matchmaking: a fixed extra, every search attempt in full, and the
// longest wait in an incomplete room. Attempts of 3 tries at 2 s and 2 tries at 5 s contribute 6 +
// 10 = 16 seconds. Without a controller only the extra remains.
float PhotonUtilities::CalculateMaxActiveSeconds() {
    float seconds = timeAdditional;
    if (!PhotonController::Instance) return seconds;
    for (const auto& attempt : PhotonMatchmakingFindingRoom::Settings().attempts)
        seconds += float(attempt.tries * attempt.interval);
    return seconds + PhotonMatchmakingRoom::Settings().incomplete.maxTime.max;
}

// Estimates a player count from the matchmaking phase and its elapsed share; it does not count the
// actors in the room.
int PhotonUtilities::CalculateCurrentPlayers() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    if (!matchmaking) return 1;
    int total = matchmaking->CurrentGameMode ? matchmaking->CurrentGameMode->TotalPlayers : 0;
    switch (matchmaking->Status) {
    case PhotonMatchmaking::MatchmakingStatus::FindingRoom: {
        auto* search = PhotonMatchmakingFindingRoom::Instance.Get();
        float p = search ? search->TimePercentage() : 0.f;
        int half = total / 2;
        // Covers the first half of the grid: with 6 players half is 3, so the figure climbs from 1
        // at the start to 3 at the full share.
        return RoundToInt(float(half - 1) * p) + 1;
    }
    case PhotonMatchmaking::MatchmakingStatus::Room: {
        // Carries on where the search stopped: with 6 players a is CeilToInt(2.5) + 1 = 4, and the
        // figure climbs from 4 to 6. With 5 players the search ends at 2 and this starts at 3.
        int a = CeilToInt(float(total - 1) * 0.5f) + 1;
        auto* room = PhotonMatchmakingRoom::Instance.Get();
        float p = room ? room->TimePercentage() : 0.f;
        return RoundToInt(float(total - a) * p) + a;
    }
    case PhotonMatchmaking::MatchmakingStatus::Starting:
        return total;
    case PhotonMatchmaking::MatchmakingStatus::Disable:
        break;
    }
    return 1;
}

// --- Every frame ---

void PhotonController::Update() {
    if (Instance.Get() != this) return;
    // Polled before the scene is looked at, so events are handled in scenes that are neither menu
    // nor race as well.
    PollClient();
    bool skip = false;
    ValidIp(skip);
    if (skip) return;
    if (SceneLoader::IsMenuScene())
        UpdateMenu();
    else if (SceneLoader::IsRaceScene())
        UpdateRace();
}

void PhotonController::ValidIp(bool& skip) {
    if (ipUpdTime >= ipUpdSeconds) {
        // Reset before the comparison, so even a check that drops the connection is followed by a
        // full interval before the next.
        ipUpdTime = 0;
        // When localAddress is set, it takes the place of the interface search.
        std::string address = localAddress ? localAddress() : PhotonUtilities::GetLocalIPAddress();
        // A new address in a race means another network: this connection is gone in all but name. The
        // address is kept as it was, so the next check drops the connection again.
        if (address != Ip && SceneLoader::IsRaceScene()) {
            DisconnectFromPhoton();
            // Ends this frame's Update, so the race upkeep does not run right after the
            // disconnect.
            skip = true;
            return;
        }
        // Outside a race a new address is simply taken over as the one to compare with.
        Ip = address;
    }
    ipUpdTime += Time::DeltaTime();
}

void PhotonController::UpdateMenu() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    if (!matchmaking) return;
    using Status = PhotonMatchmaking::MatchmakingStatus;
    // Without a networkReachable function the network counts as reachable.
    bool reachable = networkReachable ? networkReachable() : true;
    if (!reachable) {
        auto* room = PhotonMatchmakingRoom::Instance.Get();
        bool roomInUse = room && room->Status != PhotonMatchmakingRoom::RoomStatus::Disable;
        // Only an online search or start is dropped: an offline or story race that is starting keeps its
        // mode, which its race scene is about to read.
        if (matchmaking->Status == Status::Disable || (matchmaking->Status == Status::Starting && !roomInUse)) return;
        // The room's status is read before matchmaking is disabled below. In any other status the
        // search is dropped without a message.
        if (room && room->Status == PhotonMatchmakingRoom::RoomStatus::Closed)
            PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
        matchmaking->DisableMatchmaking();
        return;
    }
    auto state = GetClientStatus();
    // PeerCreated is included so that the first connection is opened here as well as later
    // reconnections. While an attempt is under way the state is Connecting, which keeps this from
    // starting another each frame.
    if ((state == ClientState::Disconnected || state == ClientState::PeerCreated) &&
        (matchmaking->Status == Status::FindingRoom || matchmaking->Status == Status::Room))
        ConnectToPhoton();
}

void PhotonController::UpdateRace() {
    // The send rate follows the nearest copy of another machine's car to any car simulated here.
    if (auto* race = RaceGame::race.Get(); race && race->IsMultiplayer()) {
        // Stays 0 when no car here is both local and synced, and then the current rate is kept.
        int rate = 0;
        for (auto& slot : race->raceCars) {
            auto* car = slot ? slot->Get<RaceCar>() : nullptr;
            if (!car || !car->IsLocal() || !car->Sync()) continue;
            rate =
                std::max(rate, RaceCarSyncPerformance::GetRateValue(car->EnemiesData(), car->StatisticsIsFinished()));
        }
        // The client has one rate for all cars, so the highest demand wins: cars asking for 5 and
        // 15 give 15.
        if (rate > 0) SetRate(rate);
    }
    bool reachable = networkReachable ? networkReachable() : true;
    if (reachable) {
        // One reachable frame restarts the count, so only an unbroken loss leads to a disconnect.
        noInternetDate = 0;
        return;
    }
    // Counted in unscaled time, so a changed time scale does not stretch or shorten the limit.
    noInternetDate += Time::UnscaledDeltaTime();
    if (noInternetDate >= noInternetSeconds) {
        DisconnectFromPhoton();
        // Restarts the count, so while the loss lasts the disconnect is repeated only after
        // another full span.
        noInternetDate = 0;
    }
}

void PhotonController::SetRate(int value) {
    auto* client = Client();
    // UpdateRace asks every frame; the client hears of it only when the value changes.
    if (value == sendRate) return;
    sendRate = value;
    if (client) client->SetSendRate(value);
}

void PhotonController::OnConnectedToMaster() {
    Log::Info("Connected");
    // Started without being waited for, so the remaining events are handled while the region
    // update runs.
    StartTask(PhotonRequests::UpdateRegion());
}

void PhotonController::OnDisconnected(const std::string& cause) {
    Log::Info("Disconnected{}{}", cause.empty() ? "" : ": ", cause);
}

} // namespace gf

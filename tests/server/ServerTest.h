#pragma once
// The real server on a loopback port, on a clock the test moves, and the game's own client talking to it.

#include "../engine/platform/TempFolder.h"
#include "core/net/WebRequests.h"
#include "core/storage/Storage.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "server/GameServer.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace gf::test {

/// A device whose id a test can change, to act as a second phone.
class TestDevice final : public Device {
public:
    std::string id = "phone-1";
    std::string DeviceId() override { return id; }
    std::string Language() override { return "en-US"; }
    std::string OperatingSystem() override { return "Linux"; }
    std::vector<NetworkInterface> NetworkInterfaces() override { return {}; }
    Pending<ShareResult> SharePicture(const Picture&, const std::string&) override { return {}; }
    bool OpenAddress(const std::string&) override { return false; }
    void Quit() override {}
};

class ServerTest : public EngineTest {
protected:
    explicit ServerTest(bool dev = false) : platform({.dataFolder = clientFolder.path, .appVersion = "0.1.0"}) {
        auto owned = std::make_unique<TestDevice>();
        device = owned.get();
        platform.SetDevice(std::move(owned));
        world->AddSubsystem(net);

        server::GameServerOptions options;
        options.dataFolder = serverFolder.path;
        options.catalogueFolder = gf::test::SourceDir() / "content" / "catalogue";
        options.dev = dev;
        options.clock = [this] { return now.load(); };
        server = std::make_unique<server::GameServer>(options);
        port = server->Bind("127.0.0.1", 0);
        server->ServeInBackground();

        boot = &OpenScene("Boot");
        storage = &boot->CreateRoot("Storage").Add<Storage>();
        storage->LoadGameData();
        storage->Data->auth = std::make_shared<StorageAuthData>();
        web = &boot->CreateRoot("WebRequests").Add<WebRequests>();
        web->baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
        caller = &boot->CreateRoot("Caller").Add<Caller>();
        Frames(1);
    }
    ~ServerTest() override {
        // The client's connections close first, so the server has none left to wait for.
        world->RemoveSubsystem(net);
        server.reset();
    }

    class Caller : public Behaviour {};

    /// Runs an operation of the client to its end.
    template <class T>
    T Run(Task<T> task) {
        std::optional<T> out;
        caller->StartTask(Keep(std::move(task), &out));
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!out && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_TRUE(out.has_value()) << "the operation never returned";
        return out.value_or(T{});
    }

    /// Runs operations side by side, all sent in the same frame.
    template <class T>
    std::vector<T> RunTogether(std::vector<Task<T>> tasks) {
        std::vector<std::optional<T>> out(tasks.size());
        for (size_t i = 0; i < tasks.size(); ++i) caller->StartTask(Keep(std::move(tasks[i]), &out[i]));
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto done = [&] { return std::all_of(out.begin(), out.end(), [](auto& o) { return o.has_value(); }); };
        while (!done() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        std::vector<T> results;
        for (auto& o : out) {
            EXPECT_TRUE(o.has_value()) << "an operation never returned";
            results.push_back(o.value_or(T{}));
        }
        return results;
    }

    /// Registers an account from this device and signs the client in with it; returns its id.
    std::string SignUp() {
        auto registered = Run(web->Registration("Vanguard"));
        EXPECT_FALSE(registered.error) << registered.error->message;
        auto signedIn = Run(web->AuthenticateTemporary(registered.data->id));
        EXPECT_FALSE(signedIn.error) << signedIn.error->message;
        storage->Data->auth = signedIn.data;
        return registered.data->id;
    }

    /// A player who has raced for months: a full purse, cards, and every car and weapon unlocked.
    std::string SignUpVeteran() {
        std::string id = SignUp();
        EditProfile(id, [&](UserData& p) {
            p.silverCoin = 250000;
            p.goldCoin = 3000;
            p.cards = {400, 400, 400, 400, 400};
            for (auto& car : server->Offer().Settings().cars) p.carsUnlocked.push_back(car.id);
            for (auto& weapon : server->Offer().Settings().carsWeapons) p.weaponsUnlocked.push_back(weapon.id);
        });
        return id;
    }

    /// Changes a stored profile the way a test seeds one: through the storage, never through a request.
    void EditProfile(const std::string& id, const std::function<void(UserData&)>& edit) {
        server->Storage().Transaction([&](SQLite::Database& db) {
            auto profile = server::Accounts::LoadProfile(db, id);
            edit(profile);
            server::Accounts::SaveProfile(db, id, profile);
        });
    }

    UserData StoredProfile(const std::string& id) {
        return server->Storage().Transaction(
            [&](SQLite::Database& db) { return server::Accounts::LoadProfile(db, id); });
    }

    /// A step that returns nothing, as a task with a result to wait for.
    static Task<bool> Done(Task<> task) {
        co_await task;
        co_return true;
    }

    template <class T>
    static Task<> Keep(Task<T> task, std::optional<T>* out) {
        *out = co_await task;
    }

    TempFolder clientFolder, serverFolder;
    Platform platform;
    TestDevice* device = nullptr;
    NetSystem net;
    std::atomic<int64_t> now{int64_t(1'800'000'000'000)};
    std::unique_ptr<server::GameServer> server;
    int port = 0;
    Scene* boot = nullptr;
    Storage* storage = nullptr;
    WebRequests* web = nullptr;
    Caller* caller = nullptr;
};

} // namespace gf::test

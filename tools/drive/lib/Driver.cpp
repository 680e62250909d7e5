#include "drive/lib/Driver.h"

#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/storage/Storage.h"
#include "drive/lib/ServerGate.h"
#include "drive/lib/Sight.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Json.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/net/RoomClient.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/startup/Gearfang.h"
#include "menus/reveal/MenuLootBox.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace gf::drive {
namespace {

bool ParseNumber(const std::string& text, double& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

InputSystem& Input() {
    if (!InputSystem::Current()) throw std::runtime_error("the game runs without input");
    return *InputSystem::Current();
}

constexpr double defaultUntil = 10;

} // namespace

Driver::Driver(Application& a, DriverOptions o) : app(&a), options(std::move(o)) {
    if (options.serverClock) serverClockStart = options.serverClock->load() - int64_t(Time::Realtime() * 1000);
}

void Driver::Frame() {
    autopilot.Frame();
    auto& scheduler = app->GetWorld().Scheduler();
    if (options.realtime) {
        // The game's clocks keep to the wall's, as a game on a busy machine does: a frame steps the time
        // since the last one began, so a starved game draws fewer frames rather than falling behind the
        // others and the server, whose timers run on the wall clock. A hitch of the driver's own (a
        // restart, a screenshot) counts for a second at most.
        auto start = std::chrono::steady_clock::now();
        double since = realtimeFrom ? std::chrono::duration<double>(start - *realtimeFrom).count() : options.frame;
        realtimeFrom = start;
        app->Step(std::clamp(since, options.frame, 1.0));
        std::this_thread::sleep_until(start + std::chrono::duration<double>(options.frame));
    } else if (scheduler.requestsInFlight > 0 && !(options.gate && options.gate->Holding() > 0)) {
        // A reply is on its way: the wall clock passes for it, the game's does not, and no frame runs
        // meanwhile. One empty frame then takes every reply in, so they land on the same frame and the
        // game's clocks read the same however long the machine took: a frame run per wall millisecond
        // would let anything done once a frame (a random draw, a smoothing step) count the wait.
        auto* net = NetSystem::Current();
        while (net && !net->Http().Settle(0.01) && !(options.gate && options.gate->Holding() > 0)) {}
        app->GetWorld().RunFrame(0, 0);
    } else if (WaitsOnRooms()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        app->GetWorld().RunFrame(0, 0.001);
    } else {
        app->Step(options.frame);
    }
    if (options.serverClock) options.serverClock->store(serverClockStart + int64_t(Time::Realtime() * 1000));
}

bool Driver::WaitsOnRooms() {
    // A connection, sign-in, join or leave answers in the next frames of game time, however long the wall
    // clock takes, so a race against bots starts on the same frame every run. A room service that never
    // answers is waited for a few wall seconds, then the game's own timers go on.
    auto* net = NetSystem::Current();
    auto state = net ? net->Rooms().State() : RoomClientState::Never;
    bool waiting = state == RoomClientState::Connecting || state == RoomClientState::SigningIn ||
                   state == RoomClientState::Joining || state == RoomClientState::Leaving;
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (!waiting) {
        roomsWaitSince = -1;
        return false;
    }
    if (roomsWaitSince < 0) roomsWaitSince = now;
    return now - roomsWaitSince < 3;
}

void Driver::Advance(double seconds) {
    double end = Time::UnscaledTime() + seconds - 1e-9;
    // A bound on frames keeps a request that never answers from hanging the run.
    for (long guard = 0; Time::UnscaledTime() < end && guard < 10'000'000 && !app->Quitting(); ++guard) Frame();
}

Node* Driver::Target(const std::string& target, std::string& error) {
    // "label": the tappable control whose text contains it; otherwise a node path.
    for (auto& t : Tappables())
        if (!t.label.empty() && t.label.find(target) != std::string::npos) return t.node;
    if (Node* n = NodeAt(target)) return n;
    error = "nothing on screen is '" + target + "'";
    return nullptr;
}

bool Driver::PointAt(const std::string& target, Vec2& point, std::string& error, bool drag) {
    Node* node = Target(target, error);
    if (!node) return false;
    if (!IsShown(*node) || !ScreenCenter(*node, point)) {
        error = "'" + target + "' is not shown";
        return false;
    }
    // A real tap: whatever is on top at that point gets it. A covered control is not tapped.
    Node* hit = drag ? TouchedAt(point) : HitAt(point);
    bool reaches = false;
    for (Node* n = hit; n; n = n->Parent())
        if (n == node) reaches = true;
    if (!reaches) {
        error = "'" + target + "' is covered" + (hit ? " by " + PathOf(*hit) : std::string(" or not tappable"));
        return false;
    }
    return true;
}

namespace {
const rapidjson::Value* Follow(const rapidjson::Value& root, const std::string& field);
bool FirstNumber(const std::string& text, long long& number);
} // namespace

bool Driver::Evaluate(const std::vector<std::string>& w, std::size_t at, bool& result, std::string& error) {
    if (w.size() < at + 2) {
        error = "a condition is: scene NAME | text \"part of a label\" | either \"part|other part\" | shown PATH | "
                "gone PATH | file PATH | accounts N | player NAME | save FIELD=N | mixer PARAM=DB | quality N"
                " | server FIELD[-N]=PATH[/NAME*/MARK] | missions-done PATH | at-least PATH=N | requests PATH=N";
        return false;
    }
    const std::string& kind = w[at];
    const std::string& value = w[at + 1];
    if (kind == "scene") {
        Scene* s = app->GetWorld().ActiveScene();
        result = s && s->Name() == value;
    } else if (kind == "text") {
        result = false;
        for (auto& t : VisibleTexts())
            if (t.text.find(value) != std::string::npos) result = true;
    } else if (kind == "either") {
        // Any of the parts, for a journey whose end may rightly be one of several screens.
        result = false;
        for (auto& t : VisibleTexts()) {
            for (std::size_t from = 0; from <= value.size() && !result;) {
                std::size_t bar = value.find('|', from);
                std::string part = value.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
                result = !part.empty() && t.text.find(part) != std::string::npos;
                from = bar == std::string::npos ? value.size() + 1 : bar + 1;
            }
        }
    } else if (kind == "shown" || kind == "gone") {
        Node* n = NodeAt(value);
        bool shown = n && IsShown(*n);
        result = kind == "shown" ? shown : !shown;
    } else if (kind == "file") {
        // Games on the wall clock (and the script around them) tell each other where they are by files.
        std::error_code failed;
        result = std::filesystem::exists(value, failed);
    } else if (kind == "player") {
        // The profile the game holds now: who it is signed in as.
        auto* store = DataController::data.Get();
        result = store && store->user && store->user->username == value;
    } else if (kind == "accounts") {
        double count = 0;
        if (!options.accounts || !ParseNumber(value, count)) {
            error = "accounts N needs the driver's own server (no --server) and a number";
            return false;
        }
        result = options.accounts() == int(count);
    } else if (kind == "save" || kind == "mixer") {
        // What this machine keeps: a number of the local save ("sounds.musicVolPct=0.5", true and false as 1
        // and 0), or a mixer volume in dB ("musicVol=-6"), each to within a hundredth.
        auto eq = value.rfind('=');
        double wanted = 0;
        bool negative = eq != std::string::npos && eq + 1 < value.size() && value[eq + 1] == '-';
        if (eq == std::string::npos || eq == 0 || !ParseNumber(value.substr(eq + 1 + (negative ? 1 : 0)), wanted)) {
            error = kind + " FIELD=NUMBER";
            return false;
        }
        if (negative) wanted = -wanted;
        std::string field = value.substr(0, eq);
        double held = 0;
        result = false;
        if (kind == "mixer") {
            float db = 0;
            auto* audio = AudioSystem::Current();
            if (!audio || !audio->GetFloat(field, db)) {
                error = "the mixer has no volume '" + field + "'";
                return false;
            }
            held = db;
        } else {
            if (!Storage::db || !Storage::db->Data) return true;
            const StorageData& save = *Storage::db->Data;
            // The whole record has members of no JSON form; its sounds and flags are what journeys read.
            if (field.rfind("sounds.", 0) == 0) {
                if (!save.sounds) return true;
                rapidjson::Document doc;
                std::string unread;
                if (!ParseJson(WriteJson(*save.sounds), doc, unread)) return true;
                const rapidjson::Value* at = Follow(doc, field.substr(7));
                if (!at || !at->IsNumber()) return true;
                held = at->GetDouble();
            } else if (field == "videoQuality") {
                held = save.videoQuality;
            } else if (field == "vibrateOff") {
                held = save.vibrateOff;
            } else if (field == "agreePrivacyTerms") {
                held = save.agreePrivacyTerms;
            } else {
                error = "save reads sounds.*, videoQuality, vibrateOff and agreePrivacyTerms";
                return false;
            }
        }
        result = std::abs(held - wanted) < 0.01;
    } else if (kind == "quality") {
        double level = 0;
        if (!ParseNumber(value, level)) {
            error = "quality N";
            return false;
        }
        result = RenderSystem::Quality() == int(level);
    } else if (kind == "server") {
        return ShowsServerValue(value, result, error);
    } else if (kind == "missions-done") {
        // The label at PATH counts, as its first number, the missions the driver's own server holds as done.
        return ShowsServerValue("missions.current#rescued=" + value, result, error);
    } else if (kind == "at-least") {
        // The label at PATH (or the first shown under it) shows, as its first number, N or more.
        auto eq = value.rfind('=');
        double least = 0;
        if (eq == std::string::npos || eq == 0 || !ParseNumber(value.substr(eq + 1), least)) {
            error = "at-least PATH=N needs a node and a number";
            return false;
        }
        std::string path = value.substr(0, eq);
        result = false;
        for (auto& t : VisibleTexts()) {
            if (t.path != path && t.path.rfind(path + "/", 0) != 0) continue;
            long long shown = 0;
            result = FirstNumber(t.text, shown) && double(shown) >= least;
            break;
        }
    } else if (kind == "requests") {
        // The driver's own server has been sent exactly N requests to PATH, so a journey sees a tap send once.
        auto eq = value.rfind('=');
        double count = 0;
        if (!options.gate || eq == std::string::npos || eq == 0 || !ParseNumber(value.substr(eq + 1), count)) {
            error = "requests PATH=N needs the driver's own server (no --server), a path and a number";
            return false;
        }
        result = options.gate->Seen(value.substr(0, eq)) == int(count);
    } else {
        error = "unknown condition '" + kind + "'";
        return false;
    }
    return true;
}

namespace {

// The first number in a label, read the way a player reads it: "1,250" is 1250, "16<size=30>/50</size>" 16.
bool FirstNumber(const std::string& text, long long& number) {
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return false;
    bool negative = i > 0 && text[i - 1] == '-';
    number = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            number = number * 10 + (c - '0');
        else if (c != ',' || i + 1 == text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1])))
            break;
    }
    if (negative) number = -number;
    return true;
}

// Follows "a.b.2.c" into a JSON document.
const rapidjson::Value* Follow(const rapidjson::Value& root, const std::string& field) {
    const rapidjson::Value* at = &root;
    std::size_t from = 0;
    while (at && from <= field.size()) {
        std::size_t dot = field.find('.', from);
        std::string key = field.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (at->IsObject()) {
            auto member = at->FindMember(key.c_str());
            at = member == at->MemberEnd() ? nullptr : &member->value;
        } else if (at->IsArray()) {
            unsigned index = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            at = ec == std::errc() && end == key.data() + key.size() && index < at->Size() ? &(*at)[index] : nullptr;
        } else {
            at = nullptr;
        }
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return at;
}

} // namespace

// "server FIELD=PATH": the label at PATH (or the first shown under it) shows the number the driver's own
// server holds in FIELD of the signed-in player's profile, so a journey checks the screen against the truth.
bool Driver::ShowsServerValue(const std::string& value, bool& result, std::string& error) {
    auto eq = value.find('=');
    if (!options.serverProfile || eq == std::string::npos || eq == 0 || eq + 1 == value.size()) {
        error = "server FIELD=PATH needs the driver's own server (no --server), a profile field and a node";
        return false;
    }
    std::string field = value.substr(0, eq), path = value.substr(eq + 1);
    // "FIELD-N" or "FIELD+N": the server's number moved by N, as a screen counts from it.
    long long offset = 0;
    if (auto sign = field.find_last_of("+-"); sign != std::string::npos && sign > 0 && sign + 1 < field.size()) {
        double by = 0;
        if (ParseNumber(field.substr(sign + 1), by) && by == std::floor(by)) {
            offset = field[sign] == '-' ? -(long long)by : (long long)by;
            field.resize(sign);
        }
    }
    result = false;
    auto* store = DataController::data.Get();
    if (!store || !store->user) return true;
    std::string profile = options.serverProfile(store->user->id);
    rapidjson::Document doc;
    std::string unread;
    if (profile.empty() || !ParseJson(profile, doc, unread)) return true;
    // "LIST#FLAG": how many entries of the list have the flag set.
    long long expected = 0;
    const rapidjson::Value* truth = nullptr;
    if (auto hash = field.find('#'); hash != std::string::npos) {
        const rapidjson::Value* list = Follow(doc, field.substr(0, hash));
        std::string flag = field.substr(hash + 1);
        if (list && list->IsArray())
            for (auto& entry : list->GetArray())
                if (entry.IsObject() && entry.HasMember(flag.c_str()) && entry[flag.c_str()].IsBool() &&
                    entry[flag.c_str()].GetBool())
                    ++expected;
    } else {
        truth = Follow(doc, field);
        if (!truth || (!truth->IsNumber() && !truth->IsString())) {
            error = "the server's profile has no number or text at '" + field + "'";
            return false;
        }
        if (truth->IsNumber()) expected = truth->GetInt64();
    }
    expected += offset;
    // "PARENT/NAME*/MARK": how many of the children so named show the mark, as a road counts its ticks.
    if (auto star = path.find('*'); star != std::string::npos) {
        auto slash = path.rfind('/', star);
        auto next = path.find('/', star);
        std::string parentPath = slash == std::string::npos ? "" : path.substr(0, slash);
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1,
                                       (next == std::string::npos ? path.size() : next) - (slash + 1));
        std::string rest = next == std::string::npos ? "" : path.substr(next + 1);
        std::string prefix = name.substr(0, name.find('*')), suffix = name.substr(name.find('*') + 1);
        Node* parent = parentPath.empty() ? nullptr : NodeAt(parentPath);
        if (!parent) return true;
        long long count = 0;
        for (auto& child : parent->Children()) {
            const std::string& n = child->name;
            if (n.size() < prefix.size() + suffix.size() || n.compare(0, prefix.size(), prefix) != 0 ||
                n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            Node* mark = rest.empty() ? child.get() : child->Find(rest);
            if (mark && IsShown(*mark)) ++count;
        }
        result = count == expected;
        return true;
    }
    for (auto& t : VisibleTexts()) {
        if (t.path != path && t.path.rfind(path + "/", 0) != 0) continue;
        // A text, such as a name, shows exactly as the server keeps it.
        if (truth && truth->IsString()) {
            result = t.text == truth->GetString();
            return true;
        }
        long long shown = 0;
        result = FirstNumber(t.text, shown) && shown == expected;
        return true;
    }
    return true;
}

std::string Driver::Screen() {
    std::ostringstream out;
    Scene* s = app->GetWorld().ActiveScene();
    out << "scene " << (s ? s->Name() : "(none)") << "\n";
    for (auto& t : VisibleTexts()) out << "  text \"" << t.text << "\" at " << t.path << "\n";
    for (auto& t : Tappables()) {
        out << "  tap " << t.path;
        if (!t.label.empty()) out << " \"" << t.label << "\"";
        out << "\n";
    }
    return out.str();
}

bool Driver::Monkey(double seconds, uint64_t seed, std::string& error) {
    // Each monkey of a run plays differently, and the same seed plays the same way again.
    Random random(seed * 0x9e3779b97f4a7c15ull + uint64_t(++monkeys));
    static const char* keys[] = {"a", "d", "s", "w", "space", "escape", "return", "backspace", "tab", "b"};
    static const char* held[] = {"a", "d", "w", "s"};
    static const char* typed[] = {"Rusty",
                                  "<color=#f00>x</color>",
                                  "Menu/garage",
                                  "{0}",
                                  "%s%n",
                                  "\xc3\xa9\xe2\x82\xac",
                                  "                                                  "};
    // Nothing to tap for this long, Back pressed now and then all along, is a screen without a way on.
    constexpr double deadEnd = 30;
    // So is one where every control has been tapped this often, and Back pressed, for twice as long while
    // nothing changed: the same scene, controls and texts, and no reply on its way.
    constexpr int tapsEach = 5, backs = 2;
    std::string look;
    std::map<std::string, int> tapsOnLook;
    double lookSince = 0;
    int backsOnLook = 0;
    double played = 0, wayOnSeen = 0, lastBack = 0;
    long actions = 0, frozen = 0;
    int restarts = 0;
    std::set<std::string> scenes;
    double clock = Time::UnscaledTime();
    // Game time that has passed since the last look, across a restart's fresh clock.
    auto tick = [&] {
        double now = Time::UnscaledTime();
        double passed = now >= clock ? now - clock : now;
        clock = now;
        played += passed;
        frozen = passed > 0 ? 0 : frozen + 1;
    };
    auto frames = [&](int n) {
        for (; n > 0 && !app->Quitting(); --n) Frame();
        tick();
    };
    while (played < seconds) {
        if (app->Quitting()) {
            // A player who quit starts the game again.
            if (!options.restart) break;
            Restart();
            ++restarts;
            clock = Time::UnscaledTime();
            wayOnSeen = lastBack = played;
        }
        if (Scene* s = app->GetWorld().ActiveScene()) scenes.insert(s->Name());
        InputSystem& input = Input();
        auto* render = RenderSystem::Current();
        Vec2 size = render ? render->DrawableSize() : Vec2(1280, 720);
        auto targets = Tappables();
        if (!targets.empty()) wayOnSeen = played;
        if (played - wayOnSeen > deadEnd) {
            std::string shot = fmt::format("monkey-{}-dead-end.png", seed);
            if (render) render->Screenshot(shot);
            error = fmt::format("no way on: nothing could be tapped for {:g} s and Back led nowhere (shot {})", deadEnd,
                                shot);
            return false;
        }
        // Where texts stand and not what they say, so that a clock or a counter running is no change.
        std::string seeing = app->GetWorld().ActiveScene() ? app->GetWorld().ActiveScene()->Name() : "";
        for (auto& t : targets) seeing += "\n" + t.path + "|" + t.label;
        for (auto& t : VisibleTexts()) seeing += "\n" + t.path;
        if (seeing != look || (options.gate && options.gate->Holding() > 0)) {
            look = std::move(seeing);
            tapsOnLook.clear();
            lookSince = played;
            backsOnLook = 0;
        } else if (!targets.empty() && played - lookSince > 2 * deadEnd && backsOnLook >= backs &&
                   std::all_of(targets.begin(), targets.end(),
                               [&](const Tappable& t) { return tapsOnLook[t.path] >= tapsEach; })) {
            std::string shot = fmt::format("monkey-{}-dead-end.png", seed);
            if (render) render->Screenshot(shot);
            error = fmt::format("no way on: {} taps on each of the {} controls and Back changed nothing for {:.0f} s "
                                "(first {}; shot {})",
                                tapsEach, targets.size(), played - lookSince, targets.front().path, shot);
            return false;
        }
        if (frozen > 200'000) {
            error = "a request has not been answered for minutes of the wall clock";
            return false;
        }
        ++actions;
        float roll = random.Value();
        const Tappable* picked = nullptr;
        auto pick = [&]() -> Vec2 {
            if (targets.empty()) return {random.Range(0.0f, size.x), random.Range(0.0f, size.y)};
            picked = &targets[std::size_t(random.Range(0, int(targets.size())))];
            return picked->center;
        };
        if (targets.empty() && played - lastBack > 2) {
            // A player with nothing to tap tries Back.
            input.TapKey("escape");
            lastBack = played;
        } else if (roll < 0.50f) {
            input.Tap(pick());
            if (picked) ++tapsOnLook[picked->path];
        } else if (roll < 0.58f) {
            // Held down a while, as the HUD's pedals and the fire stick are.
            Vec2 at = pick();
            input.PointerDown(InputSystem::mousePointer, at);
            frames(random.Range(10, 180));
            input.PointerUp(InputSystem::mousePointer, at);
        } else if (roll < 0.70f) {
            Vec2 from = random.Value() < 0.5f ? pick() : Vec2{random.Range(0.0f, size.x), random.Range(0.0f, size.y)};
            Vec2 by{random.Range(-400.0f, 400.0f), random.Range(-400.0f, 400.0f)};
            int steps = random.Range(2, 20);
            input.PointerDown(InputSystem::mousePointer, from);
            for (int i = 1; i <= steps && !app->Quitting(); ++i) {
                Frame();
                input.PointerMove(InputSystem::mousePointer, from + by * (float(i) / float(steps)));
            }
            tick();
            input.PointerUp(InputSystem::mousePointer, from + by);
        } else if (roll < 0.85f) {
            std::string key = keys[random.Range(0, int(std::size(keys)))];
            input.TapKey(key);
            if (key == "escape") {
                lastBack = played;
                ++backsOnLook;
            }
        } else if (roll < 0.90f) {
            std::string key = held[random.Range(0, int(std::size(held)))];
            input.PressKey(key);
            frames(random.Range(30, 240));
            input.ReleaseKey(key);
        } else if (roll < 0.95f) {
            input.TypeText(typed[random.Range(0, int(std::size(typed)))]);
        } else {
            input.Tap({random.Range(0.0f, size.x), random.Range(0.0f, size.y)});
        }
        frames(random.Range(1, 20));
        if (Log::ErrorCount() > errorsSeen) {
            error = "the engine logged: " + Log::LastError();
            return false;
        }
    }
    std::string seen;
    for (auto& name : scenes) seen += " " + name;
    std::printf("monkey %ld actions in %.0f s, %d restarts, scenes:%s", actions, played, restarts, seen.c_str());
    if (options.gate)
        std::printf(", %d requests (%d slow, %d garbled)", options.gate->Seen(), options.gate->Held(),
                    options.gate->Garbled());
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

void Driver::Restart() {
    autopilot.SetMode(Autopilot::Mode::Off);
    if (pressed) pressed = false;
    int64_t serverNow = options.serverClock ? options.serverClock->load() : 0;
    app = &options.restart();
    realtimeFrom.reset();
    // The new game's clocks start again from nothing; the server's goes on from where it was.
    if (options.serverClock) serverClockStart = serverNow - int64_t(Time::Realtime() * 1000);
    errorsSeen = Log::ErrorCount();
    Frame();
}

std::string Driver::RecoveryCode(const std::string& email, std::string& error) {
    if (options.serverFolder.empty()) {
        error = "type-code needs the driver's own server (no --server)";
        return "";
    }
    // The outbox holds one message after another; the last one to the address counts.
    std::ifstream outbox(options.serverFolder / "outbox.txt");
    const std::string marker = "choose a new password: ";
    std::string line, code;
    bool toAddress = false;
    while (std::getline(outbox, line)) {
        if (line.rfind("To: ", 0) == 0) toAddress = line.substr(4) == email;
        auto at = line.find(marker);
        if (toAddress && at != std::string::npos) code = line.substr(at + marker.size());
    }
    if (code.empty()) error = "the server has mailed no recovery code to " + email;
    return code;
}

// Steps until the condition at words[at] holds, or fails once its limit (the word after it) has passed.
bool Driver::WaitFor(const std::vector<std::string>& w, std::size_t at, const char* usage, std::string& error,
                     const std::function<void()>& step) {
    double limit = defaultUntil;
    if (w.size() >= at + 3 && !ParseNumber(w[at + 2], limit)) {
        error = usage;
        return false;
    }
    double end = Time::UnscaledTime() + limit;
    for (;;) {
        bool met = false;
        if (!Evaluate(w, at, met, error)) return false;
        if (met) return true;
        if (Time::UnscaledTime() >= end || app->Quitting()) {
            error = "still not " + w[at] + " " + w[at + 1] + " after " + fmt::format("{:g}", limit) + " s";
            return false;
        }
        step();
    }
}

bool Driver::Execute(const Line& line, std::string& error) {
    const auto& w = line.words;
    const std::string& c = w[0];
    double seconds = 0;
    auto needs = [&](std::size_t n, const char* form) {
        if (w.size() >= n) return true;
        error = std::string("usage: ") + form;
        return false;
    };
    if (c == "wait") {
        if (!needs(2, "wait SECONDS") || !ParseNumber(w[1], seconds))
            return error.empty() ? (error = "wait SECONDS", false) : false;
        Advance(seconds);
    } else if (c == "until") {
        if (!WaitFor(w, 1, "until CONDITION [SECONDS]", error, [this] { Frame(); })) return false;
    } else if (c == "expect") {
        bool met = false;
        if (!Evaluate(w, 1, met, error)) return false;
        if (!met) {
            error = "not " + w[1] + " " + w[2];
            return false;
        }
    } else if (c == "tap" && w.size() >= 5 && w[2] == "until") {
        // Taps on, a second apart, as a player taps through a reveal of unknown length, until the condition holds.
        // "A|B|C" taps the first of them that can be tapped, as a player taps away whichever pop-up comes.
        auto tap = [this, &w] {
            Vec2 point;
            std::string covered;
            for (std::size_t from = 0; from <= w[1].size();) {
                std::size_t bar = w[1].find('|', from);
                std::string one = w[1].substr(from, bar == std::string::npos ? std::string::npos : bar - from);
                if (!one.empty() && PointAt(one, point, covered)) {
                    Input().Tap(point);
                    break;
                }
                from = bar == std::string::npos ? w[1].size() + 1 : bar + 1;
            }
            Advance(1);
        };
        if (!WaitFor(w, 3, "tap TARGET until CONDITION [SECONDS]", error, tap)) return false;
    } else if (c == "tap" || c == "press") {
        Vec2 point;
        if (!needs(2, "tap TARGET [twice]") || !PointAt(w[1], point, error)) return false;
        if (w.size() > 3 || (w.size() == 3 && (c != "tap" || w[2] != "twice"))) {
            error = "usage: tap TARGET [twice] | press TARGET";
            return false;
        }
        if (c == "tap" && w.size() == 3 && w[2] == "twice") {
            // A double tap: the second lands on the same point a frame later, on whatever is there by then.
            Input().Tap(point);
            Frame();
            Input().Tap(point);
        } else if (c == "tap") {
            Input().Tap(point);
        } else {
            Input().PointerDown(InputSystem::mousePointer, point);
            pressed = true;
            pressPoint = point;
        }
        Frame();
    } else if (c == "release") {
        Input().PointerUp(InputSystem::mousePointer, pressed ? pressPoint : Input().MousePosition());
        pressed = false;
        Frame();
    } else if (c == "drag") {
        Vec2 point;
        double dx = 0, dy = 0;
        if (!needs(4, "drag TARGET DX DY [hold]") || !PointAt(w[1], point, error, true)) return false;
        auto r1 = std::from_chars(w[2].data(), w[2].data() + w[2].size(), dx);
        auto r2 = std::from_chars(w[3].data(), w[3].data() + w[3].size(), dy);
        bool hold = w.size() == 5 && w[4] == "hold";
        if (r1.ec != std::errc() || r2.ec != std::errc() || (w.size() > 4 && !hold)) {
            error = "drag TARGET DX DY [hold], in pixels";
            return false;
        }
        Vec2 by{float(dx), float(dy)};
        Input().PointerDown(InputSystem::mousePointer, point);
        for (int i = 1; i <= 10; ++i) {
            Frame();
            Input().PointerMove(InputSystem::mousePointer, point + by * (float(i) / 10));
        }
        Frame();
        if (hold) {
            // The finger stays down where the drag ended, as on a stick held over, until "release".
            pressed = true;
            pressPoint = point + by;
            return true;
        }
        Input().PointerUp(InputSystem::mousePointer, point + by);
        Frame();
    } else if (c == "key") {
        if (!needs(2, "key NAME [down|up]")) return false;
        std::string how = w.size() > 2 ? w[2] : "tap";
        if (how == "down")
            Input().PressKey(w[1]);
        else if (how == "up")
            Input().ReleaseKey(w[1]);
        else if (how == "tap")
            Input().TapKey(w[1]);
        else {
            error = "key NAME [down|up]";
            return false;
        }
        Frame();
    } else if (c == "type") {
        if (!needs(2, "type \"text\"")) return false;
        Input().TypeText(w[1]);
        Frame();
    } else if (c == "type-code") {
        if (!needs(2, "type-code EMAIL")) return false;
        std::string code = RecoveryCode(w[1], error);
        if (code.empty()) return false;
        Input().TypeText(code);
        Frame();
    } else if (c == "call") {
        // What a button bound to the operation would do, for screens that nothing opens yet.
        if (!needs(2, "call Class.Method")) return false;
        Scene& persistent = app->GetWorld().Persistent();
        Scene* active = app->GetWorld().ActiveScene();
        Node* from = !persistent.Roots().empty()          ? persistent.Roots().front().get()
                     : active && !active->Roots().empty() ? active->Roots().front().get()
                                                          : nullptr;
        if (!from) {
            error = "no scene is open";
            return false;
        }
        int before = Log::ErrorCount();
        if (!InvokeOperation(OperationName{w[1], nullptr}, *from) || Log::ErrorCount() > before) {
            error = "'" + w[1] + "' could not be called: " + Log::LastError();
            return false;
        }
        Frame();
    } else if (c == "reveal") {
        // A reward reply as the server sends one, shown the way a screen that received it shows it.
        if (!needs(2, "reveal JSON")) return false;
        auto* screen = MenuLootBox::data.Get();
        if (!screen) {
            error = "no reveal screen is open";
            return false;
        }
        RescueRewardResponse reply;
        if (!ReadJson(w[1], reply, error)) return false;
        screen->StartTask(revealer.ShowAllItems(std::move(reply), true));
        Frame();
    } else if (c == "account") {
        if (!needs(4, "account EMAIL PASSWORD NAME")) return false;
        if (!options.makeAccount) {
            error = "account needs the driver's own server (no --server)";
            return false;
        }
        error = options.makeAccount(w[1], w[2], w[3]);
        if (!error.empty()) return false;
    } else if (c == "foreign-save") {
        // A save copied from another machine, as an earlier run left it when its sign-in was cut: the id of an
        // account registered from another device, and no tokens.
        if (!needs(2, "foreign-save NAME")) return false;
        if (!options.makeDeviceAccount) {
            error = "foreign-save needs the driver's own server (no --server)";
            return false;
        }
        if (!Storage::db) {
            error = "the game holds no save";
            return false;
        }
        std::string id;
        error = options.makeDeviceAccount(w[1], id);
        if (!error.empty()) return false;
        Storage::db->SaveAuthData(nullptr);
        Storage::db->SaveUserId(id);
        Frame();
    } else if (c == "screen") {
        std::printf("%s", Screen().c_str());
    } else if (c == "record") {
        // The race's own record of every grid car, so that separate games of one race can be compared:
        // "record SLOT NAME STATUS MILLISECONDS KILLS", the time rounded as it travels between phones.
        auto* race = RaceGame::race.Get();
        if (!race) {
            error = "no race is running";
            return false;
        }
        const auto& cars = race->GetCars();
        for (std::size_t slot = 0; slot < cars.size(); ++slot) {
            Node* node = cars[slot].Get();
            RaceCar* car = node ? node->Get<RaceCar>() : nullptr;
            if (!car) continue;
            const auto& player = car->Player();
            std::string name = player && player->user ? player->user->username : std::string();
            for (char& ch : name)
                if (std::isspace(static_cast<unsigned char>(ch))) ch = '_';
            const RaceCarStatistics& stats = car->ProgressStatistics();
            std::printf("record %zu %s %d %lld %d\n", slot, name.empty() ? "-" : name.c_str(), int(stats.status),
                        static_cast<long long>(std::llround(stats.raceTime * 1000)), stats.kills);
        }
        std::fflush(stdout);
    } else if (c == "shot") {
        if (!needs(2, "shot FILE.png")) return false;
        auto* render = RenderSystem::Current();
        if (!render) {
            error = "the game runs without drawing";
            return false;
        }
        if (!render->Screenshot(w[1])) {
            error = "the screenshot could not be saved: " + Log::LastError();
            return false;
        }
        std::printf("shot %s\n", w[1].c_str());
    } else if (c == "autopilot") {
        static const std::pair<const char*, Autopilot::Mode> modes[] = {
            {"on", Autopilot::Mode::On}, {"off", Autopilot::Mode::Off}, {"noflips", Autopilot::Mode::NoFlips}};
        bool known = false;
        for (auto& [word, mode] : modes)
            if (w.size() == 2 && w[1] == word) {
                autopilot.SetMode(mode);
                known = true;
            }
        if (!known) {
            error = "autopilot on|off|noflips";
            return false;
        }
        Frame();
    } else if (c == "days") {
        if (!needs(2, "days N") || !ParseNumber(w[1], seconds) || seconds != std::floor(seconds))
            return error.empty() ? (error = "days N: whole days", false) : false;
        if (!options.serverClock) {
            error = "days needs the driver's own server (no --server)";
            return false;
        }
        serverClockStart += int64_t(seconds) * 86'400'000;
        Frame();
    } else if (c == "season") {
        // The server's clock moves a minute past the end of the season the game was told of.
        if (w.size() != 2 || w[1] != "end") {
            error = "season end";
            return false;
        }
        auto* store = DataController::data.Get();
        auto end =
            store && store->settings ? DateUtilities::ParseDate(store->settings->season.finishedAt) : std::nullopt;
        if (!options.serverClock || !end) {
            error = "season end needs the driver's own server and the game's settings with the season's end";
            return false;
        }
        int64_t target = DateUtilities::ConvertToTimestamp(*end) + 60'000;
        int64_t now = options.serverClock->load();
        if (target > now) serverClockStart += target - now;
        Frame();
    } else if (c == "server") {
        // The driver's own server, reached through its relay.
        if (!options.gate) {
            error = "server needs the driver's own server (no --server)";
            return false;
        }
        double count = 0;
        if (w.size() == 2 && w[1] == "cut") {
            options.gate->Cut();
        } else if (w.size() == 4 && w[1] == "cut" && w[2] == "after" && ParseNumber(w[3], count) &&
                   count == std::floor(count)) {
            options.gate->CutAfter(int(count));
        } else if (w.size() == 2 && w[1] == "open") {
            options.gate->Open();
        } else if (w.size() == 3 && w[1] == "answer" && ParseNumber(w[2], count) && count == std::floor(count)) {
            options.gate->Answer(int(count));
        } else if (w.size() == 3 && w[1] == "slow" && ParseNumber(w[2], count)) {
            options.gate->Slow(count);
        } else if (w.size() == 2 && w[1] == "garble") {
            options.gate->Garble(true);
        } else if ((w.size() == 2 || w.size() == 3) && w[1] == "mix" &&
                   (w.size() == 2 || (ParseNumber(w[2], count) && count == std::floor(count)))) {
            options.gate->Mix(w.size() == 3 ? uint64_t(count) : options.seed);
        } else {
            error = "server cut | server cut after N | server open | server answer CODE | server slow SECONDS | "
                    "server garble | server mix [SEED]";
            return false;
        }
        Frame();
    } else if (c == "tokens") {
        bool all = w.size() == 3 && w[2] == "all";
        if (w.size() < 2 || w[1] != "expire" || (w.size() == 3 && !all) || w.size() > 3) {
            error = "tokens expire [all]";
            return false;
        }
        if (!options.expireTokens) {
            error = "tokens needs the driver's own server (no --server)";
            return false;
        }
        options.expireTokens(all);
        Frame();
    } else if (c == "rewards") {
        if (w.size() != 2 || w[1] != "waiting") {
            error = "rewards waiting";
            return false;
        }
        if (!options.waitingRewards) {
            error = "rewards needs the driver's own server (no --server)";
            return false;
        }
        error = options.waitingRewards();
        if (!error.empty()) return false;
        Frame();
    } else if (c == "progress") {
        double count = 0;
        static const std::set<std::string> kinds = {"trophies", "stages",   "silver",     "gold",
                                                    "cards",    "unlocks",  "xp",         "chips",
                                                    "league",   "missions", "duplicates", "accounts"};
        if (w.size() != 3 || !kinds.count(w[1]) || !ParseNumber(w[2], count) || count != std::floor(count) ||
            count < 0) {
            error = "progress trophies|stages|silver|gold|cards|unlocks|duplicates|xp|league|chips|missions|accounts N";
            return false;
        }
        if (!options.progress) {
            error = "progress needs the driver's own server (no --server)";
            return false;
        }
        error = options.progress(w[1], int(count));
        if (!error.empty()) return false;
        Frame();
    } else if (c == "tutorial") {
        if (w.size() == 2 && w[1] == "register") {
            // A first start that leaves the tutorial race for a plain new account, the hub opening with "".
            auto* bootstrap = Gearfang::Instance.Get();
            if (!bootstrap) {
                error = "the game has no start-up chain";
                return false;
            }
            bootstrap->StartTask(bootstrap->StartUserRegistrate(""));
            Frame();
            return true;
        }
        // What the tutorial race does when it ends: it raises the data store's flag and opens the menus.
        if (w.size() != 2 || w[1] != "complete") {
            error = "tutorial complete|register";
            return false;
        }
        auto* store = DataController::data.Get();
        auto* loader = SceneLoader::loader.Get();
        if (!store || !loader) {
            error = "the game has no data store or scene loader yet";
            return false;
        }
        store->CompleteRaceTutorial();
        loader->StartTask(loader->LoadScene("Menu", "TUTORIAL"));
        Frame();
    } else if (c == "touch") {
        if (!needs(2, "touch FILE")) return false;
        if (!std::ofstream(w[1], std::ios::app)) {
            error = "cannot write " + w[1];
            return false;
        }
    } else if (c == "restart") {
        if (!options.restart) {
            error = "this driver cannot restart the game";
            return false;
        }
        Restart();
    } else if (c == "campaign") {
        double chapters = 0, tries = 0, stages = 0;
        if (w.size() < 3 || w.size() > 4 || !ParseNumber(w[1], chapters) || !ParseNumber(w[2], tries) || chapters < 1 ||
            tries < 1 || (w.size() == 4 && (!ParseNumber(w[3], stages) || stages < 1))) {
            error = "campaign CHAPTERS MAX-TRIES [STAGES]";
            return false;
        }
        if (!Campaign(int(chapters), int(tries), int(stages), error)) return false;
    } else if (c == "monkey") {
        double seed = 0;
        if (!needs(2, "monkey SECONDS [SEED]") || !ParseNumber(w[1], seconds) ||
            (w.size() > 2 && (!ParseNumber(w[2], seed) || seed != std::floor(seed))))
            return error.empty() ? (error = "monkey SECONDS [SEED]", false) : false;
        if (!Monkey(seconds, w.size() > 2 ? uint64_t(seed) : options.seed, error)) return false;
    } else if (c == "memory") {
        // What the game holds now, for a measurement over many races.
        long pages = 0, resident = 0;
        if (std::ifstream statm("/proc/self/statm"); !(statm >> pages >> resident)) resident = 0;
        struct mallinfo2 heap = mallinfo2();
        std::printf("memory rss_mib %.1f heap_mib %.1f\n", double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576,
                    double(heap.uordblks + heap.hblkhd) / 1048576);
        std::fflush(stdout);
    } else {
        error = "unknown command '" + c + "'";
        return false;
    }
    return true;
}

bool Driver::Run(std::istream& script, const std::string& name) {
    std::string text;
    Line line;
    errorsSeen = Log::ErrorCount();
    Frame(); // the scene as a player first sees it: laid out and updated once
    while (std::getline(script, text)) {
        ++line.number;
        line.text = text;
        std::string error;
        if (!SplitLine(text, line.words, error)) {
        } else if (line.words.empty()) {
            continue;
        } else {
            try {
                Execute(line, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        if (error.empty() && Log::ErrorCount() > errorsSeen) error = "the engine logged: " + Log::LastError();
        if (!error.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n  %s\n%s", name.c_str(), line.number, error.c_str(), text.c_str(),
                         Screen().c_str());
            return false;
        }
        if (app->Quitting()) break;
    }
    return true;
}

} // namespace gf::drive

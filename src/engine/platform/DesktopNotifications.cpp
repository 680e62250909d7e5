/*
 * Keeps channels and scheduled notifications in memory and mirrors them in a text file, which the
 * constructor loads and changes rewrite as a whole. No timer runs here: Fire removes what has come
 * due when Schedule, IsScheduled or Scheduled is called. A notification that came due while the
 * program was closed therefore stays in the schedule until one of those calls.
 */
#include "engine/platform/DesktopNotifications.h"

#include "engine/base/Log.h"
#include "engine/platform/PlatformFiles.h"

#include <charconv>

namespace gf {
namespace {

// One record a line, fields split by tabs; a tab, line break or backslash inside a field is escaped.
std::string Escape(const std::string& s) {
    // Since no raw tab or line break survives inside a field, Load can cut the file at line breaks
    // first and SplitFields can cut at tabs.
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes Escape. The list starts with one empty field, so the first always exists. An unknown
// escape yields the character after the backslash, which also turns a doubled backslash into one;
// a lone backslash at the end stays.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            char n = line[++i];
            fields.back() += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

template <class T>
bool ParseInt(const std::string& text, T& out) {
    // The number must fill the whole field: "12x" and an empty text are both refused.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path f) : file(std::move(f)) {
    Load();
}

// A file that cannot be read leaves the schedule empty and ids starting at 1. Damaged lines are
// skipped one by one, so the records around them still load.
void DesktopNotifications::Load() {
    auto text = ReadWholeFile(file);
    if (!text) return;
    int line = 0;
    std::string_view rest = *text;
    while (!rest.empty()) {
        ++line;
        size_t end = rest.find('\n');
        std::string_view row = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (row.empty()) continue;
        auto f = SplitFields(row);
        int64_t seconds = 0;
        int id = 0;
        if (f[0] == "next" && f.size() == 2 && ParseInt(f[1], nextId)) continue;
        if (f[0] == "channel" && f.size() == 4) {
            channels[f[1]] = {f[1], f[2], f[3]};
            continue;
        }
        if (f[0] == "notification" && f.size() == 8 && ParseInt(f[1], id) && ParseInt(f[2], seconds)) {
            // The channel is the third value in the record but the last member set here; this
            // order and the one in Save must change together.
            LocalNotification n{f[4], f[5], f[6], f[7], WallClock::time_point(std::chrono::seconds(seconds)), f[3]};
            schedule[id] = std::move(n);
            // Keeps new ids above the loaded ones: with "next" at 4 and a record of id 7, the next
            // id is 8.
            nextId = std::max(nextId, id + 1);
            continue;
        }
        Log::Warning("{}:{}: a damaged notification record was skipped", file.string(), line);
    }
}

void DesktopNotifications::Save() {
    // The counter is stored too, so the id of a fired or cancelled notification is not handed out
    // again after a restart.
    std::string out = "next\t" + std::to_string(nextId) + "\n";
    for (auto& [id, c] : channels)
        out += "channel\t" + Escape(c.id) + "\t" + Escape(c.name) + "\t" + Escape(c.description) + "\n";
    for (auto& [id, n] : schedule) {
        // Fractions of a second are dropped, so after a reload a notification may come due up to a
        // second earlier.
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count();
        out += fmt::format("notification\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", id, seconds, Escape(n.channel),
                           Escape(n.title), Escape(n.text), Escape(n.smallIcon), Escape(n.largeIcon));
    }
    WriteFileAtomically(file, out);
}

void DesktopNotifications::Fire() {
    auto now = clock();
    bool changed = false;
    for (auto it = schedule.begin(); it != schedule.end();) {
        if (it->second.fireTime > now) {
            ++it;
            continue;
        }
        Log::Debug("notification {}: {} / {}", it->first, it->second.title, it->second.text);
        // erase returns the following entry, as the erased iterator is no longer valid.
        it = schedule.erase(it);
        changed = true;
    }
    // Queries call Fire too, so the file is written only when something left the schedule.
    if (changed) Save();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels[channel.id] = channel;
    Save();
}

// An unregistered channel brings a warning, but the notification is scheduled all the same.
int DesktopNotifications::Schedule(const LocalNotification& notification) {
    if (!notification.channel.empty() && !channels.contains(notification.channel))
        Log::Warning("notification \"{}\" goes through channel \"{}\", which was never registered", notification.title,
                     notification.channel);
    int id = nextId++;
    schedule[id] = notification;
    Save();
    // A time already past fires here at once; the caller still gets an id, for which IsScheduled
    // answers false.
    Fire();
    return id;
}

bool DesktopNotifications::IsScheduled(int id) {
    Fire();
    return schedule.contains(id);
}

// Does not call Fire, so a due notification not yet fired is removed without being logged.
void DesktopNotifications::Cancel(int id) {
    if (schedule.erase(id)) Save();
}

// Channels and the id counter stay.
void DesktopNotifications::CancelAll() {
    schedule.clear();
    Save();
}

std::map<int, LocalNotification> DesktopNotifications::Scheduled() {
    Fire();
    return schedule;
}

} // namespace gf

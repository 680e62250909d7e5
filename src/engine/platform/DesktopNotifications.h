#pragma once
// Notifications on the desktop: the schedule is kept in a file in the data folder, so it survives a
// restart as it would on a phone; one that comes due is logged and leaves the schedule.

#include "engine/platform/Notifications.h"

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace gf {

class DesktopNotifications final : public Notifications {
public:
    explicit DesktopNotifications(std::filesystem::path file);

    /// The wall clock that decides what has fired; tests set their own.
    std::function<WallClock::time_point()> clock = [] { return WallClock::now(); };

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification) override;
    bool IsScheduled(int id) override;
    void Cancel(int id) override;
    void CancelAll() override;

    /// Registered channels, by id.
    const std::map<std::string, NotificationChannel>& Channels() const { return channels; }
    /// The notifications still waiting, by id.
    std::map<int, LocalNotification> Scheduled();

private:
    void Load();
    void Save();
    /// Drops what has fired, logging it as a phone would show it.
    void Fire();

    std::filesystem::path file;
    std::map<std::string, NotificationChannel> channels;
    std::map<int, LocalNotification> schedule;
    int nextId = 1;
};

} // namespace gf

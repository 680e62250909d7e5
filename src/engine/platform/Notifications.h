#pragma once
// Local notifications: reminders the device shows at a set time, whether or not the game runs.

#include <chrono>
#include <string>

namespace gf {

using WallClock = std::chrono::system_clock;

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    std::string title, text;
    /// Names of icons the app ships: the small one in the status bar, the large one beside the text.
    std::string smallIcon, largeIcon;
    WallClock::time_point fireTime;
    /// The registered channel it goes through (Android groups notifications by channel).
    std::string channel;
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Returns the id that IsScheduled and Cancel take; ids are positive.
    virtual int Schedule(const LocalNotification& notification) = 0;
    /// True until the notification has fired or was cancelled.
    virtual bool IsScheduled(int id) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

} // namespace gf

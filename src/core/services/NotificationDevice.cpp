/*
 * Implements the two reminder back ends that NotificationManager drives through one interface. The
 * Android one forwards to the platform's notification service, and its Setup has to run before
 * anything is sent, since each reminder names the channel registered there. The iOS one only
 * counts and logs.
 */
#include "core/services/NotificationDevice.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace gf {

namespace {

Notifications* Service() {
    auto* platform = Platform::Current();
    return platform ? &platform->notifications() : nullptr;
}

} // namespace

void NotificationDeviceAndroid::Setup() {
    auto* service = Service();
    if (!service) return;
    // Ids from an earlier run are not kept here, so its reminders can only be cleared all
    // together.
    service->CancelAll();
    defaultChannel = NotificationChannel{"default_channel", "Default Channel", "Generic Notification"};
    service->RegisterChannel(*defaultChannel);
}

void NotificationDeviceAndroid::CancelNotification(int id) {
    auto* service = Service();
    // A slot may hold an id that is no longer pending, so it is checked first.
    if (service && service->IsScheduled(id)) service->Cancel(id);
}

int NotificationDeviceAndroid::SendNotification(const NotificationManagerSettings& settings, DateTime date) {
    auto* service = Service();
    if (!service) return 0;
    // The last value must equal the channel id registered in Setup.
    LocalNotification notification{settings.title,
                                   settings.message,
                                   settings.smallIcon,
                                   settings.largeIcon,
                                   std::chrono::time_point_cast<WallClock::duration>(date),
                                   "default_channel"};
    return service->Schedule(notification);
}

void NotificationDeviceIos::CancelNotification(int id) {
    Log::Debug("notifications: nothing to cancel for _notification_{}", id);
}

int NotificationDeviceIos::SendNotification(const NotificationManagerSettings&, DateTime) {
    // The counter only numbers the log lines; the id returned is 0 each time.
    ++notificationNumber;
    Log::Debug("notifications: _notification_{} not scheduled on this device", notificationNumber);
    return 0;
}

} // namespace gf

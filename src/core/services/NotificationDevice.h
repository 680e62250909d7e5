#pragma once
// Where reminders go: the device's local notifications. Android (and the desktop, through its own service)
// schedules real ones on one channel; the iOS back end schedules nothing yet.

#include "core/data/utilities/DateUtilities.h"
#include "engine/platform/Notifications.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

namespace gf {

/// One reminder as handed to the device.
struct NotificationManagerSettings {
    std::string title, message, smallIcon, largeIcon;
};

class NotificationDevice : public Behaviour {
public:
    virtual void Setup() = 0;
    virtual void CancelNotification(int id) = 0;
    /// Returns the new notification's id.
    virtual int SendNotification(const NotificationManagerSettings& settings, DateTime date) = 0;
};

class NotificationDeviceAndroid final : public NotificationDevice {
public:
    std::optional<NotificationChannel> defaultChannel;

    /// Clears everything of earlier runs and registers the channel.
    void Setup() override;
    void CancelNotification(int id) override;
    int SendNotification(const NotificationManagerSettings& settings, DateTime date) override;
};

class NotificationDeviceIos final : public NotificationDevice {
public:
    int notificationNumber = 0;

    void Setup() override {}
    void CancelNotification(int id) override;
    int SendNotification(const NotificationManagerSettings& settings, DateTime date) override;
};

} // namespace gf

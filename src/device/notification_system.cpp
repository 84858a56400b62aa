/*
 * Keeps the daily reminder in step with the player's choice: start() either cancels everything or
 * registers the channel and schedules a reminder, and setRemindersOn() saves the choice.
 */
#include "device/notification_system.hpp"

#include <chrono>

#include "platform/device/notifications.hpp"
#include "platform/engine/registry.hpp"
#include "platform/store/prefs.hpp"

namespace zorvane {

namespace {

const char* const kRemindersKey = "REMINDERS";
const char* const kChannelId = "example_channel_id";

zv::Notification reminder(zv::NotificationService& service) {
    zv::Notification n;
    n.title = "Tazzivo";
    n.text = "Come on! Lets Face The Challenges";
    n.smallIcon = "icon_1";
    n.largeIcon = "icon_2";
    n.fireTime = service.now() + std::chrono::hours(24);
    n.showTimestamp = true;
    return n;
}

}  // namespace

bool NotificationSystem::remindersOn() {
    // A closed store is not read at all, and a missing key falls back to 1, so both count as on.
    return !zv::Prefs::isOpen() || zv::Prefs::getInt(kRemindersKey, 1) != 0;
}

void NotificationSystem::setRemindersOn(bool on) {
    if (zv::Prefs::isOpen()) zv::Prefs::setInt(kRemindersKey, on ? 1 : 0);
    // Switching on schedules nothing here; the next start() does that.
    if (!on) zv::notifications().cancelAll();
}

void NotificationSystem::start() {
    zv::NotificationService& service = zv::notifications();
    if (disabledForThisRun || !remindersOn()) {
        service.cancelAll();
        return;
    }
    service.registerChannel(
        {kChannelId, "Default Channel", "Generic Notifications", zv::NotificationImportance::High});
    const zv::Notification n = reminder(service);
    const int id = service.schedule(n, kChannelId);
    // The first schedule() also serves as a probe. Only when the service confirms it is everything
    // cancelled, and since cancelAll() removes the new reminder too, the same n is scheduled again
    // with the same fire time.
    if (service.status(id) == zv::NotificationStatus::Scheduled) {
        service.cancelAll();
        service.schedule(n, kChannelId);
    }
}

ZV_COMPONENT(NotificationSystem, f) {}

}  // namespace zorvane

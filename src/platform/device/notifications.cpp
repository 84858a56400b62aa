/*
 * Holds the one current notification service and implements the null and in-memory ones. Callers
 * reach the current service through notifications(), which starts out as the null service. The
 * in-memory service keeps a notification in pending_ until its own clock reaches the fire time,
 * then moves it to delivered_. Scheduling, asking for a status and advancing the clock each
 * trigger that move.
 */
#include "platform/device/notifications.hpp"

#include <algorithm>

namespace zv {

namespace {

class NullNotificationService : public NotificationService {
  public:
    void registerChannel(const NotificationChannel&) override {}
    int schedule(const Notification&, const std::string&) override { return 0; }
    NotificationStatus status(int) override { return NotificationStatus::Unavailable; }
    void cancelAll() override {}
};

std::unique_ptr<NotificationService>& current() {
    static std::unique_ptr<NotificationService> s = makeNullNotificationService();
    return s;
}

}  // namespace

std::unique_ptr<NotificationService> makeNullNotificationService() {
    return std::make_unique<NullNotificationService>();
}

NotificationService& notifications() {
    return *current();
}

// Replacing the service destroys the previous one, so a reference obtained earlier from
// notifications() must not be used afterwards.
void setNotificationService(std::unique_ptr<NotificationService> service) {
    current() = service ? std::move(service) : makeNullNotificationService();
}

// ---- In memory ----

void MemoryNotificationService::registerChannel(const NotificationChannel& channel) {
    auto it =
        std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
}

int MemoryNotificationService::schedule(const Notification& n, const std::string& channelId) {
    pending_.push_back({nextId_, channelId, n});
    // A fire time that is not after now_ is delivered at once, so the returned id may already have
    // the status Delivered.
    deliverDue();
    return nextId_++;
}

NotificationStatus MemoryNotificationService::status(int id) {
    deliverDue();
    if (!statusKnown_) return NotificationStatus::Undetermined;
    auto has = [id](const std::vector<Pending>& v) {
        return std::any_of(v.begin(), v.end(), [id](const Pending& p) { return p.id == id; });
    };
    if (has(pending_)) return NotificationStatus::Scheduled;
    if (has(delivered_)) return NotificationStatus::Delivered;
    return NotificationStatus::Undetermined;
}

void MemoryNotificationService::cancelAll() {
    // Delivered entries stay; a cancelled id is in neither list afterwards and reads as
    // Undetermined.
    pending_.clear();
}

void MemoryNotificationService::advance(std::chrono::system_clock::duration d) {
    now_ += d;
    deliverDue();
}

std::vector<MemoryNotificationService::Pending> MemoryNotificationService::pending() const {
    return pending_;
}

void MemoryNotificationService::deliverDue() {
    // The stable sort keeps notifications with equal fire times in the order they were scheduled.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    // A fire time equal to now_ counts as due: with the clock at 10 and times 8, 10 and 12, the
    // first two move and 12 stays.
    auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                   [this](const Pending& p) { return p.notification.fireTime > now_; });
    delivered_.insert(delivered_.end(), pending_.begin(), firstLater);
    pending_.erase(pending_.begin(), firstLater);
}

}  // namespace zv

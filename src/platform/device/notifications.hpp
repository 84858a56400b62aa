#pragma once
// Local reminders: a channel to post on, notifications scheduled for a time, their status, and
// cancelling all of the game's. One service is current at a time: the desktop's (the session's
// service manager fires the reminder even while the game is closed), one in memory for tests, or
// none (headless runs), which schedules nothing.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zv {

/// How insistently a channel's notifications are shown.
enum class NotificationImportance { Low, Default, High };

/// What the service can tell about a scheduled notification.
enum class NotificationStatus { Unavailable, Undetermined, Scheduled, Delivered };

/// A named stream of notifications; the desktop shows the channel's importance as urgency.
struct NotificationChannel {
    std::string id;           ///< what notifications name when they are scheduled
    std::string name;         ///< shown to the player where the desktop lists channels
    std::string description;  ///< what the channel carries
    NotificationImportance importance = NotificationImportance::Default;
};

/// One notification to show at `fireTime`.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;  ///< picture name in the game's art ("icon_1")
    std::string largeIcon;  ///< picture name in the game's art ("icon_2")
    std::chrono::system_clock::time_point fireTime;
    bool showTimestamp = true;
};

/// The contract of a notification backend. Every call returns at once; failures are logged by the
/// backend and never thrown.
class NotificationService {
  public:
    virtual ~NotificationService() = default;
    /// The clock the fire times are read against.
    virtual std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now(); }
    /// Registers (or updates) a channel.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    /// Schedules `n` on channel `channelId`; returns its id (meaningless when the service is unavailable).
    virtual int schedule(const Notification& n, const std::string& channelId) = 0;
    /// What the service knows of notification `id`.
    virtual NotificationStatus status(int id) = 0;
    /// Cancels every pending notification of the game.
    virtual void cancelAll() = 0;
};

/// A service that schedules nothing and answers Unavailable: headless runs and the default.
std::unique_ptr<NotificationService> makeNullNotificationService();

/// The desktop's service: transient user timers of the session's service manager that show the
/// notification through the freedesktop notification service. When either is missing its status is
/// Unavailable, it logs one line saying why, and it changes nothing.
std::unique_ptr<NotificationService> makeDesktopNotificationService();

/// A service in memory with a clock the owner moves (tests).
class MemoryNotificationService : public NotificationService {
  public:
    struct Pending {
        int id;
        std::string channelId;
        Notification notification;
    };
    explicit MemoryNotificationService(std::chrono::system_clock::time_point start) : now_(start) {}

    std::chrono::system_clock::time_point now() const override { return now_; }
    void registerChannel(const NotificationChannel& channel) override;
    int schedule(const Notification& n, const std::string& channelId) override;
    NotificationStatus status(int id) override;
    void cancelAll() override;

    /// Moves the clock; notifications due by then count as delivered.
    void advance(std::chrono::system_clock::duration d);
    /// Makes status() answer Undetermined, as a service that cannot tell would.
    void setStatusKnown(bool known) { statusKnown_ = known; }
    /// The notifications not yet due, in the order they fall due.
    std::vector<Pending> pending() const;
    /// The notifications shown so far, in the order they became due.
    const std::vector<Pending>& delivered() const { return delivered_; }
    /// The channels registered so far (latest registration of each id).
    const std::vector<NotificationChannel>& channels() const { return channels_; }

  private:
    void deliverDue();

    std::chrono::system_clock::time_point now_;
    bool statusKnown_ = true;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<Pending> pending_;
    std::vector<Pending> delivered_;
};

/// The current service (the null one until a program installs another).
NotificationService& notifications();
/// Installs `service` as the current one; null restores the null service.
void setNotificationService(std::unique_ptr<NotificationService> service);

}  // namespace zv

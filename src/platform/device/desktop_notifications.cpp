// Reminders on a Linux desktop. Each notification is a transient timer of the user's service
// manager ("zorvane-reminder-<id>.timer") whose service runs notify-send at the fire time, so the
// reminder appears even when the game is no longer running. Programs are run with argument vectors.

#include <time.h>

#include <map>
#include <optional>
#include <sstream>

#include "platform/device/notifications.hpp"
#include "platform/device/process.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"

namespace zv {

namespace {

const char* const kUnitPrefix = "zorvane-reminder-";

// The service manager expands % specifiers and $ variables in a unit's command line: keep both
// literal in what we pass through it.
std::string literalForUnit(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '%' || c == '$') out += c;
        out += c;
    }
    return out;
}

std::string localCalendarTime(std::chrono::system_clock::time_point t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

const char* urgencyOf(NotificationImportance i) {
    switch (i) {
        case NotificationImportance::Low:
            return "low";
        // A high-importance reminder pops up; "critical" would keep it on screen until dismissed.
        case NotificationImportance::Default:
        case NotificationImportance::High:
            return "normal";
    }
    return "normal";
}

std::map<std::string, std::string> properties(const std::string& output) {
    std::map<std::string, std::string> props;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) props[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return props;
}

class DesktopNotificationService : public NotificationService {
  public:
    void registerChannel(const NotificationChannel& channel) override {
        if (available()) channels_[channel.id] = channel;
    }

    int schedule(const Notification& n, const std::string& channelId) override {
        if (!available()) return 0;
        const int id = nextId();
        const auto channel = channels_.find(channelId);
        const auto importance =
            channel != channels_.end() ? channel->second.importance : NotificationImportance::Default;
        std::vector<std::string> argv = {
            "systemd-run",
            "--user",
            "--quiet",
            "--unit=" + unitOf(id),
            "--description=Zorvane reminder",
            "--on-calendar=" + localCalendarTime(n.fireTime),
            "--timer-property=AccuracySec=1s",
            "--",
        };
        for (const std::string& a :
             {*notifySend_, std::string("--app-name=Zorvane"),
              std::string("--urgency=") + urgencyOf(importance),
              "--icon=" +
                  Assets::path("art/" + (n.largeIcon.empty() ? n.smallIcon : n.largeIcon) + ".png").string(),
              n.title, n.text})
            argv.push_back(literalForUnit(a));
        const auto r = runProgram(argv);
        if (!r || r->exitCode != 0) {
            Log::warning("could not schedule a reminder with the service manager (systemd-run exit " +
                         std::to_string(r ? r->exitCode : -1) + ")");
            return 0;
        }
        fireTimes_[id] = n.fireTime;
        return id;
    }

    NotificationStatus status(int id) override {
        if (!available()) return NotificationStatus::Unavailable;
        const auto r = runProgram({"systemctl", "--user", "show", "--property=LoadState,ActiveState,SubState",
                                   "--", unitOf(id) + ".timer"});
        if (!r || r->exitCode != 0) return NotificationStatus::Undetermined;
        auto p = properties(r->output);
        if (p["ActiveState"] == "active" && p["SubState"] == "waiting") return NotificationStatus::Scheduled;
        if (p["SubState"] == "elapsed" || p["SubState"] == "running") return NotificationStatus::Delivered;
        // A transient timer is unloaded once it has fired: gone after its fire time means shown.
        const auto fire = fireTimes_.find(id);
        if (p["LoadState"] == "not-found" && fire != fireTimes_.end() && fire->second <= now())
            return NotificationStatus::Delivered;
        return NotificationStatus::Undetermined;
    }

    void cancelAll() override {
        if (!available()) return;
        // systemctl matches the pattern against the loaded units itself; no shell is involved.
        runProgram({"systemctl", "--user", "stop", "--", std::string(kUnitPrefix) + "*.timer"});
        fireTimes_.clear();
    }

  private:
    static std::string unitOf(int id) { return kUnitPrefix + std::to_string(id); }

    // Ids stay apart across runs (seconds of the clock) and within a second (a counter).
    int nextId() {
        const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
        return static_cast<int>((secs % 100'000'000) * 10 + (counter_++ % 10));
    }

    bool available() {
        if (checked_) return !why_;
        checked_ = true;
        notifySend_ = findProgram("notify-send");
        if (!findProgram("systemd-run") || !findProgram("systemctl"))
            why_ = "no user service manager (systemd-run or systemctl is missing)";
        else if (!notifySend_)
            why_ = "no notification tool (notify-send is missing)";
        else if (auto r = runProgram({"systemctl", "--user", "show-environment"}); !r || r->exitCode != 0)
            why_ = "the user service manager is not running";
        if (why_) Log::info("reminders are unavailable: " + *why_);
        return !why_;
    }

    bool checked_ = false;
    std::optional<std::string> why_;
    std::optional<std::string> notifySend_;
    std::map<std::string, NotificationChannel> channels_;
    std::map<int, std::chrono::system_clock::time_point> fireTimes_;
    int counter_ = 0;
};

}  // namespace

std::unique_ptr<NotificationService> makeDesktopNotificationService() {
    return std::make_unique<DesktopNotificationService>();
}

}  // namespace zv

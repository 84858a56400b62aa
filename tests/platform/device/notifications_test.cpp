// Reminders: the in-memory service the game's tests use, the desktop backend on whatever this
// machine has, and the program runner that backend relies on.

#include "platform/device/notifications.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/device/process.hpp"
#include "platform/engine/log.hpp"

namespace {

using namespace std::chrono_literals;
using zv::NotificationStatus;

zv::Notification dueIn(zv::NotificationService& s, std::chrono::hours h) {
    zv::Notification n;
    n.title = "t";
    n.fireTime = s.now() + h;
    return n;
}

TEST(MemoryNotifications, ScheduledUntilDueThenDeliveredAndCancelledOnlyWhilePending) {
    zv::MemoryNotificationService s(std::chrono::system_clock::time_point{} + 1000h);
    const int early = s.schedule(dueIn(s, 1h), "c");
    const int late = s.schedule(dueIn(s, 24h), "c");
    EXPECT_NE(early, late);
    EXPECT_EQ(s.status(early), NotificationStatus::Scheduled);
    s.advance(2h);
    EXPECT_EQ(s.status(early), NotificationStatus::Delivered);
    EXPECT_EQ(s.status(late), NotificationStatus::Scheduled);
    s.cancelAll();
    EXPECT_TRUE(s.pending().empty());
    EXPECT_EQ(s.delivered().size(), 1u);  // what was shown stays shown
    EXPECT_EQ(s.status(late), NotificationStatus::Undetermined);
    s.setStatusKnown(false);
    EXPECT_EQ(s.status(s.schedule(dueIn(s, 1h), "c")), NotificationStatus::Undetermined);
}

// On a desktop with a user service manager the reminder becomes a real timer, which the test finds
// and cancels; without one (a container, a bare CI machine) the service says so once and does nothing.
TEST(DesktopNotifications, SchedulesARealTimerOrIsUnavailableWithOneLine) {
    std::vector<std::string> lines;
    zv::Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    auto s = zv::makeDesktopNotificationService();
    s->registerChannel(
        {"test_channel", "Test", "Zorvane's notification test", zv::NotificationImportance::Low});
    const int id = s->schedule(dueIn(*s, 24h), "test_channel");
    const NotificationStatus status = s->status(id);
    if (status == NotificationStatus::Unavailable) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("reminders are unavailable"), std::string::npos) << lines[0];
        s->cancelAll();
        EXPECT_EQ(lines.size(), 1u) << "an unavailable service logs once";
    } else {
        EXPECT_EQ(status, NotificationStatus::Scheduled);
        s->cancelAll();
        EXPECT_NE(s->status(id), NotificationStatus::Scheduled);
    }
    zv::Log::setSink(nullptr);
}

TEST(Programs, ArgumentsReachTheProgramVerbatimWithoutAShell) {
    const auto r = zv::runProgram({"printf", "%s|", "two words", "$HOME;echo x", "'quoted'", "*"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->exitCode, 0);
    EXPECT_EQ(r->output, "two words|$HOME;echo x|'quoted'|*|");
}

TEST(Programs, ExitCodesTimeOutsAndMissingPrograms) {
    EXPECT_EQ(zv::runProgram({"false"})->exitCode, 1);
    const auto slow = zv::runProgram({"sleep", "5"}, 100ms);
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->exitCode, -1);  // killed at the time-out
    EXPECT_FALSE(zv::runProgram({"zorvane-no-such-program"}));
    EXPECT_FALSE(zv::runProgram({}));
    EXPECT_FALSE(zv::findProgram("zorvane-no-such-program"));
    EXPECT_TRUE(zv::findProgram("sh"));
}

}  // namespace

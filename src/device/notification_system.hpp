#pragma once
// The reminder that brings the player back a day later. Each time its scene starts it schedules
// the reminder one day ahead; when the service confirms the reminder is scheduled, every earlier
// one is cancelled first, so one reminder is pending, due a day after the latest start. A service
// that cannot tell adds the new reminder to those already pending.
//
// The player can switch reminders off (the store key "REMINDERS" = 0; absent means on), and a run
// can be started without them (`--no-reminder`): then nothing is scheduled and pending reminders
// are cancelled.

#include "platform/engine/component.hpp"

namespace zorvane {

class NotificationSystem : public zv::Component {
  public:
    /// Set for a run started without reminders.
    static inline bool disabledForThisRun = false;

    /// True when the player has not switched reminders off (a closed store reads as on).
    static bool remindersOn();
    /// Saves the player's choice; switching off cancels every pending reminder.
    static void setRemindersOn(bool on);

    void start() override;  ///< schedules the reminder (or cancels all when reminders are off)
};

}  // namespace zorvane

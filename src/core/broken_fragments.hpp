#pragma once
// Clearing away the fragments of broken bottles: every shatter component listed in
// Global::brokenBotList deletes its fragments (a second deletion does nothing).

namespace zorvane {

/// Asks every listed shatter component that still exists to delete its fragments.
void deleteBrokenFragments();

}  // namespace zorvane

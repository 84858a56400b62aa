// `zorvane prefs …`: reads and writes the progress store from the command line.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zorvane {

/// Exit codes of runPrefsCommand.
enum PrefsExit : int {
    kPrefsOk = 0,          ///< done
    kPrefsStoreError = 1,  ///< the store could not be opened, read or written (message on err)
    kPrefsUsage = 2,       ///< bad arguments (usage on err); the store was not touched
    kPrefsNotSet = 3,      ///< `get` of a key that holds nothing (a note on err, nothing on out)
};

/// Runs `prefs list | get KEY | set KEY INT | set-string KEY TEXT`; args are the words after
/// "prefs". Opens the process-wide store in dataDir for the command and closes it afterwards.
///  - list: one "KEY VALUE" line per key, sorted by key; strings are quoted ("Y") so that they
///    differ from numbers, and a key with spaces, quotes or control characters is quoted too.
///  - get: the value alone on one line (a string unquoted).
///  - set / set-string: store the value, durable on return; prints nothing.
/// Returns one of PrefsExit.
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

} // namespace zorvane

// zv::Prefs: the progress store, one process-wide key/value table kept between runs.
//
// Keys are texts; each key holds either a 32-bit integer or a string. Every write is committed
// to disk before the call returns, so a crash or a killed process right after it loses nothing.
// Reads never touch the disk: the store reads its whole table when it opens and keeps it in
// memory, written through, so a frame may read it as often as it likes. Values another process
// writes meanwhile are seen at the next open.
// All calls are safe from any thread; the game uses them from the main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/store_error.hpp"

namespace zv {

/// The progress store. Use it between open()/openInMemory() and close(); any other call made
/// while the store is closed throws StoreError, so that no write is ever dropped unnoticed.
///
/// A key holds one kind of value. Reading it as the other kind sees no value of that kind:
/// getInt() of a string key gives the default, getString() of an integer key gives nothing,
/// and hasKey() is true for both. Writing either kind replaces the key's value and its kind.
class Prefs {
  public:
    /// One stored key with its value, as list() returns it.
    struct Entry {
        std::string key;                       ///< the key, as written
        std::variant<int, std::string> value;  ///< the integer or the string stored under it
    };

    // Opening and closing
    /// Opens (creating when missing) dataDir/progress.db, creating dataDir too; closes any
    /// store open before. Throws StoreError naming the file when it cannot be opened (the store
    /// then stays closed and the file is left untouched), or when progress.db is not a valid
    /// store: then the damaged file (with its -wal/-shm companions) has been moved aside to
    /// progress.db.damaged-<UTC time>, a new empty store has been started and IS open, and
    /// the error's wasRecovered() is true and its message tells the player both.
    static void open(const std::filesystem::path& dataDir);
    /// Opens the store in dataDir for reading only (the reading commands): nothing is created,
    /// written or moved, so a player without write permission can still read it. A folder with
    /// no store reads as an empty store. Throws StoreError naming the file when it cannot be read
    /// or is damaged (it is left as it is); writes to a store opened so throw StoreError.
    static void openForReading(const std::filesystem::path& dataDir);
    /// Opens a fresh, empty store that lives in memory only (tests, tools); closes any before.
    static void openInMemory();
    /// Opens an in-memory copy of the store in dataDir, its write-ahead log included, so a tool
    /// shows the player's progress and changes nothing on disk. The file is only read. Returns false
    /// (and leaves an empty in-memory store open) when there is no store there or it cannot be read.
    static bool openCopyOf(const std::filesystem::path& dataDir);
    /// Closes the store; every write is already on disk. Does nothing when it is closed.
    static void close();
    /// True between a successful (or recovered) open and close().
    static bool isOpen();
    /// The file of the open store; empty when closed or in memory.
    static std::filesystem::path getFilePath();

    // Values
    /// The integer stored under key, or defaultValue when the key is absent or holds a string.
    static int getInt(std::string_view key, int defaultValue = 0);
    /// Stores an integer under key, replacing whatever it held; durable when it returns.
    static void setInt(std::string_view key, int value);
    /// The string stored under key; nothing when the key is absent or holds an integer.
    static std::optional<std::string> getString(std::string_view key);
    /// Stores a string under key, replacing whatever it held; durable when it returns.
    static void setString(std::string_view key, std::string_view value);
    /// True when key holds a value of either kind.
    static bool hasKey(std::string_view key);
    /// Every stored key with its value, sorted by key (byte order).
    static std::vector<Entry> list();
    /// Runs `listener` after every write committed to a store on disk (the browser build copies the
    /// store's files to lasting storage there); null runs nothing. Not called for a failed write or
    /// for a store in memory.
    static void setCommitListener(std::function<void()> listener);

    // Locations
    /// The player's data folder: $XDG_DATA_HOME/zorvane when that is set to an absolute path,
    /// else ~/.local/share/zorvane (home from homeFolder()). Not created here: open() does that.
    /// Throws StoreError when there is no home folder to put it in.
    static std::filesystem::path defaultDataDir();
};

}  // namespace zv

#include "platform/store/prefs.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/engine/user_folders.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.db";
// Raised only by a future layout that this build cannot read: such a store is never touched.
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;

// The table refuses anything but text and 32-bit integers, so every stored value reads back.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer'"
    "  AND value BETWEEN -2147483648 AND 2147483647))"
    ") WITHOUT ROWID";

// What went wrong while opening: a damaged file is moved aside, any other failure leaves the
// file where it is (it may well be fine once the disk, the permissions or the other user are).
struct OpenFailure {
    bool damaged = false;
    std::string reason;
};

using Value = std::variant<int, std::string>;

// The open database and every value in it. Reads come from `values` (a frame may read the store
// many times); writes go to the database first and reach `values` once they are committed.
struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* putStmt = nullptr;
    sqlite3_stmt* listStmt = nullptr;
    fs::path file;                                     // empty for the in-memory store
    std::map<std::string, Value, std::less<>> values;  // byte order, as the table sorts its keys
};

std::mutex storeMutex;
Store store;
// A function's static: the browser build sets the listener from another file's static initialiser.
std::function<void()>& commitListener() {
    static std::function<void()> listener;
    return listener;
}

bool isDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure failureOf(sqlite3* db, int code) {
    return {isDamageCode(code), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

void closeStore(Store& s) {
    sqlite3_finalize(s.putStmt);
    sqlite3_finalize(s.listStmt);
    sqlite3_close_v2(s.db);
    s = Store{};
}

// Runs a statement that returns at most one row of one column and hands back that column as
// text (empty when there is no row).
std::optional<OpenFailure> queryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    rc = sqlite3_step(stmt);
    result.clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0))
            result = reinterpret_cast<const char*>(text);
        rc = SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return failureOf(db, rc);
    return std::nullopt;
}

std::optional<OpenFailure> exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failureOf(db, rc);
    return std::nullopt;
}

// Checks that an existing file really is our store before anything is written to it.
std::optional<OpenFailure> checkContents(sqlite3* db) {
    std::string text;
    if (auto f = queryText(db, "PRAGMA quick_check", text)) return f;
    if (text != "ok") return OpenFailure{true, "integrity check failed: " + text};
    if (auto f = queryText(db, "PRAGMA user_version", text)) return f;
    if (std::atoi(text.c_str()) > kSchemaVersion)
        return OpenFailure{false, "it was written by a newer version of the game"};
    if (auto f = queryText(db, "SELECT count(*) FROM sqlite_schema", text)) return f;
    const bool empty = text == "0";
    if (auto f = queryText(
            db, "SELECT group_concat(name || ':' || type, ',') FROM pragma_table_info('prefs')", text))
        return f;
    if (!empty && text.rfind("key:TEXT,value:", 0) != 0)
        return OpenFailure{true, "it holds no progress table"};
    return std::nullopt;
}

std::optional<OpenFailure> prepareStatements(Store& s) {
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&s.putStmt, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&s.listStmt, "SELECT key, value FROM prefs ORDER BY key"},
    };
    for (const auto& st : statements) {
        const int rc = sqlite3_prepare_v3(s.db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
        if (rc != SQLITE_OK) return failureOf(s.db, rc);
    }
    return std::nullopt;
}

std::string columnString(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                           : std::string();
}

// Reads every stored value into `s.values`.
std::optional<OpenFailure> loadValues(Store& s) {
    s.values.clear();
    int rc;
    while ((rc = sqlite3_step(s.listStmt)) == SQLITE_ROW) {
        Value v = sqlite3_column_type(s.listStmt, 1) == SQLITE_INTEGER
                      ? Value(sqlite3_column_int(s.listStmt, 1))
                      : Value(columnString(s.listStmt, 1));
        s.values.insert_or_assign(columnString(s.listStmt, 0), std::move(v));
    }
    sqlite3_reset(s.listStmt);
    if (rc != SQLITE_DONE) return failureOf(s.db, rc);
    return std::nullopt;
}

// Opens the database at `name` into `s`; on failure `s` stays closed.
std::optional<OpenFailure> openDatabase(Store& s, const std::string& name, bool inMemory) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                      (inMemory ? SQLITE_OPEN_MEMORY : 0);
    int rc = sqlite3_open_v2(name.c_str(), &s.db, flags, nullptr);
    std::optional<OpenFailure> failure;
    if (rc != SQLITE_OK) {
        failure = failureOf(s.db, rc);
    } else {
        sqlite3_extended_result_codes(s.db, 1);
        sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
        failure = checkContents(s.db);
        if (!failure && sqlite3_db_readonly(s.db, "main") == 1)
            failure = OpenFailure{false, "the file cannot be written"};
        // WAL with synchronous=FULL syncs the log on every commit: a write is on disk once the
        // call returns, and a reader (the prefs command) never blocks the game.
        if (!failure) failure = exec(s.db, "PRAGMA journal_mode = WAL");
        if (!failure) failure = exec(s.db, "PRAGMA synchronous = FULL");
        if (!failure) failure = exec(s.db, kCreateTable);
        if (!failure) failure = exec(s.db, "PRAGMA user_version = 1");
        if (!failure) failure = prepareStatements(s);
        if (!failure) failure = loadValues(s);
    }
    if (failure) closeStore(s);
    return failure;
}

fs::path companion(const fs::path& file, const char* suffix) {
    return file.string() + suffix;
}

// The file as an SQLite URI: the characters a URI gives a meaning to are escaped.
std::string fileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// Opens the store file for reading only: nothing is created, changed or moved. A store closed
// cleanly has no log: it is read as it stands, without the lock files SQLite would otherwise add
// (so a folder the reader cannot write to is no obstacle). A store with a log, the game perhaps
// still running, is read through its log. A store that never had a value written has no table:
// `s` then stays closed and nothing fails.
std::optional<OpenFailure> openDatabaseForReading(Store& s, const fs::path& file) {
    std::error_code ec;
    const bool logged = fs::exists(companion(file, "-wal"), ec);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileUri(file, logged ? "" : "?immutable=1").c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    s.db = db;
    std::optional<OpenFailure> failure;
    std::string tables;
    if (rc != SQLITE_OK) {
        failure = failureOf(db, rc);
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        failure = checkContents(db);
        if (!failure)
            failure = queryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
        if (!failure && tables != "0") failure = prepareStatements(s);
        if (!failure && tables != "0") failure = loadValues(s);
    }
    if (failure || tables == "0") closeStore(s);
    return failure;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the store file and its write-ahead log to a name no file has yet; returns the new name.
// The log comes from `logCopy` when SQLite has already removed it.
fs::path moveAside(const fs::path& file, const fs::path& logCopy) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    fs::path target = base;
    for (int n = 1; fs::exists(target) || fs::exists(companion(target, "-wal")); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec)
        throw StoreError("The progress store " + file.string() +
                         " is damaged and could not be moved aside (" + ec.message() +
                         "); it was left as it is and no progress can be saved.");
    const fs::path log = fs::exists(companion(file, "-wal"), ec) ? companion(file, "-wal") : logCopy;
    if (!log.empty() && fs::exists(log, ec)) fs::rename(log, companion(target, "-wal"), ec);
    fs::remove(companion(file, "-shm"), ec);  // an index of the old log, rebuilt from the log
    return target;
}

Store& openStore() {
    if (store.db == nullptr)
        throw StoreError("The progress store is used before it was opened (call Prefs::open first).");
    return store;
}

[[noreturn]] void throwWriteError(const Store& s, std::string_view key) {
    throw StoreError("Could not save \"" + std::string(key) + "\" in the progress store " +
                     (s.file.empty() ? std::string("in memory") : s.file.string()) + ": " +
                     sqlite3_errmsg(s.db));
}

// Resets the statement and clears its bindings whichever way the caller leaves.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The stored value of key, or null.
const Value* findKey(const Store& s, std::string_view key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &it->second;
}

void put(std::string_view key, const std::variant<int, std::string_view>& value) {
    std::function<void()> listener;
    {
        std::lock_guard lock(storeMutex);
        Store& s = openStore();
        StatementUse use{s.putStmt};
        bindKey(s.putStmt, key);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s.putStmt, 2, *i);
        } else {
            const std::string_view text = std::get<std::string_view>(value);
            sqlite3_bind_text(s.putStmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(s.putStmt) != SQLITE_DONE) throwWriteError(s, key);
        Value stored = std::holds_alternative<int>(value)
                           ? Value(std::get<int>(value))
                           : Value(std::string(std::get<std::string_view>(value)));
        if (auto it = s.values.find(key); it != s.values.end())
            it->second = std::move(stored);
        else
            s.values.emplace(std::string(key), std::move(stored));
        if (!s.file.empty()) listener = commitListener();
    }
    // Outside the lock: the listener may read the store.
    if (listener) listener();
}

}  // namespace

void Prefs::open(const std::filesystem::path& dataDir) {
    std::lock_guard lock(storeMutex);
    closeStore(store);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec)
        throw StoreError("Could not create the data folder " + dataDir.string() + ": " + ec.message() + ".");
    const fs::path file = dataDir / kFileName;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
        throw StoreError("The progress store " + file.string() + " is not a file; it was left as it is.");

    // SQLite drops the write-ahead log of a file it cannot read when the connection closes: keep
    // a copy of a log left by a crash until the store has proved sound, so nothing of it is lost.
    const fs::path log = companion(file, "-wal");
    fs::path logCopy;
    if (fs::exists(log, ec)) {
        logCopy = companion(file, "-wal.kept");
        fs::copy_file(log, logCopy, fs::copy_options::overwrite_existing, ec);
        if (ec)
            throw StoreError("Could not open the progress store " + file.string() + " (its log " +
                             log.string() + " cannot be copied: " + ec.message() +
                             "); it was left as it is.");
    }
    auto failure = openDatabase(store, file.string(), false);
    if (!logCopy.empty() && (!failure || !failure->damaged)) {
        // A store left alone gets its log back as it was; a sound one has taken the log in.
        if (failure && !fs::exists(log, ec)) fs::rename(logCopy, log, ec);
        fs::remove(logCopy, ec);
    }
    if (!failure) {
        store.file = file;
        return;
    }
    if (!failure->damaged)
        throw StoreError("Could not open the progress store " + file.string() + " (" + failure->reason +
                         "); it was left as it is.");

    // Nothing of a damaged store is thrown away: it is kept beside the new one for repair.
    const fs::path kept = moveAside(file, logCopy);
    if (auto again = openDatabase(store, file.string(), false))
        throw StoreError("The progress store " + file.string() + " was damaged (" + failure->reason +
                         ") and was kept as " + kept.string() +
                         ", but a new one could not be started: " + again->reason + ".");
    store.file = file;
    throw StoreError("The progress store " + file.string() + " was damaged (" + failure->reason +
                         "). It was kept as " + kept.string() +
                         " and a new, empty progress store was started.",
                     kept);
}

void Prefs::openForReading(const std::filesystem::path& dataDir) {
    std::lock_guard lock(storeMutex);
    closeStore(store);
    std::error_code ec;
    const fs::file_status folder = fs::status(dataDir, ec);
    if ((ec && ec != std::errc::no_such_file_or_directory) ||
        (fs::exists(folder) && !fs::is_directory(folder)))
        throw StoreError("Could not read the data folder " + dataDir.string() + ": " +
                         (ec ? ec.message() : std::string("it is not a folder")) + ".");
    const fs::path file = dataDir / kFileName;
    const bool present = fs::exists(file, ec);
    if (present && !fs::is_regular_file(file, ec))
        throw StoreError("The progress store " + file.string() + " is not a file; it was left as it is.");
    if (present) {
        if (auto failure = openDatabaseForReading(store, file))
            throw StoreError(std::string(failure->damaged
                                             ? "The progress store " + file.string() + " is damaged ("
                                             : "Could not read the progress store " + file.string() + " (") +
                             failure->reason + "); it was left as it is.");
    }
    if (store.db != nullptr) {
        store.file = file;
        return;
    }
    if (auto empty = openDatabase(store, ":memory:", true))
        throw StoreError("Could not start an in-memory progress store: " + empty->reason + ".");
}

void Prefs::openInMemory() {
    std::lock_guard lock(storeMutex);
    closeStore(store);
    if (auto failure = openDatabase(store, ":memory:", true))
        throw StoreError("Could not start an in-memory progress store: " + failure->reason + ".");
}

bool Prefs::openCopyOf(const std::filesystem::path& dataDir) {
    openInMemory();
    std::lock_guard lock(storeMutex);
    std::error_code ec;
    const fs::path file = dataDir / kFileName;
    if (!fs::is_regular_file(file, ec)) return false;
    sqlite3* source = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        !checkContents(source)) {
        // The backup reads through the log, so writes not yet folded into the file come along.
        if (sqlite3_backup* b = sqlite3_backup_init(store.db, "main", source, "main")) {
            copied = sqlite3_backup_step(b, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
        }
    }
    sqlite3_close_v2(source);
    if (copied && loadValues(store)) copied = false;
    if (!copied) {
        closeStore(store);
        if (auto failure = openDatabase(store, ":memory:", true))
            throw StoreError("Could not start an in-memory progress store: " + failure->reason + ".");
    }
    return copied;
}

void Prefs::close() {
    std::lock_guard lock(storeMutex);
    closeStore(store);
}

bool Prefs::isOpen() {
    std::lock_guard lock(storeMutex);
    return store.db != nullptr;
}

std::filesystem::path Prefs::getFilePath() {
    std::lock_guard lock(storeMutex);
    return store.file;
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(storeMutex);
    const Value* v = findKey(openStore(), key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

void Prefs::setInt(std::string_view key, int value) {
    put(key, value);
}

std::optional<std::string> Prefs::getString(std::string_view key) {
    std::lock_guard lock(storeMutex);
    const Value* v = findKey(openStore(), key);
    if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
    return std::get<std::string>(*v);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    put(key, value);
}

bool Prefs::hasKey(std::string_view key) {
    std::lock_guard lock(storeMutex);
    return findKey(openStore(), key) != nullptr;
}

std::vector<Prefs::Entry> Prefs::list() {
    std::lock_guard lock(storeMutex);
    std::vector<Entry> entries;
    for (const auto& [key, value] : openStore().values) entries.push_back({key, value});
    return entries;
}

void Prefs::setCommitListener(std::function<void()> listener) {
    std::lock_guard lock(storeMutex);
    commitListener() = std::move(listener);
}

std::filesystem::path Prefs::defaultDataDir() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const fs::path home = homeFolder();
        if (home.empty())
            throw StoreError(
                "Neither XDG_DATA_HOME nor a home folder is known: there is no data folder for the "
                "progress store.");
        base = home / ".local" / "share";
    }
    return base / "zorvane";
}

}  // namespace zv

/*
 * Wraps SQLite's default file layer so that unsynced writes can be taken back. A write is first
 * counted, then the bytes it will replace are saved under the file's name, then it goes to the
 * inner layer; a sync forgets the saved bytes and notes the size. Once the count meets the armed
 * number, writes, truncations, syncs and deletes fail until powerOn() puts the saved bytes back
 * with plain POSIX calls. The expected order is install(), arm(), use and close the store,
 * powerOn(), reopen. One static State carries the counter, the records and the tables SQLite
 * points into.
 */
#include "platform/store/power_cut_vfs.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv {
namespace {

// What a file held at its last sync: its size, and the old bytes of every region written since,
// newest last, to put back when the power goes.
struct FileRecord {
    sqlite3_int64 syncedSize = 0;
    struct Undo {
        sqlite3_int64 offset;
        std::string old;
    };
    std::vector<Undo> undo;
};

struct State {
    sqlite3_vfs* inner = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    // Keyed by the name given to xOpen and kept after the file is closed, so unsynced writes can
    // still be undone then.
    std::map<std::string, FileRecord> files;
    std::int64_t operations = 0;
    std::int64_t cutAt = 0;
    bool cut = false;
};

State& state() {
    // SQLite keeps pointers to the vfs and methods inside, so they must stay at one address while
    // registered or in use.
    static State s;
    return s;
}

struct CutFile {
    // Must stay the first member: SQLite passes a sqlite3_file pointer that is cast back to
    // CutFile.
    sqlite3_file base;
    sqlite3_file* inner;
    std::string* path;  // null for files the model leaves alone (temporary ones)
};

sqlite3_file* innerOf(sqlite3_file* f) {
    return reinterpret_cast<CutFile*>(f)->inner;
}

// Counts one write or sync; false when the power is (or has just gone) off.
bool powered() {
    State& s = state();
    if (s.cut) return false;
    ++s.operations;
    // With cutAt 3, operations 1 and 2 succeed, the third sets cut and fails, and the count then
    // stays at 3. A cutAt of 0 only counts.
    if (s.cutAt > 0 && s.operations >= s.cutAt) s.cut = true;
    return !s.cut;
}

sqlite3_int64 sizeOf(sqlite3_file* inner) {
    sqlite3_int64 size = 0;
    return inner->pMethods->xFileSize(inner, &size) == SQLITE_OK ? size : 0;
}

// Keeps the bytes [offset, offset + length) as they are now, before they change.
void keepOld(CutFile* f, sqlite3_int64 offset, sqlite3_int64 length) {
    if (!f->path) return;
    const sqlite3_int64 size = sizeOf(f->inner);
    // Only bytes that exist can be saved: a write of 20 bytes at 90 in a file of 100 keeps 10, and
    // a write wholly past the end keeps none. The growth is undone by the final truncation in
    // restore().
    const sqlite3_int64 n = std::clamp<sqlite3_int64>(size - offset, 0, length);
    std::string old(static_cast<size_t>(n), '\0');
    if (n > 0) f->inner->pMethods->xRead(f->inner, old.data(), static_cast<int>(n), offset);
    state().files[*f->path].undo.push_back({offset, std::move(old)});
}

int cutClose(sqlite3_file* file) {
    auto* f = reinterpret_cast<CutFile*>(file);
    const int rc = f->inner->pMethods ? f->inner->pMethods->xClose(f->inner) : SQLITE_OK;
    // The CutFile lies in raw memory owned by SQLite, so no destructor runs and the name must be
    // freed here. The FileRecord stays in the state.
    delete f->path;
    f->path = nullptr;
    return rc;
}

int cutRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    // Reads go on working after a cut, and they see unsynced writes until powerOn().
    return innerOf(f)->pMethods->xRead(innerOf(f), buf, amount, offset);
}

int cutWrite(sqlite3_file* file, const void* buf, int amount, sqlite3_int64 offset) {
    auto* f = reinterpret_cast<CutFile*>(file);
    if (!powered()) return SQLITE_IOERR_WRITE;
    // Must come before the inner write, which destroys the old bytes.
    keepOld(f, offset, amount);
    return f->inner->pMethods->xWrite(f->inner, buf, amount, offset);
}

int cutTruncate(sqlite3_file* file, sqlite3_int64 size) {
    auto* f = reinterpret_cast<CutFile*>(file);
    if (!powered()) return SQLITE_IOERR_TRUNCATE;
    const sqlite3_int64 now = sizeOf(f->inner);
    // Shrinking from 100 to 40 saves the 60 bytes from offset 40. Growing loses nothing, and the
    // synced size takes the extension off again.
    if (now > size) keepOld(f, size, now - size);
    return f->inner->pMethods->xTruncate(f->inner, size);
}

int cutSync(sqlite3_file* file, int) {
    auto* f = reinterpret_cast<CutFile*>(file);
    // Checked first, so a sync that meets the cut makes nothing durable and the undo list survives
    // for powerOn().
    if (!powered()) return SQLITE_IOERR_FSYNC;
    if (f->path) {
        FileRecord& r = state().files[*f->path];
        r.undo.clear();
        r.syncedSize = sizeOf(f->inner);
    }
    return SQLITE_OK;
}

int cutFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return innerOf(f)->pMethods->xFileSize(innerOf(f), size);
}
int cutLock(sqlite3_file* f, int level) {
    // Here and in the calls below, the inner file is passed on, since the inner layer would
    // misread a CutFile as its own structure.
    return innerOf(f)->pMethods->xLock(innerOf(f), level);
}
int cutUnlock(sqlite3_file* f, int level) {
    return innerOf(f)->pMethods->xUnlock(innerOf(f), level);
}
int cutCheckReservedLock(sqlite3_file* f, int* out) {
    return innerOf(f)->pMethods->xCheckReservedLock(innerOf(f), out);
}
int cutFileControl(sqlite3_file* f, int op, void* arg) {
    return innerOf(f)->pMethods->xFileControl(innerOf(f), op, arg);
}
int cutSectorSize(sqlite3_file* f) {
    return innerOf(f)->pMethods->xSectorSize(innerOf(f));
}
int cutDeviceCharacteristics(sqlite3_file* f) {
    return innerOf(f)->pMethods->xDeviceCharacteristics(innerOf(f));
}
int cutShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return innerOf(f)->pMethods->xShmMap(innerOf(f), page, size, extend, out);
}
int cutShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return innerOf(f)->pMethods->xShmLock(innerOf(f), offset, n, flags);
}
void cutShmBarrier(sqlite3_file* f) {
    innerOf(f)->pMethods->xShmBarrier(innerOf(f));
}
int cutShmUnmap(sqlite3_file* f, int deleteFlag) {
    return innerOf(f)->pMethods->xShmUnmap(innerOf(f), deleteFlag);
}

int cutOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    State& s = state();
    auto* f = reinterpret_cast<CutFile*>(file);
    // SQLite allocates szOsFile bytes for both: the CutFile in front, the inner layer's file right
    // behind it.
    f->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(CutFile));
    f->path = nullptr;
    // Null until the open has succeeded, which tells SQLite that there is nothing to close.
    file->pMethods = nullptr;
    const int rc = s.inner->xOpen(s.inner, name, f->inner, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    // The store's own files are modelled; temporary files vanish with the power anyway.
    if (name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL))) {
        f->path = new std::string(name);
        // A file seen for the first time is durable as it stands.
        if (!s.files.count(*f->path)) s.files[*f->path].syncedSize = sizeOf(f->inner);
    }
    // Version 2 ends with the shared-memory calls, so the null xFetch and xUnfetch entries are not
    // called. A lower inner version is kept because its table lacks the shared-memory calls.
    s.methods.iVersion = std::min(f->inner->pMethods->iVersion, 2);  // no memory-mapped reads
    file->pMethods = &s.methods;
    return SQLITE_OK;
}

int cutDelete(sqlite3_vfs*, const char* name, int syncDir) {
    State& s = state();
    if (s.cut) return SQLITE_IOERR_DELETE;
    // Deletion takes effect at once and is neither counted nor undone. Without the erase, old
    // bytes could be written into a later file of the same name.
    s.files.erase(name);
    return s.inner->xDelete(s.inner, name, syncDir);
}

int cutAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    // These calls hand over the inner vfs in place of the wrapper, whose own fields the inner
    // layer does not know.
    return state().inner->xAccess(state().inner, name, flags, out);
}
int cutFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return state().inner->xFullPathname(state().inner, name, n, out);
}
void* cutDlOpen(sqlite3_vfs*, const char* name) {
    return state().inner->xDlOpen(state().inner, name);
}
void cutDlError(sqlite3_vfs*, int n, char* out) {
    state().inner->xDlError(state().inner, n, out);
}
void (*cutDlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return state().inner->xDlSym(state().inner, h, sym);
}
void cutDlClose(sqlite3_vfs*, void* h) {
    state().inner->xDlClose(state().inner, h);
}
int cutRandomness(sqlite3_vfs*, int n, char* out) {
    return state().inner->xRandomness(state().inner, n, out);
}
int cutSleep(sqlite3_vfs*, int us) {
    return state().inner->xSleep(state().inner, us);
}
int cutCurrentTime(sqlite3_vfs*, double* out) {
    return state().inner->xCurrentTime(state().inner, out);
}
int cutGetLastError(sqlite3_vfs*, int n, char* out) {
    return state().inner->xGetLastError(state().inner, n, out);
}
int cutCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return state().inner->xCurrentTimeInt64(state().inner, out);
}

// Writes the old bytes back, newest first, and cuts the file to its synced size.
void restore(const std::string& path, const FileRecord& r) {
    // Closing any descriptor of a file drops the process's POSIX locks on it, one more reason for
    // the store to be closed by now.
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0) return;
    bool ok = true;
    // Regions may overlap. If A was overwritten by B and then by C, the list holds A, B; going
    // backwards writes B, then A, while going forwards would leave B.
    for (auto it = r.undo.rbegin(); it != r.undo.rend(); ++it)
        ok = ok &&
             ::pwrite(fd, it->old.data(), it->old.size(), it->offset) == static_cast<ssize_t>(it->old.size());
    // Comes last, because putting back bytes that were themselves appended after the sync can
    // lengthen the file again.
    ok = ok && ::ftruncate(fd, r.syncedSize) == 0;
    ::close(fd);
    if (!ok) throw std::runtime_error("power cut model: could not restore " + path);
}

}  // namespace

void PowerCutVfs::install() {
    State& s = state();
    // Looked up once: on a later call the default may be this layer itself, which would then wrap
    // itself.
    if (!s.inner) {
        s.inner = sqlite3_vfs_find(nullptr);
        s.vfs.iVersion = 2;
        s.vfs.szOsFile = static_cast<int>(sizeof(CutFile)) + s.inner->szOsFile;
        s.vfs.mxPathname = s.inner->mxPathname;
        s.vfs.zName = "zv-power-cut";
        s.vfs.xOpen = cutOpen;
        s.vfs.xDelete = cutDelete;
        s.vfs.xAccess = cutAccess;
        s.vfs.xFullPathname = cutFullPathname;
        s.vfs.xDlOpen = cutDlOpen;
        s.vfs.xDlError = cutDlError;
        s.vfs.xDlSym = cutDlSym;
        s.vfs.xDlClose = cutDlClose;
        s.vfs.xRandomness = cutRandomness;
        s.vfs.xSleep = cutSleep;
        s.vfs.xCurrentTime = cutCurrentTime;
        s.vfs.xGetLastError = cutGetLastError;
        s.vfs.xCurrentTimeInt64 = cutCurrentTimeInt64;
        s.methods = {2,
                     cutClose,
                     cutRead,
                     cutWrite,
                     cutTruncate,
                     cutSync,
                     cutFileSize,
                     cutLock,
                     cutUnlock,
                     cutCheckReservedLock,
                     cutFileControl,
                     cutSectorSize,
                     cutDeviceCharacteristics,
                     cutShmMap,
                     cutShmLock,
                     cutShmBarrier,
                     cutShmUnmap,
                     nullptr,
                     nullptr};
    }
    // The 1 makes it the default; registering again after uninstall() reuses the same tables.
    sqlite3_vfs_register(&s.vfs, 1);
}

void PowerCutVfs::uninstall() {
    State& s = state();
    // Without an earlier install() there is nothing to take out.
    if (!s.inner) return;
    sqlite3_vfs_unregister(&s.vfs);
    sqlite3_vfs_register(s.inner, 1);
}

void PowerCutVfs::arm(std::int64_t at) {
    // Arming restores nothing: files that still exist keep their undo bytes.
    State& s = state();
    s.operations = 0;
    s.cutAt = at;
    s.cut = false;
    // Files removed since (a test's folder of the run before) start afresh when they come back.
    for (auto it = s.files.begin(); it != s.files.end();) {
        struct stat st;
        // A stale record would cut a new file of that name to the old synced size, since cutOpen
        // measures only unknown names.
        it = ::stat(it->first.c_str(), &st) == 0 ? std::next(it) : s.files.erase(it);
    }
}

std::int64_t PowerCutVfs::operations() {
    // Includes the operation that met the cut. After arm(0) this is the number of places where the
    // same run could be cut.
    return state().operations;
}

bool PowerCutVfs::isCut() {
    return state().cut;
}

void PowerCutVfs::powerOn() {
    State& s = state();
    for (auto& [path, r] : s.files) {
        // If this throws, the power stays off and this file's undo list is kept.
        restore(path, r);
        r.undo.clear();
    }
    s.cut = false;
    // No further cut comes until the next arm(); the operation count is left as it was.
    s.cutAt = 0;
}

}  // namespace zv

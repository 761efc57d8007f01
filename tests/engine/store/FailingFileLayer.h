/*
 * Puts a layer between SQLite and the system's file layer. The constructor copies the default
 * layer, swaps in its own open function and registers the copy as the new default; each file
 * opened through it then carries the method table below, whose functions forward to the system's
 * file. Writes, truncates and syncs first look at a failure code reached through the static
 * `current`. Stores opened on the layer must therefore be closed before the instance goes.
 */
#pragma once
#include <sqlite3.h>

#include <cstring>

namespace testing_support {

/// A file layer for SQLite that hands every call to the system's own and, on demand, fails writes as a
/// full or broken disk does; it also counts the syncs, which is how a test sees how durable a write is.
/// While an instance lives it is SQLite's default file layer, so a store opened meanwhile runs on it.
/// One instance at a time.
class FailingFileLayer {
  public:
    FailingFileLayer() {
        // Asked before registering, as a null name means the default layer and would afterwards
        // find this one.
        real = sqlite3_vfs_find(nullptr);
        // The entries not replaced below, such as deleting a file or checking that it exists, stay
        // the system's own functions.
        vfs = *real;
        vfs.zName = "failing";
        // SQLite allocates this many bytes for each file it opens, so there must be room for our
        // record and the system's file behind it.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = &Open;
        vfs.pAppData = this;
        current = this;
        // The 1 makes it the default, so stores need not name it.
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FailingFileLayer() {
        sqlite3_vfs_unregister(&vfs);
        current = nullptr;
    }
    FailingFileLayer(const FailingFileLayer&) = delete;
    FailingFileLayer& operator=(const FailingFileLayer&) = delete;

    /// From now on every write and sync fails with `code` (SQLITE_FULL: the disk is full).
    void Fail(int code = SQLITE_FULL) { failure = code; }
    /// Writes reach the disk again.
    void Heal() { failure = SQLITE_OK; }
    int Syncs() const { return syncs; }
    int Writes() const { return writes; }
    void ResetCounts() { syncs = writes = 0; }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* inner;  // the system layer's file, right behind this record
    };

    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    static int Open(sqlite3_vfs* self, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* layer = static_cast<FailingFileLayer*>(self->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
        // Zeroed so that the method pointer reads as null below if the system's open gives up
        // before setting it.
        std::memset(file->inner, 0, static_cast<size_t>(layer->real->szOsFile));
        // The system layer gets its own record rather than `self`, whose pAppData points at this
        // object.
        const int rc = layer->real->xOpen(layer->real, name, file->inner, flags, outFlags);
        // SQLite closes a file whose method table is set even when opening failed, so ours is set
        // just when the inner file has one to forward to.
        file->base.pMethods = file->inner->pMethods != nullptr ? &methods : nullptr;
        return rc;
    }

    static int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return Inner(f)->pMethods->xRead(Inner(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        // Counted before the failure check, so refused writes count as well.
        ++current->writes;
        if (current->failure != SQLITE_OK) return current->failure;
        return Inner(f)->pMethods->xWrite(Inner(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        // A truncate fails like a write but is not counted. Reads, locks and shared memory go on
        // working on a failing disk.
        if (current->failure != SQLITE_OK) return current->failure;
        return Inner(f)->pMethods->xTruncate(Inner(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        ++current->syncs;
        if (current->failure != SQLITE_OK) return current->failure;
        return Inner(f)->pMethods->xSync(Inner(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Inner(f)->pMethods->xFileSize(Inner(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
    }
    static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Inner(f)->pMethods->xUnfetch(Inner(f), offset, page);
    }

    // Entries are matched by position with sqlite3_io_methods. The leading 3 is the table's
    // version, the one that has the shared memory calls and Fetch and Unfetch.
    static inline const sqlite3_io_methods methods = {
        3,          &Close,      &Read,       &Write,           &Truncate,   &Sync,
        &FileSize,  &Lock,       &Unlock,     &CheckReservedLock, &FileControl, &SectorSize,
        &DeviceCharacteristics,  &ShmMap,     &ShmLock,         &ShmBarrier, &ShmUnmap,
        &Fetch,     &Unfetch,
    };
    // The file methods receive just the file, not the layer, so they find the counters and the
    // failure code here.
    static inline FailingFileLayer* current = nullptr;

    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    int failure = SQLITE_OK;
    int syncs = 0;
    int writes = 0;
};

}  // namespace testing_support

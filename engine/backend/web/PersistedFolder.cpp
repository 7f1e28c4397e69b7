/*
 * Keeps one folder of emscripten's in-memory filesystem in step with IndexedDB. mount() parks the
 * callback, mounts IDBFS and loads the database into memory; the script then calls back into C++
 * with an error text or null. The timestamps of the loaded files become the baseline in
 * Module.beltworksPersisted, and flush() compares the folder with it and moves it forward once a
 * transaction completes. Without a mounted folder, flush() does nothing.
 */
#include "engine/backend/web/PersistedFolder.h"

#include <emscripten.h>

#include "engine/log/Log.h"

namespace engine::web {

namespace {

std::function<void(const std::string&)>& pendingReady() {
    static std::function<void(const std::string&)> ready;
    return ready;
}

// IDBFS's own sync reads the database before it writes, a turn of the event
// loop that a closing page never gets. This flush compares the folder with
// what the last flush stored (IDBFS's entries, its format) and issues every
// put and delete in one transaction at once.
EM_JS(void, beltworks_mount_persisted, (const char* dir), {
    const path = UTF8ToString(dir);
    const stringToNewUTF8 = function(text) {
        const size = lengthBytesUTF8(text) + 1;
        const at = _malloc(size);
        stringToUTF8(text, at, size);
        return at;
    };
    try {
        FS.mkdirTree(path);
        Module.beltworksPersisted = {mount : FS.mount(IDBFS, {}, path).mount, stored : {}};
    } catch (e) {
        const why = stringToNewUTF8("cannot mount the browser's storage: " + e);
        _beltworks_persisted_ready(why);
        _free(why);
        return;
    }
    FS.syncfs(true, function(error) {
        let why = 0;
        if (error) {
            why = stringToNewUTF8("the browser's storage cannot be read (" + error + "); saves stay in this tab only");
        } else {
            IDBFS.getLocalSet(Module.beltworksPersisted.mount, function(e, local) {
                // What was just loaded counts as already stored, so the first flush writes only
                // what changed since. Dates are kept as numbers because two Date objects are never
                // === to each other.
                for (const key in local.entries) Module.beltworksPersisted.stored[key] = local.entries[key].timestamp.getTime();
            });
        }
        // The C++ side copies the text into a std::string during this call, so it can be freed
        // right after.
        _beltworks_persisted_ready(why);
        if (why) _free(why);
    });
});

EM_JS(void, beltworks_flush_persisted, (), {
    const persisted = Module.beltworksPersisted;
    if (!persisted) return;
    const db = IDBFS.dbs[persisted.mount.mountpoint];
    if (!db) return;
    IDBFS.getLocalSet(persisted.mount, function(error, local) {
        if (error) return console.warn("beltworks: cannot list the saved files: " + error);
        const changed = [], removed = [];
        // A new file has no baseline and so counts as changed: with a stored at 5, and now a at 7
        // and b at 3, both are put.
        for (const key in local.entries)
            if (persisted.stored[key] !== local.entries[key].timestamp.getTime()) changed.push(key);
        for (const key in persisted.stored)
            if (!(key in local.entries)) removed.push(key);
        if (!changed.length && !removed.length) return;
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
        const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        const written = {};
        for (const key of changed)
            IDBFS.loadLocalEntry(key, function(e, entry) {
                if (e) return;
                store.put(entry, key);
                written[key] = entry.timestamp.getTime();
            });
        for (const key of removed) store.delete(key);
        // The baseline moves only once the data is in the database; after a failed transaction the
        // same files still differ and the next flush tries them again.
        transaction.oncomplete = function() {
            for (const key in written) persisted.stored[key] = written[key];
            for (const key of removed) delete persisted.stored[key];
        };
        transaction.onerror = function() {
            console.warn("beltworks: the browser did not store the save: " + transaction.error);
        };
        // Must follow the last put and delete, since a committing transaction accepts no more
        // requests.
        if (transaction.commit) transaction.commit();
    });
});

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void beltworks_persisted_ready(const char* error) {
    // Moved to a local first, so the callback may itself call mount() without replacing the
    // function that is running.
    auto ready = std::move(pendingReady());
    if (ready) ready(error ? error : "");
}

void PersistedFolder::mount(const std::filesystem::path& dir, std::function<void(const std::string&)> ready) {
    // Parked before the script runs: when mounting throws, the answer arrives before
    // beltworks_mount_persisted returns.
    pendingReady() = std::move(ready);
    beltworks_mount_persisted(dir.c_str());
}

void PersistedFolder::flush() { beltworks_flush_persisted(); }

} // namespace engine::web

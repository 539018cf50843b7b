#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "client/cache/SQLiteDB.h"
#include "platform/Value.h"

// The response cache: GET replies of the back office stored in the SQLite file "httpRequests.db" in
// the caches directory, one row per cache tag (the request's URL as built), with status and cache
// type. The cache knows nothing of requests: the worker hands it the tag, the reply and its status.
//
// Thread-safe: every operation takes the cache's recursive lock, so the statements of different
// workers never run at the same time even though each worker uses a connection of its own; each
// connection keeps its statements prepared (see SQLiteDB) and resets the current one before the
// lock is released, and the lock is never held across an HTTP exchange. The file runs with a
// write-ahead log: its "-wal" and "-shm" files go with it whenever it is replaced. The cache folder
// is private to the user (0700) and the file readable only by the user (0600): it holds a
// subscriber's replies.
class NetworkRequestDB {
public:
    static constexpr int kVersion = 1;
    static constexpr int kMaxItems = 250;

    using Body = std::shared_ptr<const platform::Data>;
    struct CachedResponse {
        Body body;
        int32_t statusCode = 0;
    };

    // The cache for the file `fileName` in the caches directory. With `removeOldDBFile` the file is
    // deleted first; a missing file is copied from `templatePath` (default: the template of the same
    // name among the generated resources). Copy and delete failures are ignored: the cache is then
    // inert (every look-up misses, every store does nothing).
    static std::shared_ptr<NetworkRequestDB> networkRequestDB(const std::string& fileName,
        std::optional<std::string> templatePath = std::nullopt, bool removeOldDBFile = false);
    // Opens the cache as the worker pool does at start: a cache whose version test fails is logged,
    // deleted and copied afresh from the template; then the table is trimmed.
    static std::shared_ptr<NetworkRequestDB> openCheckedAndTrimmed(
        const std::string& fileName, std::optional<std::string> templatePath = std::nullopt);

    bool isDBVersionCorrect();
    // A new connection on the file; each worker keeps one for its life.
    std::unique_ptr<SQLiteDB> createSQLConnectionContext() const;

    // The stored body and status for the cache tag, or nothing.
    std::optional<CachedResponse> getResponseForRequest(const std::string& tag, SQLiteDB& connection);
    // Stores body, status and cache type under the cache tag, replacing an earlier row of that tag
    // (whose age stamp is kept). A missing body is not stored.
    void addResponseForRequest(
        const std::string& tag, const Body& body, int32_t statusCode, int64_t cacheType, SQLiteDB& connection);
    void removeResponseForRequest(const std::string& tag, SQLiteDB& connection);

    // Deletes the rows of cache type 1 (after each login, before its reply is handed on), or all
    // rows. Deleting all rows also gives the space back to the file at once; deleting the weak rows
    // leaves that to vacuumIfDue.
    bool cleanupWeakDBRecords();
    bool cleanupAllDBRecords();
    // Gives the pages freed by a weak-row clean-up back to the file (VACUUM) once kVacuumDelay
    // seconds of the clock have passed since it; true when it ran. The pool's workers call it when
    // they find no request waiting, so the login and the requests that follow it never wait for it.
    bool vacuumIfDue(SQLiteDB& connection);
    bool isVacuumPending();
    static constexpr double kVacuumDelay = 30.0;
    // With more than twice the maximum of rows, keeps only the newest maximum (by age stamp, the row
    // id breaking ties).
    bool cleanupOldDBRecords();

    static int getMaxItems() { return kMaxItems; }
    static int getVersion() { return kVersion; }
    const std::string& dbFileName() const { return dbFileName_; }

    // The folder of the cache files ($XDG_CACHE_HOME/quorvel-tablet), made private to the user.
    static std::string cachesDirectory();
    // The template of `fileName` among the generated resources ($QV_GENERATED_RESOURCES_DIR or the
    // build's own folder).
    static std::string defaultTemplatePath(const std::string& fileName);

private:
    explicit NetworkRequestDB(std::string dbFileName)
        : dbFileName_(std::move(dbFileName))
    {
    }

    const std::string dbFileName_;
    std::recursive_mutex dbLock_;  // guards every statement on the file
    std::optional<double> vacuumDueAt_;  // guarded by dbLock_
};

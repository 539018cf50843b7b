#include "client/cache/NetworkRequestDB.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string>& schemaNames()
{
    static const std::set<std::string> names { "httpRequests", "dbVersion", "id", "request", "response", "statusCode",
        "cacheType", "stamp", "version" };
    return names;
}

// Removes the file and what SQLite keeps beside it: a rollback journal or a write-ahead log left
// next to a file that is replaced would be replayed into the new one and corrupt it.
void removeSideFiles(const fs::path& path)
{
    std::error_code error;
    for (const char* suffix : { "-journal", "-wal", "-shm" })
        fs::remove(path.string() + suffix, error);
}

// Closes whatever statement the connection still holds when the scope ends; declared after the
// lock guard, so it runs before the lock is released.
struct StatementScope {
    SQLiteDB& connection;
    ~StatementScope() { connection.closeGetQuery(); }
};

}  // namespace

std::string NetworkRequestDB::cachesDirectory()
{
    auto dir = platform::Files::cachesDirectory();
    if (!dir) {
        platform::log("NetworkRequestDB - no caches directory: %s", dir.error().description().c_str());
        return {};  // the cache is then inert
    }
    return dir->string();
}

std::string NetworkRequestDB::defaultTemplatePath(const std::string& fileName)
{
    if (const char* dir = std::getenv("QV_GENERATED_RESOURCES_DIR"); dir && *dir)
        return (fs::path(dir) / fileName).string();
#ifdef QV_GENERATED_RESOURCES_DIR_DEFAULT
    return (fs::path(QV_GENERATED_RESOURCES_DIR_DEFAULT) / fileName).string();
#else
    return fileName;
#endif
}

std::shared_ptr<NetworkRequestDB> NetworkRequestDB::networkRequestDB(
    const std::string& fileName, std::optional<std::string> templatePath, bool removeOldDBFile)
{
    const std::string folder = cachesDirectory();
    if (folder.empty()) return std::shared_ptr<NetworkRequestDB>(new NetworkRequestDB({}));
    const fs::path path = fs::path(folder) / fileName;
    std::error_code error;
    if (removeOldDBFile) fs::remove(path, error);
    if (!fs::exists(path, error)) {
        removeSideFiles(path);
        const std::string source = templatePath ? *templatePath : defaultTemplatePath(fileName);
        fs::copy_file(source, path, error);  // a failure leaves the cache inert
    }
    if (fs::exists(path, error)) ::chmod(path.c_str(), 0600);
    return std::shared_ptr<NetworkRequestDB>(new NetworkRequestDB(path.string()));
}

std::shared_ptr<NetworkRequestDB> NetworkRequestDB::openCheckedAndTrimmed(
    const std::string& fileName, std::optional<std::string> templatePath)
{
    auto cache = networkRequestDB(fileName, templatePath);
    if (!cache->isDBVersionCorrect()) {
        platform::log("Incorrect DB version - will remove the old one and recreate it");
        cache = networkRequestDB(fileName, templatePath, true);
    }
    cache->cleanupOldDBRecords();
    return cache;
}

std::unique_ptr<SQLiteDB> NetworkRequestDB::createSQLConnectionContext() const
{
    auto connection = std::make_unique<SQLiteDB>(dbFileName_, schemaNames());
    if (connection->isOpen()) {
        // A write-ahead log: readers never wait for a writer, and a commit appends to the log
        // without syncing; the log is synced at its checkpoints. A crash may lose the last
        // replies stored, never the file (it is only a cache).
        connection->doQuery("PRAGMA journal_mode = WAL");
        connection->doQuery("PRAGMA synchronous = NORMAL");
    }
    return connection;
}

bool NetworkRequestDB::isDBVersionCorrect()
{
    std::lock_guard guard(dbLock_);
    auto connection = createSQLConnectionContext();
    return connection->valueFromQuery("SELECT version FROM dbVersion WHERE version = ?", { kVersion }).has_value();
}

std::optional<NetworkRequestDB::CachedResponse> NetworkRequestDB::getResponseForRequest(
    const std::string& tag, SQLiteDB& connection)
{
    std::optional<int64_t> status;
    std::optional<platform::Data> response;
    {
        std::lock_guard guard(dbLock_);
        StatementScope scope { connection };
        if (connection.stepWith("SELECT response, statusCode FROM httpRequests WHERE request = ?", { tag })
            == SQLiteDB::Step::Row) {
            status = connection.columnInteger(1);
            response = connection.columnBytes(0);
        }
    }
    if (!response || !status) return std::nullopt;  // a row of another shape counts as a miss
    return CachedResponse { std::make_shared<const platform::Data>(std::move(*response)), int32_t(*status) };
}

void NetworkRequestDB::addResponseForRequest(
    const std::string& tag, const Body& body, int32_t statusCode, int64_t cacheType, SQLiteDB& connection)
{
    if (!body) {
        platform::log("NetworkRequestDB - nil response will not be inserted into DB");
        return;
    }
    std::lock_guard guard(dbLock_);
    StatementScope scope { connection };
    // One statement: a new row, or the row of the tag updated in place (its age stamp is kept).
    connection.stepWith("INSERT INTO httpRequests (request, response, statusCode, cacheType) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (request) DO UPDATE SET response = excluded.response, "
                        "statusCode = excluded.statusCode, cacheType = excluded.cacheType",
        { tag, body.get(), int64_t(statusCode), cacheType });
}

void NetworkRequestDB::removeResponseForRequest(const std::string& tag, SQLiteDB& connection)
{
    std::lock_guard guard(dbLock_);
    StatementScope scope { connection };
    connection.stepWith("DELETE FROM httpRequests WHERE request = ?", { tag });
}

bool NetworkRequestDB::cleanupWeakDBRecords()
{
    std::lock_guard guard(dbLock_);
    auto connection = createSQLConnectionContext();
    platform::log("Remove weak records from DB");
    // The delete itself runs now: the requests that follow a login must not be answered from the
    // previous session's weak rows. Giving the freed pages back to the file can wait for an idle
    // worker (see vacuumIfDue).
    if (connection->doQuery("DELETE FROM httpRequests WHERE cacheType = ?", { 1 }) > 0)
        vacuumDueAt_ = platform::Clock::current().now() + kVacuumDelay;
    return true;
}

bool NetworkRequestDB::vacuumIfDue(SQLiteDB& connection)
{
    std::lock_guard guard(dbLock_);
    if (!vacuumDueAt_ || platform::Clock::current().now() < *vacuumDueAt_) return false;
    vacuumDueAt_.reset();
    StatementScope scope { connection };
    connection.doQuery("VACUUM");
    return true;
}

bool NetworkRequestDB::isVacuumPending()
{
    std::lock_guard guard(dbLock_);
    return vacuumDueAt_.has_value();
}

bool NetworkRequestDB::cleanupAllDBRecords()
{
    std::lock_guard guard(dbLock_);
    auto connection = createSQLConnectionContext();
    platform::log("Remove all records from DB");
    connection->doQuery("DELETE FROM httpRequests");
    connection->doQuery("VACUUM");
    vacuumDueAt_.reset();
    return true;
}

bool NetworkRequestDB::cleanupOldDBRecords()
{
    std::lock_guard guard(dbLock_);
    auto connection = createSQLConnectionContext();
    if (connection->countRowsInTable("httpRequests") > 2 * kMaxItems) {
        platform::log("Clenaup DB");
        connection->doQuery("DELETE FROM httpRequests WHERE id NOT IN "
                            "(SELECT id FROM httpRequests ORDER BY stamp DESC, id DESC LIMIT ?)",
            { kMaxItems });
        connection->doQuery("VACUUM");
    }
    return true;
}

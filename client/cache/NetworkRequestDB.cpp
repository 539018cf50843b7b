#include "client/cache/NetworkRequestDB.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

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

// Finalises whatever statement the connection still holds when the scope ends; declared after the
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
    if (removeOldDBFile) {
        fs::remove(path, error);
        fs::remove(path.string() + "-journal", error);
    }
    if (!fs::exists(path, error)) {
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
    return std::make_unique<SQLiteDB>(dbFileName_, schemaNames());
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
    std::optional<std::vector<platform::Value>> row;
    {
        std::lock_guard guard(dbLock_);
        StatementScope scope { connection };
        if (connection.prepareQuery("SELECT response, statusCode FROM httpRequests WHERE request = ?", { tag }))
            row = connection.getPreparedValues();
    }
    if (!row || row->size() != 2) return std::nullopt;
    const auto& response = (*row)[0];
    const auto status = (*row)[1].asInteger();
    if (!response.isData() || !status) return std::nullopt;  // a row of another shape counts as a miss
    return CachedResponse { std::make_shared<const platform::Data>(*response.data()), int32_t(*status) };
}

void NetworkRequestDB::addResponseForRequest(
    const std::string& tag, const Body& body, int32_t statusCode, int64_t cacheType, SQLiteDB& connection)
{
    if (!body) {
        platform::log("NetworkRequestDB - nil response will not be inserted into DB");
        return;
    }
    SQLiteDB::Row row { { "request", tag }, { "response", *body }, { "statusCode", int64_t(statusCode) },
        { "cacheType", cacheType } };
    std::lock_guard guard(dbLock_);
    StatementScope scope { connection };
    auto existing = connection.valueFromQuery("SELECT id FROM httpRequests WHERE request = ?", { tag });
    if (auto id = existing ? existing->asInteger() : std::nullopt)
        connection.updateRow(row, *id, "httpRequests");
    else
        connection.insertRow(row, "httpRequests");
}

void NetworkRequestDB::removeResponseForRequest(const std::string& tag, SQLiteDB& connection)
{
    std::lock_guard guard(dbLock_);
    StatementScope scope { connection };
    connection.doQuery("DELETE FROM httpRequests WHERE request = ?", { tag });
}

bool NetworkRequestDB::cleanupWeakDBRecords()
{
    std::lock_guard guard(dbLock_);
    auto connection = createSQLConnectionContext();
    platform::log("Remove weak records from DB");
    connection->doQuery(
        "DELETE FROM httpRequests WHERE id IN (SELECT id FROM httpRequests WHERE cacheType = ?)", { 1 });
    connection->doQuery("VACUUM");
    return true;
}

bool NetworkRequestDB::cleanupAllDBRecords()
{
    std::lock_guard guard(dbLock_);
    auto connection = createSQLConnectionContext();
    platform::log("Remove all records from DB");
    connection->doQuery("DELETE FROM httpRequests");
    connection->doQuery("VACUUM");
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

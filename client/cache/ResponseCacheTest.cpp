#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

#include "client/cache/NetworkRequestDB.h"
#include "platform/Clock.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// The tag a worker uses for a GET of the call: the request's URL.
std::string tagFor(const std::string& call)
{
    return "https://bo.example" + call;
}

std::string kTemplate()
{
    return NetworkRequestDB::defaultTemplatePath("httpRequests.db");
}

platform::Data bytes(const std::string& s)
{
    return platform::Data(s.begin(), s.end());
}

// Raw access to the file, as another reader of it would see it.
struct RawDB {
    explicit RawDB(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDB() { sqlite3_close(db); }
    void exec(const std::string& sql)
    {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    int64_t integer(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return v;
    }
    sqlite3* db = nullptr;
};

class ResponseCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        fileName = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db";
        cache = NetworkRequestDB::networkRequestDB(fileName, kTemplate(), true);
        connection = cache->createSQLConnectionContext();
        ASSERT_TRUE(connection->isOpen());
    }

    void store(const std::string& call, const std::string& body, int status, int useCache = 3)
    {
        cache->addResponseForRequest(
            tagFor(call), std::make_shared<const platform::Data>(bytes(body)), status, useCache >> 12, *connection);
    }

    std::string fileName;
    std::shared_ptr<NetworkRequestDB> cache;
    std::unique_ptr<SQLiteDB> connection;
};

TEST_F(ResponseCacheTest, StoresAndReadsBackBodyAndStatusOneRowPerTag)
{
    store("/a", "<first/>", 200);
    RawDB raw(cache->dbFileName());
    raw.exec("UPDATE httpRequests SET stamp = 12345.5");
    store("/a", std::string("<second\0/>", 10), 203, 4099);

    auto hit = cache->getResponseForRequest(tagFor("/a"), *connection);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit->body, bytes(std::string("<second\0/>", 10)));
    EXPECT_EQ(hit->statusCode, 203);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests"), 1);
    EXPECT_EQ(raw.integer("SELECT cacheType FROM httpRequests"), 1);
    EXPECT_EQ(raw.integer("SELECT stamp * 10 FROM httpRequests"), 123455) << "an update keeps the age stamp";

    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/never"), *connection));
}

TEST_F(ResponseCacheTest, EmptyBodyIsAHitAndMissingBodyIsNotStored)
{
    store("/empty", "", 200);
    auto hit = cache->getResponseForRequest(tagFor("/empty"), *connection);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->body->empty());

    testing::internal::CaptureStderr();
    cache->addResponseForRequest(tagFor("/nobody"), nullptr, 200, 0, *connection);
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("NetworkRequestDB - nil response will not be inserted into DB"),
        std::string::npos);
    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/nobody"), *connection));
}

TEST_F(ResponseCacheTest, AWrongRowShapeIsAMiss)
{
    RawDB raw(cache->dbFileName());
    raw.exec("INSERT INTO httpRequests (request, response, statusCode) VALUES ('https://bo.example/t', 'text', 200)");
    raw.exec("INSERT INTO httpRequests (request, response, statusCode) VALUES ('https://bo.example/n', x'00', NULL)");
    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/t"), *connection));
    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/n"), *connection));
}

TEST_F(ResponseCacheTest, WeakRowsGoKeptRowsStay)
{
    store("/kept", "k", 200, 3);
    store("/weak1", "w", 200, 4099);
    store("/weak2", "w", 200, 4099);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cache->cleanupWeakDBRecords());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Remove weak records from DB"), std::string::npos);
    EXPECT_TRUE(cache->getResponseForRequest(tagFor("/kept"), *connection));
    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/weak1"), *connection));
    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/weak2"), *connection));

    EXPECT_TRUE(cache->cleanupAllDBRecords());
    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/kept"), *connection));
}

void fillRows(RawDB& raw, int count)
{
    raw.exec("BEGIN");
    for (int i = 0; i < count; ++i) {
        // Stamps run against the row ids for the first half, and tie for the rest: age is the stamp,
        // and among equal stamps the newer row id.
        const double stamp = i < count / 2 ? 1000.0 - i : 10.0;
        raw.exec("INSERT INTO httpRequests (request, response, statusCode, stamp) VALUES ('r" + std::to_string(i)
            + "', x'00', 200, " + std::to_string(stamp) + ")");
    }
    raw.exec("COMMIT");
}

TEST_F(ResponseCacheTest, TrimsMoreThan500RowsToTheNewest250)
{
    RawDB raw(cache->dbFileName());
    fillRows(raw, 501);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cache->cleanupOldDBRecords());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Clenaup DB"), std::string::npos);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests"), 250);
    // The 250 newest: rows 0..249 carry the stamps 1000 down to 751, newer than every tied row.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests WHERE stamp > 10"), 250);
    EXPECT_EQ(raw.integer("SELECT min(stamp) FROM httpRequests"), 751);
}

TEST_F(ResponseCacheTest, TieOfStampsIsBrokenByTheNewerRow)
{
    RawDB raw(cache->dbFileName());
    raw.exec("BEGIN");
    for (int i = 0; i < 501; ++i)
        raw.exec("INSERT INTO httpRequests (request, response, statusCode, stamp) VALUES ('r" + std::to_string(i)
            + "', x'00', 200, 5)");
    raw.exec("COMMIT");
    EXPECT_TRUE(cache->cleanupOldDBRecords());
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests"), 250);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests WHERE request = 'r500'"), 1);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests WHERE request = 'r250'"), 0);
}

TEST_F(ResponseCacheTest, FiveHundredRowsAreLeftAlone)
{
    RawDB raw(cache->dbFileName());
    fillRows(raw, 500);
    EXPECT_TRUE(cache->cleanupOldDBRecords());
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests"), 500);
}

TEST_F(ResponseCacheTest, InsertedRowsGetSubSecondStamps)
{
    store("/1", "a", 200);
    store("/2", "b", 200);
    RawDB raw(cache->dbFileName());
    const int64_t stamp = raw.integer("SELECT stamp FROM httpRequests WHERE id = 1");
    const int64_t now = int64_t(std::time(nullptr));
    EXPECT_NEAR(double(stamp), double(now), 5.0);
    EXPECT_EQ(raw.integer("SELECT typeof(stamp) = 'real' FROM httpRequests WHERE id = 2"), 1);
}

TEST_F(ResponseCacheTest, FolderAndFileArePrivateToTheUser)
{
    struct stat st { };
    ASSERT_EQ(::stat(cache->dbFileName().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(NetworkRequestDB::cachesDirectory().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ResponseCacheTest, AWrongVersionIsReplacedByTheTemplate)
{
    store("/old", "o", 200);
    {
        RawDB raw(cache->dbFileName());
        raw.exec("UPDATE dbVersion SET version = 2");
    }
    EXPECT_FALSE(cache->isDBVersionCorrect());
    connection.reset();
    testing::internal::CaptureStderr();
    auto fresh = NetworkRequestDB::openCheckedAndTrimmed(fileName, kTemplate());
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Incorrect DB version - will remove the old one and recreate it"),
        std::string::npos);
    EXPECT_TRUE(fresh->isDBVersionCorrect());
    auto c = fresh->createSQLConnectionContext();
    EXPECT_FALSE(fresh->getResponseForRequest(tagFor("/old"), *c));
}

TEST_F(ResponseCacheTest, AStaleWriteAheadLogGoesWithTheReplacedFile)
{
    const std::string path = cache->dbFileName();
    store("/kept", "k", 200);
    {
        // A log that still holds a commit, as a crash leaves it: copied aside while its writer is open.
        RawDB writer(path);
        writer.exec("PRAGMA wal_autocheckpoint = 0");
        writer.exec("INSERT INTO httpRequests (request, response, statusCode) VALUES ('stale', x'00', 200)");
        fs::copy_file(path + "-wal", path + ".saved-wal", fs::copy_options::overwrite_existing);
    }
    connection.reset();
    cache.reset();
    fs::copy_file(path + ".saved-wal", path + "-wal", fs::copy_options::overwrite_existing);

    auto fresh = NetworkRequestDB::networkRequestDB(fileName, kTemplate(), true);
    EXPECT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0) << "the old log went with the file";
    RawDB raw(path);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests"), 0);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
    EXPECT_TRUE(fresh->isDBVersionCorrect());
}

TEST_F(ResponseCacheTest, ConnectionsRunInWriteAheadLogModeAndKeepNoSnapshotBetweenCalls)
{
    EXPECT_EQ(connection->valueFromQuery("PRAGMA journal_mode")->stringOr(), "wal");
    EXPECT_EQ(connection->valueFromQuery("PRAGMA synchronous")->asInteger(), 1) << "NORMAL";
    store("/a", "one", 200);
    ASSERT_TRUE(cache->getResponseForRequest(tagFor("/a"), *connection));

    // The kept statements are reset, not left open: another connection's write is seen at once, and
    // a full checkpoint is not held back by a reader.
    RawDB raw(cache->dbFileName());
    raw.exec("UPDATE httpRequests SET response = x'74776f' WHERE request = '" + tagFor("/a") + "'");
    auto hit = cache->getResponseForRequest(tagFor("/a"), *connection);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit->body, bytes("two"));
    EXPECT_EQ(raw.integer("PRAGMA wal_checkpoint(TRUNCATE)"), 0) << "no reader held the log back";
}

TEST_F(ResponseCacheTest, TheVacuumAfterAWeakCleanupWaitsForItsDelay)
{
    platform::ScopedManualClock clock;
    RawDB raw(cache->dbFileName());
    raw.exec("BEGIN");
    for (int i = 0; i < 50; ++i)
        raw.exec("INSERT INTO httpRequests (request, response, statusCode, cacheType) VALUES ('w" + std::to_string(i)
            + "', zeroblob(4000), 200, 1)");
    raw.exec("COMMIT");
    EXPECT_FALSE(cache->vacuumIfDue(*connection)) << "nothing was cleaned up";

    EXPECT_TRUE(cache->cleanupWeakDBRecords());
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests"), 0) << "the delete itself is not deferred";
    EXPECT_GT(raw.integer("PRAGMA freelist_count"), 0);
    EXPECT_TRUE(cache->isVacuumPending());
    clock->advance(NetworkRequestDB::kVacuumDelay - 1);
    EXPECT_FALSE(cache->vacuumIfDue(*connection));
    clock->advance(1);
    EXPECT_TRUE(cache->vacuumIfDue(*connection));
    EXPECT_EQ(raw.integer("PRAGMA freelist_count"), 0);
    EXPECT_FALSE(cache->isVacuumPending());
    EXPECT_FALSE(cache->vacuumIfDue(*connection));

    EXPECT_TRUE(cache->cleanupWeakDBRecords());
    EXPECT_FALSE(cache->isVacuumPending()) << "no row went: nothing to give back";
}

TEST(ResponseCacheInert, AMissingTemplateLeavesTheCacheInert)
{
    auto cache = NetworkRequestDB::networkRequestDB("inert.db", "/nonexistent/template.db", true);
    EXPECT_FALSE(cache->isDBVersionCorrect());
    auto connection = cache->createSQLConnectionContext();
    EXPECT_FALSE(connection->isOpen());
    cache->addResponseForRequest(tagFor("/x"), std::make_shared<const platform::Data>(bytes("b")), 200, 0, *connection);
    EXPECT_FALSE(cache->getResponseForRequest(tagFor("/x"), *connection));
    EXPECT_FALSE(fs::exists(cache->dbFileName())) << "a missing file is never created";
}

TEST_F(ResponseCacheTest, TwoWorkersConnectionsAtOnce)
{
    constexpr int kRows = 200;
    auto work = [this](int worker) {
        auto own = cache->createSQLConnectionContext();
        for (int i = 0; i < kRows; ++i) {
            auto tag = tagFor("/w" + std::to_string(worker) + "/" + std::to_string(i));
            cache->addResponseForRequest(
                tag, std::make_shared<const platform::Data>(bytes("body" + std::to_string(i))), 200, 0, *own);
            EXPECT_TRUE(cache->getResponseForRequest(tag, *own));
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    RawDB raw(cache->dbFileName());
    EXPECT_EQ(raw.integer("SELECT count(*) FROM httpRequests"), 2 * kRows);
}

TEST_F(ResponseCacheTest, NamesOutsideTheSchemaAndUnbindableValuesDoNothing)
{
    EXPECT_EQ(connection->insertRow({ { "request", "x" } }, "sqlite_master; DROP TABLE httpRequests"), 0);
    EXPECT_EQ(connection->insertRow({ { "request) VALUES ('x'); --", "x" } }, "httpRequests"), 0);
    EXPECT_EQ(connection->countRowsInTable("httpRequests"), 0);
    SQLiteDB::Parameters unbindable;
    unbindable.push_back(Value(Value::Array { Value(1) }));
    EXPECT_EQ(connection->doQuery("INSERT INTO httpRequests (request) VALUES (?)", unbindable), 0);
    const int64_t id = connection->insertRow(
        { { "request", "'; DROP TABLE httpRequests; --" }, { "statusCode", 200 } }, "httpRequests");
    EXPECT_GT(id, 0);
    auto row = connection->getRow(id, "httpRequests");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["request"].stringOr(), "'; DROP TABLE httpRequests; --");
    EXPECT_EQ(connection->updateRow({ { "statusCode", 304 } }, id, "httpRequests"), 1);
    EXPECT_EQ(connection->getRow(id, "httpRequests")->at("statusCode").asInteger(), 304);
    EXPECT_EQ(connection->deleteRow(id, "httpRequests"), 1);
    EXPECT_EQ(connection->countRowsInTable("httpRequests"), 0);
}

}  // namespace

// The request layer's hot paths: cache hits through NetworkRequestDB against a raw prepared SQLite
// select of the same rows, cache writes, and a burst of cache-answered tasks through a 4-worker pool
// against the same look-ups made directly on one thread (the pool's cost per task).
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "client/cache/NetworkRequestDB.h"
#include "client/requests/QVNetworkRequestsManager.h"

namespace {

// Rows in the cache. The read benchmarks cycle through them, and a burst of 10,000 tasks asks for
// each row ten times.
constexpr int kRows = 1000;
constexpr size_t kBodySize = 2048;  // a typical container page or guide reply
constexpr int kBurst = 10000;

// The number goes into the call path and the other values are fixed, so equal numbers give tasks
// for the same URL. That is how tasks built later find the rows stored by the fixture.
std::shared_ptr<QVNetworkRequestTask> getTask(int i)
{
    auto task = QVNetworkRequestTask::qvNetworkRequestTask({ { "serverURL", "https://bo.example" }, { "port", "8443" },
        { "method", "GET" }, { "call", "/orb-ws-client/api/content/" + std::to_string(i) }, { "useCache", 3 } });
    task->getCacheTag();
    return task;
}

// A private caches folder with a cache of kRows rows, made once for the run.
struct Fixture {
    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        // Set before the cache is created, so that its file goes into the private folder.
        setenv("XDG_CACHE_HOME", root.c_str(), 1);
        cache = NetworkRequestDB::networkRequestDB(
            "bench.db", NetworkRequestDB::defaultTemplatePath("httpRequests.db"), true);
        auto connection = cache->createSQLConnectionContext();
        if (!connection->isOpen()) std::abort();
        // One transaction for all the rows; otherwise SQLite would commit each of the 1,000
        // inserts separately.
        connection->doQuery("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            auto task = getTask(i);
            // The bodies have equal size but differ by row: row 0 is filled with 'a', row 25 with
            // 'z', and row 26 with 'a' again.
            cache->addResponseForRequest(*task->getCacheTag(),
                std::make_shared<const platform::Data>(kBodySize, uint8_t('a' + i % 26)), 200, task->cacheType(),
                *connection);
            tasks.push_back(task);
        }
        // The benchmarks read through connections of their own, which see the rows only once they
        // are committed.
        connection->doQuery("COMMIT");
    }
    ~Fixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
    std::shared_ptr<NetworkRequestDB> cache;
    std::vector<std::shared_ptr<QVNetworkRequestTask>> tasks;
};

// Built at the first call. Each benchmark calls it ahead of its loop, so filling the cache is not
// timed.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_CacheHit_NetworkRequestDB(benchmark::State& state)
{
    auto& f = fixture();
    auto connection = f.cache->createSQLConnectionContext();
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps round, so look-up 1,000 reads row 0 again. The connection is opened
        // once, outside the loop, and its cost is left out.
        auto hit = f.cache->getResponseForRequest(*f.tasks[i++ % f.tasks.size()]->getCacheTag(), *connection);
        benchmark::DoNotOptimize(hit);
        if (!hit) state.SkipWithError("miss");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CacheHit_NetworkRequestDB);

// The lower bound for a cache hit: the same file and the same rows, with the statement prepared
// once and only bound, stepped and reset for each look-up.
void BM_CacheHit_RawPreparedSelect(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.cache->dbFileName().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT response, statusCode FROM httpRequests WHERE request = ?", -1, &select, nullptr);
    std::vector<std::string> tags;
    for (auto& t : f.tasks)
        tags.push_back(*t->urlForWSCall());
    size_t i = 0;
    for (auto _ : state) {
        const std::string& tag = tags[i++ % tags.size()];
        // SQLITE_STATIC means that SQLite does not copy the text. That holds here because `tags`
        // is not changed while the statement uses it.
        sqlite3_bind_text(select, 1, tag.data(), int(tag.size()), SQLITE_STATIC);
        if (sqlite3_step(select) != SQLITE_ROW) state.SkipWithError("miss");
        auto bytes = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
        // The blob belongs to the statement and is valid only until the next step, reset or
        // finalize, so the bytes are copied out before the reset below.
        platform::Data body(bytes, bytes + sqlite3_column_bytes(select, 0));
        int status = sqlite3_column_int(select, 1);
        benchmark::DoNotOptimize(body);
        benchmark::DoNotOptimize(status);
        // A statement that has been stepped must be reset before it can be bound again; without
        // this the next bind would be refused.
        sqlite3_reset(select);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has open
    // statements.
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CacheHit_RawPreparedSelect);

// The same select prepared and finalised for every look-up: what preparing costs on its own.
void BM_CacheHit_RawSelectPreparedEachCall(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.cache->dbFileName().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::vector<std::string> tags;
    for (auto& t : f.tasks)
        tags.push_back(*t->urlForWSCall());
    size_t i = 0;
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT response, statusCode FROM httpRequests WHERE request = ?", -1, &select, nullptr);
        const std::string& tag = tags[i++ % tags.size()];
        sqlite3_bind_text(select, 1, tag.data(), int(tag.size()), SQLITE_STATIC);
        if (sqlite3_step(select) != SQLITE_ROW) state.SkipWithError("miss");
        auto bytes = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
        platform::Data body(bytes, bytes + sqlite3_column_bytes(select, 0));
        benchmark::DoNotOptimize(body);
        // Finalising also ends the blob's life, which is why the body is copied before it.
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_CacheHit_RawSelectPreparedEachCall);

// Writes go to a cache file of their own, so the table the hit benches read never grows; the tags
// cycle over kRows, so after the first lap each write replaces a row.
void BM_CacheWrite(benchmark::State& state)
{
    // This call has to come before the static cache below, because the fixture's constructor sets
    // the caches folder.
    auto& f = fixture();
    static auto cache = NetworkRequestDB::networkRequestDB(
        "bench-write.db", NetworkRequestDB::defaultTemplatePath("httpRequests.db"), true);
    auto connection = cache->createSQLConnectionContext();
    if (!connection->isOpen() || f.root.empty()) std::abort();
    // Static like the cache, because the library may call this function several times with growing
    // iteration counts; the cycle of tags then goes on where it stopped.
    static int next = 0;
    for (auto _ : state) {
        // The task and its 2,048-byte body are built inside the timed loop, so the result is
        // slightly more than the bare write.
        auto task = getTask(next++ % kRows);
        cache->addResponseForRequest(*task->getCacheTag(), std::make_shared<const platform::Data>(kBodySize, 'w'), 200,
            task->cacheType(), *connection);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CacheWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Counts the finished tasks of one burst. Failures count too, so a failed task does not leave
// wait() hanging.
struct Counter : QVHttpRequestCompleatedDelegate {
    void taskCompleated(QVNetworkRequestTask&) override { bump(); }
    void taskFailed(QVNetworkRequestTask&, const platform::Error&) override { bump(); }
    void bump()
    {
        // The atomic increment gives the target value to exactly one caller, so the other 9,999
        // never touch the lock. That one caller must take it before notifying: otherwise the
        // signal could fall between the waiter's check and its sleep and be lost.
        if (++done == target) {
            std::lock_guard guard(lock);
            finished.notify_all();
        }
    }
    void wait()
    {
        std::unique_lock guard(lock);
        finished.wait(guard, [&] { return done.load() >= target; });
    }
    std::atomic<int> done { 0 };
    int target = kBurst;
    std::mutex lock;
    std::condition_variable finished;
};

// Makes new tasks for each round, since a task carries its own response and delegate. Task 1,000
// asks for row 0 again, so the whole burst can be answered from the fixture's rows.
std::vector<std::shared_ptr<QVNetworkRequestTask>> burst(const std::shared_ptr<Counter>& delegate)
{
    std::vector<std::shared_ptr<QVNetworkRequestTask>> tasks;
    tasks.reserve(kBurst);
    for (int i = 0; i < kBurst; ++i) {
        auto t = getTask(i % kRows);
        t->setDelegate(delegate);
        tasks.push_back(std::move(t));
    }
    return tasks;
}

void BM_PoolBurst_4Workers(benchmark::State& state)
{
    auto& f = fixture();
    auto pool = QVNetworkRequestsManager::qvNetworkRequestManagerForTesting(
        4, [](QVNetworkRequestTask&) { return std::optional<platform::Error>(platform::Error("unexpected", 0)); },
        f.cache);
    for (auto _ : state) {
        // Building 10,000 tasks is kept out of the measurement; what is timed runs from the first
        // addNewRequest() to the last completion.
        state.PauseTiming();
        auto counter = std::make_shared<Counter>();
        auto tasks = burst(counter);
        state.ResumeTiming();
        for (auto& t : tasks)
            pool->addNewRequest(t);
        counter->wait();
    }
    // Counts tasks, not bursts: a burst that takes 100 ms shows as 100,000 items per second. The
    // same unit in the direct benchmark lets the two be compared per task.
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_PoolBurst_4Workers)->Unit(benchmark::kMillisecond)->UseRealTime();

// Does the look-up, the storing of the response and the completion call in one thread over one
// connection. The extra time of the pool benchmark is then the cost of queueing and of waking
// threads.
void BM_DirectLookups_SameBurst(benchmark::State& state)
{
    auto& f = fixture();
    auto connection = f.cache->createSQLConnectionContext();
    for (auto _ : state) {
        state.PauseTiming();
        auto counter = std::make_shared<Counter>();
        auto tasks = burst(counter);
        state.ResumeTiming();
        for (auto& t : tasks) {
            auto hit = f.cache->getResponseForRequest(*t->getCacheTag(), *connection);
            t->setResponse(hit ? std::move(hit->body) : nullptr);
            // Called directly, so the counting is part of both measurements. Nobody waits here,
            // because the loop itself ends with the last task.
            counter->taskCompleated(*t);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_DirectLookups_SameBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/requests/QVNetworkRequestsManager.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"

using platform::Error;

namespace {

constexpr auto kPatience = std::chrono::seconds(20);  // a bound for threads, never a timer

std::shared_ptr<QVNetworkRequestTask> task(const std::string& method, const std::string& call, int useCache,
    std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate)
{
    return QVNetworkRequestTask::qvNetworkRequestTask(
        { { "serverURL", "https://bo.example" }, { "method", method }, { "call", call }, { "useCache", useCache } },
        std::nullopt, std::move(delegate));
}

// What the pool told, in order, and on which thread.
struct Recorder : QVHttpRequestCompleatedDelegate {
    struct Call {
        std::string call;
        int status;
        std::string body;
        std::optional<Error> error;
        std::string thread;
    };
    std::function<void(QVNetworkRequestTask&)> onCallback;

    void taskCompleated(QVNetworkRequestTask& t) override { record(t, std::nullopt); }
    void taskFailed(QVNetworkRequestTask& t, const Error& e) override { record(t, e); }
    void record(QVNetworkRequestTask& t, std::optional<Error> e)
    {
        if (onCallback) onCallback(t);
        std::lock_guard guard(lock);
        calls.push_back({ t.requestValue("call").stringOr(), t.statusCode(), t.responseString(), e,
            platform::Thread::currentName() });
        changed.notify_all();
    }
    void note(std::string what)
    {
        std::lock_guard guard(lock);
        calls.push_back({ std::move(what), 0, {}, std::nullopt, platform::Thread::currentName() });
        changed.notify_all();
    }
    bool waitFor(size_t count)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, kPatience, [&] { return calls.size() >= count; });
    }
    std::vector<std::string> order()
    {
        std::lock_guard guard(lock);
        std::vector<std::string> names;
        for (auto& c : calls)
            names.push_back(c.call);
        return names;
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<Call> calls;
};

// Stands in for the HTTP exchange: answers the status named by the call ("/status304" gives 304, else
// 200), and holds the calls listed in `gated` until released.
struct FakeExchange {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> sent;
    std::set<std::string> gated;
    bool released = false;
    bool entered = false;

    QVNetworkRequestsManager::Exchange exchange()
    {
        return [this](QVNetworkRequestTask& t) -> std::optional<Error> {
            const std::string call = t.requestValue("call").stringOr();
            {
                std::unique_lock guard(lock);
                sent.push_back(call);
                entered = true;
                changed.notify_all();
                if (gated.count(call)) changed.wait(guard, [&] { return released; });
            }
            const int status = call.rfind("/status", 0) == 0 ? std::stoi(call.substr(7)) : 200;
            t.setStatusCode(status);
            t.setResponse(platform::Data { 'w', 's' });
            if (status < 200 || status > 299) return Error("QVRESTCommonErrorDomain", status);
            return std::nullopt;
        };
    }
    bool waitEntered()
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, kPatience, [&] { return entered; });
    }
    void release()
    {
        std::lock_guard guard(lock);
        released = true;
        changed.notify_all();
    }
    size_t count()
    {
        std::lock_guard guard(lock);
        return sent.size();
    }
};

class RequestPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db";
        cache
            = NetworkRequestDB::networkRequestDB(name, NetworkRequestDB::defaultTemplatePath("httpRequests.db"), true);
        connection = cache->createSQLConnectionContext();
    }
    std::shared_ptr<QVNetworkRequestsManager> pool(int threads)
    {
        return QVNetworkRequestsManager::qvNetworkRequestManagerForTesting(threads, http.exchange(), cache);
    }
    void store(const std::string& call, int status, const std::string& body)
    {
        auto t = task("GET", call, 3, {});
        cache->addResponseForRequest(*t->getCacheTag(),
            std::make_shared<const platform::Data>(body.begin(), body.end()), status, t->cacheType(), *connection);
    }
    bool isCached(const std::string& method, const std::string& call)
    {
        auto t = task(method, call, 3, {});
        auto tag = t->getCacheTag();
        return tag && cache->getResponseForRequest(*tag, *connection);
    }

    std::shared_ptr<NetworkRequestDB> cache;
    std::unique_ptr<SQLiteDB> connection;
    FakeExchange http;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(RequestPoolTest, OneBusyWorkerRunsTheNewestFirst)
{
    http.gated = { "/busy" };
    auto p = pool(1);
    p->addNewRequest(task("GET", "/busy", 0, recorder));
    ASSERT_TRUE(http.waitEntered());
    for (auto name : { "/A", "/B", "/C" })
        p->addNewRequest(task("GET", name, 0, recorder));
    http.release();
    ASSERT_TRUE(recorder->waitFor(4));
    EXPECT_EQ(recorder->order(), (std::vector<std::string> { "/busy", "/C", "/B", "/A" }));
    EXPECT_EQ(recorder->calls[0].thread, "QVHttpRequestsManager workerThread - 0");
}

TEST_F(RequestPoolTest, CacheAnswerNeverReachesHTTPAndPOSTNeverComesFromTheCache)
{
    store("/cached", 203, "<stored/>");
    store("/posted", 200, "<stored/>");  // the POST's URL is the same tag
    auto p = pool(2);
    p->addNewRequest(task("GET", "/cached", 3, recorder));
    ASSERT_TRUE(recorder->waitFor(1));
    p->addNewRequest(task("POST", "/posted", 3, recorder));
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(recorder->calls[0].status, 203);
    EXPECT_EQ(recorder->calls[0].body, "<stored/>");
    EXPECT_FALSE(recorder->calls[0].error);
    EXPECT_EQ(recorder->calls[1].body, "ws");
    EXPECT_EQ(http.sent, (std::vector<std::string> { "/posted" }));
}

TEST_F(RequestPoolTest, AnIdleWorkerRunsTheVacuumOnceItsDelayHasPassed)
{
    platform::ScopedManualClock clock;
    store("/weak", 200, "<weak/>");
    connection->doQuery("UPDATE httpRequests SET cacheType = 1");
    auto p = pool(1);
    ASSERT_TRUE(p->cleanupWeakDBRecords());
    EXPECT_FALSE(isCached("GET", "/weak"));
    ASSERT_TRUE(cache->isVacuumPending());
    p->addNewRequest(task("GET", "/first", 0, recorder));
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_TRUE(cache->isVacuumPending()) << "not before its delay";
    clock->advance(NetworkRequestDB::kVacuumDelay);
    p->addNewRequest(task("GET", "/second", 0, recorder));
    ASSERT_TRUE(recorder->waitFor(2));
    // The worker runs it after the callback; wait for that thread, never for a timer.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (cache->isVacuumPending() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_FALSE(cache->isVacuumPending());
}

TEST_F(RequestPoolTest, OnlySuccessfulGETsWithTheWriteFlagAreStored)
{
    auto p = pool(1);
    p->addNewRequest(task("GET", "/status200", 2, recorder));
    p->addNewRequest(task("GET", "/status304", 3, recorder));
    p->addNewRequest(task("GET", "/status403", 3, recorder));
    p->addNewRequest(task("GET", "/status201", 1, recorder));  // read only
    ASSERT_TRUE(recorder->waitFor(4));
    EXPECT_TRUE(isCached("GET", "/status200"));
    EXPECT_FALSE(isCached("GET", "/status304"));
    EXPECT_FALSE(isCached("GET", "/status403"));
    EXPECT_FALSE(isCached("GET", "/status201"));
    int failures = 0;
    for (auto& c : recorder->calls)
        failures += c.error ? 1 : 0;
    EXPECT_EQ(failures, 2);
}

TEST_F(RequestPoolTest, ACallDeferredFromACallbackRunsOnTheSameWorkerBeforeItsNextTask)
{
    http.gated = { "/first" };
    auto p = pool(1);
    EXPECT_FALSE(p->isCurrentThreadPartOfNetworkPool());
    std::weak_ptr<QVNetworkRequestsManager> weakPool = p;
    std::weak_ptr<Recorder> weakRecorder = recorder;
    recorder->onCallback = [weakPool, weakRecorder](QVNetworkRequestTask& t) {
        auto pool = weakPool.lock();
        if (!pool || t.requestValue("call").stringOr() != "/first" || !pool->isCurrentThreadPartOfNetworkPool()) return;
        platform::RunLoop::current().perform(
            [weakRecorder] {
                if (auto r = weakRecorder.lock()) r->note("deferred");
            },
            0, { QVNetworkRequestsManager::getNetworkPoolRunLoopMode() });
    };
    p->addNewRequest(task("GET", "/first", 0, recorder));
    ASSERT_TRUE(http.waitEntered());
    p->addNewRequest(task("GET", "/next", 0, recorder));
    http.release();
    ASSERT_TRUE(recorder->waitFor(3));
    EXPECT_EQ(recorder->order(), (std::vector<std::string> { "/first", "deferred", "/next" }));
    EXPECT_EQ(recorder->calls[1].thread, recorder->calls[0].thread);
}

TEST_F(RequestPoolTest, DestroyDuringASlowExchangeReturnsAfterItsCallbackAndDropsTheQueue)
{
    http.gated = { "/slow" };
    auto p = pool(1);
    std::atomic<bool> destroyReturned { false };
    std::atomic<bool> callbackSawDestroyReturned { true };
    recorder->onCallback = [&](QVNetworkRequestTask&) { callbackSawDestroyReturned = destroyReturned.load(); };
    p->addNewRequest(task("GET", "/slow", 0, recorder));
    ASSERT_TRUE(http.waitEntered());
    p->addNewRequest(task("GET", "/queued", 0, recorder));
    std::thread destroyer([&] {
        p->destroy();
        destroyReturned = true;
    });
    while (!p->isStopping())  // the worker is still held in its exchange: only the stop is awaited
        std::this_thread::yield();
    http.release();
    destroyer.join();
    EXPECT_TRUE(destroyReturned);
    EXPECT_FALSE(callbackSawDestroyReturned);
    EXPECT_EQ(recorder->order(), (std::vector<std::string> { "/slow" }));
    EXPECT_EQ(http.sent, (std::vector<std::string> { "/slow" }));
    p->addNewRequest(task("GET", "/late", 0, recorder));  // a stopped pool takes nothing more
    p.reset();
    EXPECT_EQ(recorder->order().size(), 1u);
}

TEST_F(RequestPoolTest, DroppingTheLastReferenceInsideACallbackDoesNotJoinTheWorkerItself)
{
    auto p = pool(2);
    auto held = std::make_shared<std::shared_ptr<QVNetworkRequestsManager>>(p);
    std::atomic<bool> returned { false };
    recorder->onCallback = [held, &returned](QVNetworkRequestTask&) {
        held->reset();  // the pool's destructor runs here, on its own worker
        returned = true;
    };
    p->addNewRequest(task("GET", "/last", 0, recorder));
    p.reset();
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_TRUE(returned);
}

TEST_F(RequestPoolTest, APoolOfNoWorkerStillRunsRequests)
{
    auto p = pool(0);
    p->addNewRequest(task("GET", "/x", 0, recorder));
    ASSERT_TRUE(recorder->waitFor(1));
}

TEST(RequestQueue, AWakeUpWithoutATaskAnswersNothingAndTheWorkerWaitsAgain)
{
    auto queue = QVNetworkRequestsQueue::qvNetworkRequestsQueue();
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::shared_ptr<QVNetworkRequestTask>> taken;
    std::thread worker([&] {
        for (int i = 0; i < 2; ++i) {
            auto t = queue->getTask();
            std::lock_guard guard(lock);
            taken.push_back(t);
            changed.notify_all();
        }
    });
    queue->addTask(nullptr);
    {
        std::unique_lock guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, kPatience, [&] { return taken.size() == 1; }));
        EXPECT_EQ(taken[0], nullptr);
    }
    auto real = QVNetworkRequestTask::qvNetworkRequestTask({});
    queue->addTask(real);
    worker.join();
    EXPECT_EQ(taken[1], real);
    EXPECT_EQ(queue->pendingCount(), 0u);
}

TEST(RequestQueue, StopWakesEveryWaitingWorker)
{
    auto queue = QVNetworkRequestsQueue::qvNetworkRequestsQueue();
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&] { EXPECT_EQ(queue->getTask(), nullptr); });
    queue->stop();
    for (auto& w : workers)
        w.join();
    queue->addTask(QVNetworkRequestTask::qvNetworkRequestTask({}));
    EXPECT_EQ(queue->pendingCount(), 0u);
}

}  // namespace

namespace {

TEST(RequestPoolStart, MakingThePoolOpensTheCacheReplacingAWrongVersionAndTrims)
{
    const std::string path = NetworkRequestDB::cachesDirectory() + "/httpRequests.db";
    {
        auto cache = NetworkRequestDB::networkRequestDB("httpRequests.db", std::nullopt, true);
        auto connection = cache->createSQLConnectionContext();
        ASSERT_TRUE(connection->isOpen());
        connection->doQuery("BEGIN");
        for (int i = 0; i < 501; ++i)
            connection->insertRow(
                { { "request", "r" + std::to_string(i) }, { "response", platform::Data { 1 } }, { "statusCode", 200 } },
                "httpRequests");
        connection->doQuery("COMMIT");
    }
    auto pool = QVNetworkRequestsManager::qvNetworkRequestManager(1);
    auto connection = pool->dbCache()->createSQLConnectionContext();
    EXPECT_EQ(connection->countRowsInTable("httpRequests"), 250);
    pool.reset();

    connection->doQuery("UPDATE dbVersion SET version = 0");
    connection.reset();
    testing::internal::CaptureStderr();
    pool = QVNetworkRequestsManager::qvNetworkRequestManager(2);
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Incorrect DB version - will remove the old one and recreate it"),
        std::string::npos);
    connection = pool->dbCache()->createSQLConnectionContext();
    EXPECT_EQ(connection->countRowsInTable("httpRequests"), 0);
    EXPECT_EQ(pool->dbCache()->dbFileName(), path);
}

}  // namespace

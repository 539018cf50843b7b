/*
 * Runs a fixed set of worker threads that share one task queue, one response cache and one
 * exchange function. A queued task goes to one worker, which answers it from the cache or through
 * the exchange and then tells the task's delegate on that same thread. A caller may instead have
 * the same processing done on its own thread. Shutdown stops the queue first, then waits for the
 * workers, then empties what is left.
 */
#include "client/requests/QVNetworkRequestsManager.h"

#include <algorithm>

#include "client/net/QVRESTRequest.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"

namespace {
// Used only for comparison, never dereferenced, because a worker can outlive the pool it names.
thread_local const void* tCurrentPool = nullptr;

// Runs what callbacks deferred to the pool's mode, until a pass finds nothing due.
void runDeferredCalls()
{
    auto& loop = platform::RunLoop::current();
    // The time is read again for each pass, so a call that becomes due while others run is still
    // picked up.
    while (loop.runMode(QVNetworkRequestsManager::getNetworkPoolRunLoopMode(), platform::Clock::current().now())) { }
}
}  // namespace

const std::string& QVNetworkRequestsManager::getNetworkPoolRunLoopMode()
{
    static const std::string mode = "kQVNetworkRequestManagerExtraRunLoopMode";
    return mode;
}

std::shared_ptr<QVNetworkRequestsManager> QVNetworkRequestsManager::qvNetworkRequestManager(int threads)
{
    return std::shared_ptr<QVNetworkRequestsManager>(new QVNetworkRequestsManager(
        threads, [](QVNetworkRequestTask& task) { return QVRESTRequest::qvRestProcessTask(task); },
        NetworkRequestDB::openCheckedAndTrimmed(kCacheFileName)));
}

std::shared_ptr<QVNetworkRequestsManager> QVNetworkRequestsManager::qvNetworkRequestManagerForTesting(
    int threads, Exchange exchange, std::shared_ptr<NetworkRequestDB> cache)
{
    return std::shared_ptr<QVNetworkRequestsManager>(
        new QVNetworkRequestsManager(threads, std::move(exchange), std::move(cache)));
}

QVNetworkRequestsManager::QVNetworkRequestsManager(
    int threads, Exchange exchange, std::shared_ptr<NetworkRequestDB> cache)
    : exchange_(std::move(exchange))
    , dbCache_(std::move(cache))
    , queueWithTasks_(QVNetworkRequestsQueue::qvNetworkRequestsQueue())
{
    // A pool of no worker would lose every request without a callback.
    const int count = std::max(1, threads);
    std::lock_guard guard(lock_);
    for (int i = 0; i < count; ++i) {
        auto context = std::make_shared<QVNetworkRequestThreadContext>();
        context->tasksQueue = queueWithTasks_;
        context->dbCache = dbCache_;
        context->exchange = exchange_;
        context->pool = this;
        char name[64];
        std::snprintf(name, sizeof name, "QVHttpRequestsManager workerThread - %d", i);
        // The body may start before this assignment finishes, so all it reads is set above and
        // workerThread must not touch context->thread.
        context->thread = platform::Thread::start(name, [context](platform::Thread&) { workerThread(context); });
        workerThreads_.push_back(std::move(context));
    }
}

QVNetworkRequestsManager::~QVNetworkRequestsManager()
{
    destroy();
}

void QVNetworkRequestsManager::workerThread(const std::shared_ptr<QVNetworkRequestThreadContext>& context)
{
    tCurrentPool = context->pool;
    auto connection = context->dbCache->createSQLConnectionContext();
    for (;;) {
        auto task = context->tasksQueue->getTask();
        if (context->tasksQueue->isStopping()) break;  // a task taken just now is dropped without a callback
        if (!task) continue;  // a wake-up without a task
        workerThreadTask(*task, *context->dbCache, *connection, context->exchange);
        task.reset();  // the task goes when it is done, not when the next one arrives
        // Done before the next getTask, which may wait for long; calls deferred by this task's
        // callback would otherwise wait with it.
        runDeferredCalls();
        // Nothing waiting: the cache's deferred upkeep may run now.
        if (context->tasksQueue->pendingCount() == 0) context->dbCache->vacuumIfDue(*connection);
    }
    tCurrentPool = nullptr;
    connection.reset();
    context->threadReceivedCancel.store(1);
}

// Works only on its arguments, never on the pool, since the callback at the end may destroy the
// pool.
void QVNetworkRequestsManager::workerThreadTask(
    QVNetworkRequestTask& task, NetworkRequestDB& cache, SQLiteDB& connection, const Exchange& exchange)
{
    std::optional<platform::Error> error;
    bool answered = false;
    if (task.canUseCacheForRead()) {
        auto tag = task.getCacheTag();
        if (auto hit = tag ? cache.getResponseForRequest(*tag, connection) : std::nullopt) {
            platform::log("USE DB for %s", task.urlForWSCall().value_or("(null)").c_str());
            task.setStatusCode(hit->statusCode);
            task.setResponse(std::move(hit->body));
            answered = true;
        }
    }
    if (!answered) {
        // Taken before the exchange, so the reply is stored under the tag the task had when it was
        // sent.
        const auto tag = task.getCacheTag();
        platform::log("USE WS for %s", tag ? tag->c_str() : "(null)");
        error = exchange(task);
        const int32_t status = task.statusCode();
        // A 204 can be stored, a 404 cannot; without a transport error both still end in
        // taskCompleated, so the delegate has to check the status.
        if (!error && status >= 200 && status <= 299 && task.canUseCacheForWrite() && tag)
            cache.addResponseForRequest(*tag, task.response(), status, task.cacheType(), connection);
    }
    if (auto delegate = task.delegate().lock()) {  // alive for the call
        if (error)
            delegate->taskFailed(task, *error);
        else
            delegate->taskCompleated(task);
    }
}

void QVNetworkRequestsManager::addNewRequest(std::shared_ptr<QVNetworkRequestTask> task, bool waitUntilDone)
{
    if (!task) return;
    if (!waitUntilDone) {
        queueWithTasks_->addTask(std::move(task));
        return;
    }
    // The waiting path skips the queue, overtaking queued tasks, and the delegate is called on
    // this thread before the return.
    auto connection = dbCache_->createSQLConnectionContext();
    workerThreadTask(*task, *dbCache_, *connection, exchange_);
    platform::RunLoop::current().runMode(platform::kDefaultRunLoopMode, platform::Clock::current().now());
}

bool QVNetworkRequestsManager::isCurrentThreadPartOfNetworkPool() const
{
    return tCurrentPool == this;
}

bool QVNetworkRequestsManager::cleanupWeakDBRecords()
{
    return dbCache_->cleanupWeakDBRecords();
}

bool QVNetworkRequestsManager::cleanupAllDBRecords()
{
    return dbCache_->cleanupAllDBRecords();
}

void QVNetworkRequestsManager::destroy()
{
    std::vector<std::shared_ptr<QVNetworkRequestThreadContext>> contexts;
    {
        // Swapping the list out makes a second call return early. The lock is released before the
        // joins, so a callback that calls destroy meanwhile does not deadlock.
        std::lock_guard guard(lock_);
        contexts.swap(workerThreads_);
    }
    if (contexts.empty()) return;
    for (auto& context : contexts)
        context->thread->cancel();
    queueWithTasks_->stop();  // wakes every worker; each leaves after its current task and callback
    for (auto& context : contexts) {
        // When a callback destroys the pool, this runs on a worker, which cannot join itself; it
        // leaves its loop later, kept going by its own context.
        if (!context->thread->isCurrent()) context->thread->join();
    }
    queueWithTasks_->clear();
}

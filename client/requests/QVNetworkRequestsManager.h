#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/cache/NetworkRequestDB.h"
#include "client/requests/QVNetworkRequestThreadContext.h"
#include "client/requests/QVNetworkRequestsQueue.h"

// The pool of worker threads that runs every back-office request. A free worker takes the newest
// queued task, answers it from the response cache when the task's flags allow (never a POST),
// otherwise sends it over HTTP, stores a successful reply when allowed, and tells the task's
// delegate on the worker thread itself.
//
// After each task a worker runs its run loop in the pool's mode until nothing is due: a callback
// that wants to start another request schedules it there (see isCurrentThreadPartOfNetworkPool),
// and it then runs on the same worker before that worker takes its next task. A worker that then
// finds no task waiting runs the cache's deferred upkeep (NetworkRequestDB::vacuumIfDue).
//
// Making the pool opens the response cache "httpRequests.db" (a wrong version is replaced by the
// template) and trims it. Stopping finishes each worker's current task and its callback, waits for
// every worker to leave, and drops what is still queued without telling anybody.
class QVNetworkRequestsManager {
public:
    using Exchange = QVNetworkRequestThreadContext::Exchange;

    static constexpr const char* kCacheFileName = "httpRequests.db";

    // A pool of `threads` workers (fewer than 1 counts as 1).
    static std::shared_ptr<QVNetworkRequestsManager> qvNetworkRequestManager(int threads);
    // For tests: the pool with `exchange` in place of the HTTP exchange, and a cache of its own.
    static std::shared_ptr<QVNetworkRequestsManager> qvNetworkRequestManagerForTesting(
        int threads, Exchange exchange, std::shared_ptr<NetworkRequestDB> cache);

    ~QVNetworkRequestsManager();

    // Queues the task (waitUntilDone false), or runs it at once on the calling thread through a
    // cache connection of its own and then runs the thread's run loop once without waiting.
    void addNewRequest(std::shared_ptr<QVNetworkRequestTask> task, bool waitUntilDone = false);

    bool isCurrentThreadPartOfNetworkPool() const;
    static const std::string& getNetworkPoolRunLoopMode();

    bool cleanupWeakDBRecords();
    bool cleanupAllDBRecords();
    std::shared_ptr<NetworkRequestDB> dbCache() const { return dbCache_; }

    // Stops every worker (see above). Safe from a worker's own callback: that worker is not waited
    // for; it leaves once its callback and deferred calls have returned.
    void destroy();
    // Whether destroy has asked the workers to stop.
    bool isStopping() const { return queueWithTasks_->isStopping(); }

private:
    QVNetworkRequestsManager(int threads, Exchange exchange, std::shared_ptr<NetworkRequestDB> cache);
    static void workerThread(const std::shared_ptr<QVNetworkRequestThreadContext>& context);
    static void workerThreadTask(
        QVNetworkRequestTask& task, NetworkRequestDB& cache, SQLiteDB& connection, const Exchange& exchange);

    const Exchange exchange_;
    const std::shared_ptr<NetworkRequestDB> dbCache_;
    const std::shared_ptr<QVNetworkRequestsQueue> queueWithTasks_;
    std::mutex lock_;
    std::vector<std::shared_ptr<QVNetworkRequestThreadContext>> workerThreads_;  // guarded by lock_
};

#pragma once

#include <memory>
#include <vector>

#include "client/net/QVNetworkRequestTask.h"
#include "platform/ConditionLock.h"

// The task queue shared by the workers of the pool. Tasks are taken newest first, so a burst of
// requests is served from its end (the poster the user just reached comes first).
//
// The condition of the lock is 1 while a task or a wake-up is pending, 0 otherwise. Thread-safe.
class QVNetworkRequestsQueue {
public:
    static std::shared_ptr<QVNetworkRequestsQueue> qvNetworkRequestsQueue();

    // Appends a task; with nothing, only wakes one waiting worker. After stop() tasks are dropped.
    void addTask(std::shared_ptr<QVNetworkRequestTask> task);
    // Waits for a task or a wake-up and takes the newest task (nothing for a wake-up, or once the
    // queue is stopping).
    std::shared_ptr<QVNetworkRequestTask> getTask();

    // Wakes every waiting worker for good: each getTask from now on answers nothing at once.
    void stop();
    bool isStopping() const;
    // Drops the pending tasks; nobody is told.
    void clear();
    size_t pendingCount() const;

private:
    QVNetworkRequestsQueue() = default;

    mutable platform::ConditionLock queueConditionLock_ { 0 };
    std::vector<std::shared_ptr<QVNetworkRequestTask>> queueOfPendingRequests_;  // oldest first; guarded by the lock
    bool stopping_ = false;  // guarded by the lock
};

#pragma once

#include <atomic>
#include <memory>

#include "client/cache/NetworkRequestDB.h"
#include "client/requests/QVNetworkRequestsQueue.h"
#include "platform/Error.h"
#include "platform/Thread.h"

// What one worker of the pool works with. The worker's body holds its context for as long as it
// runs, so the worker outlives the pool safely when the pool goes away inside one of its callbacks.
struct QVNetworkRequestThreadContext {
    using Exchange = std::function<std::optional<platform::Error>(QVNetworkRequestTask&)>;

    std::shared_ptr<platform::Thread> thread;  // set once right after the start; kept alive by the body
    std::shared_ptr<QVNetworkRequestsQueue> tasksQueue;
    std::shared_ptr<NetworkRequestDB> dbCache;
    Exchange exchange;
    const void* pool = nullptr;  // identity of the pool, for isCurrentThreadPartOfNetworkPool
    std::atomic<int> threadReceivedCancel { 0 };  // 1 once the worker has left its loop for good
};

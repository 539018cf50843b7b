#include "client/requests/QVNetworkRequestsQueue.h"

std::shared_ptr<QVNetworkRequestsQueue> QVNetworkRequestsQueue::qvNetworkRequestsQueue()
{
    return std::shared_ptr<QVNetworkRequestsQueue>(new QVNetworkRequestsQueue());
}

void QVNetworkRequestsQueue::addTask(std::shared_ptr<QVNetworkRequestTask> task)
{
    queueConditionLock_.lock();
    if (task && !stopping_) queueOfPendingRequests_.push_back(std::move(task));
    queueConditionLock_.unlockWithCondition(1);
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkRequestsQueue::getTask()
{
    queueConditionLock_.lockWhenCondition(1);
    if (stopping_) {
        queueConditionLock_.unlockWithCondition(1);  // passes the wake-up on to the next waiter
        return nullptr;
    }
    std::shared_ptr<QVNetworkRequestTask> task;
    if (!queueOfPendingRequests_.empty()) {
        task = std::move(queueOfPendingRequests_.back());
        queueOfPendingRequests_.pop_back();
    }
    queueConditionLock_.unlockWithCondition(queueOfPendingRequests_.empty() ? 0 : 1);
    return task;
}

void QVNetworkRequestsQueue::stop()
{
    queueConditionLock_.lock();
    stopping_ = true;
    queueConditionLock_.unlockWithCondition(1);
}

bool QVNetworkRequestsQueue::isStopping() const
{
    queueConditionLock_.lock();
    const bool stopping = stopping_;
    queueConditionLock_.unlock();
    return stopping;
}

void QVNetworkRequestsQueue::clear()
{
    std::vector<std::shared_ptr<QVNetworkRequestTask>> dropped;
    queueConditionLock_.lock();
    dropped.swap(queueOfPendingRequests_);
    queueConditionLock_.unlockWithCondition(stopping_ ? 1 : 0);
    // `dropped` goes here, outside the lock: a task's last reference may run arbitrary destructors.
}

size_t QVNetworkRequestsQueue::pendingCount() const
{
    queueConditionLock_.lock();
    const size_t count = queueOfPendingRequests_.size();
    queueConditionLock_.unlock();
    return count;
}

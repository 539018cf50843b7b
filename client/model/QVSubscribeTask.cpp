#include "client/model/QVSubscribeTask.h"

#include "client/model/QVContentEntry.h"
#include "client/model/QVFollowTask.h"

std::shared_ptr<QVSubscribeTask> QVSubscribeTask::qvSubscribeTaskWithFollowTask(
    std::shared_ptr<QVFollowTask> followTask)
{
    auto task = std::make_shared<QVSubscribeTask>();
    auto entry = std::make_shared<QVContentEntry>();
    entry->setXmlRootTagName("followUp");
    task->followTask_ = std::move(followTask);
    task->subscribeEntry_ = std::move(entry);
    return task;
}

std::shared_ptr<QVFollowTask> QVSubscribeTask::followTask() const
{
    std::lock_guard guard(lock_);
    return followTask_;
}

void QVSubscribeTask::setFollowTask(std::shared_ptr<QVFollowTask> task)
{
    std::lock_guard guard(lock_);
    followTask_ = std::move(task);
}

std::shared_ptr<QVContentEntry> QVSubscribeTask::subscribeEntry() const
{
    std::lock_guard guard(lock_);
    return subscribeEntry_;
}

void QVSubscribeTask::setSubscribeEntry(std::shared_ptr<QVContentEntry> entry)
{
    std::lock_guard guard(lock_);
    subscribeEntry_ = std::move(entry);
}

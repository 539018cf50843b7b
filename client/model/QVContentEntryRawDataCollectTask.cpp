#include "client/model/QVContentEntryRawDataCollectTask.h"

#include "client/model/QVContentEntryContainer.h"

std::shared_ptr<QVContentEntryRawDataCollectTask>
QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPathWidthHeight(
    std::shared_ptr<QVContentEntry> entry, std::string path, int32_t width, int32_t height)
{
    auto task = std::make_shared<QVContentEntryRawDataCollectTask>();
    task->contentEntry_ = std::move(entry);
    task->pathToCollect_ = std::move(path);
    task->width_ = width;
    task->height_ = height;
    return task;
}

std::shared_ptr<QVContentEntryRawDataCollectTask>
QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPath(
    std::shared_ptr<QVContentEntry> entry, std::string path)
{
    return qvContentEntryRawDataCollectTaskPathWidthHeight(std::move(entry), std::move(path), 0, 0);
}

bool QVContentEntryRawDataCollectTask::isParentContainerWhenRequested(
    const std::shared_ptr<QVContentEntryContainer>& container) const
{
    std::lock_guard guard(lock_);
    std::weak_ptr<QVContentEntryContainer> other = container;
    if (parentContainerWhenRequested_.expired() || other.expired()) return false;
    return !parentContainerWhenRequested_.owner_before(other) && !other.owner_before(parentContainerWhenRequested_);
}

#define QV_TASK_FIELD(Type, getter, setter, member)                                                                    \
    Type QVContentEntryRawDataCollectTask::getter() const                                                              \
    {                                                                                                                  \
        std::lock_guard guard(lock_);                                                                                  \
        return member;                                                                                                 \
    }                                                                                                                  \
    void QVContentEntryRawDataCollectTask::setter(Type value)                                                          \
    {                                                                                                                  \
        std::lock_guard guard(lock_);                                                                                  \
        member = std::move(value);                                                                                     \
    }

QV_TASK_FIELD(std::shared_ptr<QVContentEntry>, contentEntry, setContentEntry, contentEntry_)
QV_TASK_FIELD(std::string, pathToCollect, setPathToCollect, pathToCollect_)
QV_TASK_FIELD(int32_t, width, setWidth, width_)
QV_TASK_FIELD(int32_t, height, setHeight, height_)
QV_TASK_FIELD(int32_t, indexOfEntryWhenRequested, setIndexOfEntryWhenRequested, indexOfEntryWhenRequested_)
QV_TASK_FIELD(std::weak_ptr<QVContentEntryContainer>, parentContainerWhenRequested, setParentContainerWhenRequested,
    parentContainerWhenRequested_)

#undef QV_TASK_FIELD

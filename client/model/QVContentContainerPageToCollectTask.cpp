#include "client/model/QVContentContainerPageToCollectTask.h"

#include "client/model/QVContentEntryContainer.h"

std::shared_ptr<QVContentContainerPageToCollectTask> QVContentContainerPageToCollectTask::qvContentContainerCollectTask(
    EntryFactory containerClass, std::optional<std::string> browseURI, int32_t page, int32_t sizeOfPage,
    platform::Value::Dictionary browseFlags)
{
    if (!containerClass) return nullptr;
    auto container = std::dynamic_pointer_cast<QVContentEntryContainer>(
        containerClass(std::nullopt, std::nullopt, std::move(browseURI), std::nullopt));
    if (!container) return nullptr;  // not a container class
    auto task = std::make_shared<QVContentContainerPageToCollectTask>();
    task->contentContainer_ = std::move(container);
    task->browseFlags_ = std::move(browseFlags);
    task->pageToCollect_ = page;
    task->itemsPerPage_ = sizeOfPage;
    return task;
}

#define QV_TASK_FIELD(Type, getter, setter, member)                                                                    \
    Type QVContentContainerPageToCollectTask::getter() const                                                           \
    {                                                                                                                  \
        std::lock_guard guard(lock_);                                                                                  \
        return member;                                                                                                 \
    }                                                                                                                  \
    void QVContentContainerPageToCollectTask::setter(Type value)                                                       \
    {                                                                                                                  \
        std::lock_guard guard(lock_);                                                                                  \
        member = std::move(value);                                                                                     \
    }

QV_TASK_FIELD(std::shared_ptr<QVContentEntryContainer>, contentContainer, setContentContainer, contentContainer_)
QV_TASK_FIELD(int32_t, pageToCollect, setPageToCollect, pageToCollect_)
QV_TASK_FIELD(int32_t, itemsPerPage, setItemsPerPage, itemsPerPage_)
QV_TASK_FIELD(platform::Value::Dictionary, browseFlags, setBrowseFlags, browseFlags_)

#undef QV_TASK_FIELD

#include "client/model/QVPurchaseContentTask.h"

#include "client/model/QVContentContainerPurchaseResult.h"

std::shared_ptr<QVPurchaseContentTask> QVPurchaseContentTask::qvPurchaseContentTask(
    std::optional<std::string> getURIToPurchase, std::optional<std::string> resourceIdToPurchase,
    std::optional<std::string> type, std::optional<std::string> price, std::optional<std::string> shareFlag,
    std::optional<std::string> deviceID, std::optional<std::string> smartcardID, std::optional<std::string> macAddress,
    bool usePVQPurchase)
{
    auto task = std::make_shared<QVPurchaseContentTask>();
    task->purchasedResultContainer_
        = QVContentContainerPurchaseResult::qvContentContainerPurchaseResult(std::nullopt, getURIToPurchase);
    task->getURIToPurchase_ = std::move(getURIToPurchase);
    task->resourceIdToPurchase_ = std::move(resourceIdToPurchase);
    task->typeOfIdToPurchase_ = std::move(type);
    task->price_ = std::move(price);
    task->shareFlag_ = std::move(shareFlag);
    task->deviceID_ = std::move(deviceID);
    task->smartcardID_ = std::move(smartcardID);
    task->macAddress_ = std::move(macAddress);
    task->usePVQPurchase_ = usePVQPurchase;
    return task;
}

#define QV_TASK_FIELD(Type, getter, setter, member)                                                                    \
    Type QVPurchaseContentTask::getter() const                                                                         \
    {                                                                                                                  \
        std::lock_guard guard(lock_);                                                                                  \
        return member;                                                                                                 \
    }                                                                                                                  \
    void QVPurchaseContentTask::setter(Type value)                                                                     \
    {                                                                                                                  \
        std::lock_guard guard(lock_);                                                                                  \
        member = std::move(value);                                                                                     \
    }

QV_TASK_FIELD(std::optional<std::string>, getURIToPurchase, setGetURIToPurchase, getURIToPurchase_)
QV_TASK_FIELD(std::optional<std::string>, resourceIdToPurchase, setResourceIdToPurchase, resourceIdToPurchase_)
QV_TASK_FIELD(std::optional<std::string>, typeOfIdToPurchase, setTypeOfIdToPurchase, typeOfIdToPurchase_)
QV_TASK_FIELD(std::optional<std::string>, price, setPrice, price_)
QV_TASK_FIELD(std::optional<std::string>, shareFlag, setShareFlag, shareFlag_)
QV_TASK_FIELD(std::optional<std::string>, deviceID, setDeviceID, deviceID_)
QV_TASK_FIELD(std::optional<std::string>, smartcardID, setSmartcardID, smartcardID_)
QV_TASK_FIELD(std::optional<std::string>, macAddress, setMacAddress, macAddress_)
QV_TASK_FIELD(bool, usePVQPurchase, setUsePVQPurchase, usePVQPurchase_)
QV_TASK_FIELD(std::optional<platform::Data>, purchaseErrorResponse, setPurchaseErrorResponse, purchaseErrorResponse_)
QV_TASK_FIELD(bool, purchaseSuccess, setPurchaseSuccess, purchaseSuccess_)
QV_TASK_FIELD(std::shared_ptr<QVContentContainerPurchaseResult>, purchasedResultContainer, setPurchasedResultContainer,
    purchasedResultContainer_)

#undef QV_TASK_FIELD

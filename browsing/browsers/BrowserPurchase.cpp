/*
 * Sends a single purchase and matches replies to it by task pointer. `start` checks the snapshot,
 * the login and the content ids, stores the task and hands it to the manager; `completed` and
 * `failed` accept that same task alone and clear it, which lets the next `start` through.
 */
#include "browsing/browsers/BrowserPurchase.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentPurchasableProtocol.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/model/QVPurchaseContentTask.h"
#include "client/requests/QVNetworkTaskCreator.h"

namespace {
constexpr const char* kPurchaseErrorDomain = "QVPurchaseContentErrorDomain";
}

bool BrowserPurchase::start(const std::shared_ptr<BrowserViewModel>& snapshot,
    const std::optional<std::string>& heldContentID, const char* type, const std::string& shareFlag,
    bool usePVQPurchase, QVContentManager& manager, const QVContentManager::Login& login,
    const QVContentManager::Requester& replyTo)
{
    if (task_) return false;  // one purchase at a time
    // The cast gives null for a null snapshot too, so the next test also guards the calls on
    // `snapshot` below.
    auto* purchasable = dynamic_cast<ContentPurchasableProtocol*>(snapshot.get());
    if (!purchasable || !login) return false;
    auto info = snapshot->accessInfo();
    const auto wanted = info ? info->contentID() : std::nullopt;
    // Two absent ids would compare equal as optionals, so presence is tested before the values.
    if (!wanted || !heldContentID || *wanted != *heldContentID) return false;
    auto task
        = QVPurchaseContentTask::qvPurchaseContentTask(info->getURI(), info->resourceID(), type, purchasable->price(),
            shareFlag, login->deviceID(), "iOS", QVNetworkTaskCreator::currentMacAddress(), usePVQPurchase);
    if (!task) return false;
    // Stored before the request is handed over, so its reply can be matched from then on.
    task_ = task;
    manager.requestPurchaseContent(task, login, replyTo);
    return true;
}

BrowserPurchase::Reply BrowserPurchase::completed(const std::shared_ptr<QVPurchaseContentTask>& task,
    const std::function<bool(const QVContentContainerPurchaseResult&)>& adopt)
{
    // Null is tested apart: with nothing in flight `task_` is null too and would match.
    if (!task || task != task_) return {};
    // Begins as an error, so a successful reply whose container is missing or refused by `adopt`
    // still ends as one.
    Reply reply { true, platform::Error(kPurchaseErrorDomain, 0) };
    if (task->purchaseSuccess()) {
        auto result = task->purchasedResultContainer();
        if (result && adopt(*result)) reply.error.reset();
    } else {
        platform::Value::Dictionary userInfo;
        if (auto body = task->purchaseErrorResponse()) userInfo["purchaseErrorResponse"] = *body;
        reply.error = platform::Error(kPurchaseErrorDomain, 0, std::move(userInfo));
    }
    task_.reset();
    return reply;
}

bool BrowserPurchase::failed(const std::shared_ptr<QVPurchaseContentTask>& task)
{
    if (!task || task != task_) return false;
    task_.reset();
    return true;
}

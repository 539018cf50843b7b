#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/requests/QVContentManager.h"
#include "platform/Error.h"

class BrowserViewModel;
class QVContentContainerPurchaseResult;
class QVPurchaseContentTask;

// The one purchase a browser may have in flight, and the steps every buying browser shares. It has
// no lock of its own: every call is made under the owning browser's lock, so the test and the claim
// of `start` can never let two callers send two purchases.
class BrowserPurchase {
public:
    // The outcome of a reply, for `completed`.
    struct Reply {
        bool current = false;  // false: not the purchase in flight, ignore it
        std::optional<platform::Error> error;  // none: the purchase went through and was taken
    };

    // Claims and sends a purchase of `snapshot` as `type` ("Asset", "Bundle"), and answers whether
    // it was sent: not while one is in flight, nor for a snapshot without price capability, nor
    // unless both its content id and `heldContentID` (the browsed item's) are present and equal.
    bool start(const std::shared_ptr<BrowserViewModel>& snapshot, const std::optional<std::string>& heldContentID,
        const char* type, const std::string& shareFlag, bool usePVQPurchase, QVContentManager& manager,
        const QVContentManager::Login& login, const QVContentManager::Requester& replyTo);

    // Forgets the purchase in flight; its reply is then ignored.
    void cancel() { task_.reset(); }
    std::shared_ptr<QVPurchaseContentTask> task() const { return task_; }

    // A completed reply: when it is for the purchase in flight the purchase is forgotten and, on
    // success, `adopt` is given the result container; its answer says whether it found and took the
    // browsed item there. Any other outcome is an error, carrying the reply body as
    // "purchaseErrorResponse" when the back office refused the purchase.
    Reply completed(const std::shared_ptr<QVPurchaseContentTask>& task,
        const std::function<bool(const QVContentContainerPurchaseResult&)>& adopt);
    // A failed reply: answers whether it was for the purchase in flight, which is then forgotten.
    bool failed(const std::shared_ptr<QVPurchaseContentTask>& task);

private:
    std::shared_ptr<QVPurchaseContentTask> task_;
};

/*
 * Builds the detail entry of one on-demand asset and lets its owner buy it. purchaseDetailEntry
 * claims purchaseTask_ and hands the task to the content manager, whose answer arrives in
 * purchaseContentCompleated or purchaseContentFailed. An answer counts only while its task is
 * still in purchaseTask_; it then frees that slot and goes on to informPurchase. The slot is used
 * under the browser lock, while the delegate is informed after that guard is released.
 */
#include "browsing/VODAssetDetailsBrowser.h"

#include "browsing/AccessInfo.h"
#include "browsing/ContentPurchasableProtocol.h"
#include "browsing/DetailEntryInfo.h"
#include "client/QVContentContainerPurchaseResult.h"
#include "client/QVContentEntryInfoVODAsset.h"
#include "client/QVContentEntryLogin.h"
#include "client/QVContentManager.h"
#include "client/QVNetworkTaskCreator.h"
#include "client/QVPurchaseContentTask.h"

namespace {
constexpr const char* kPurchaseErrorDomain = "QVPurchaseContentErrorDomain";
}

std::shared_ptr<VODAssetDetailsBrowser> VODAssetDetailsBrowser::vodAssetDetailsBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<VODAssetDetailsBrowser> browser(new VODAssetDetailsBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

VODAssetDetailsBrowser::VODAssetDetailsBrowser(std::shared_ptr<QVContentManager> manager)
    : QVDetailEntryInfoBrowser(std::move(manager))
{
}

std::shared_ptr<QVContentEntry> VODAssetDetailsBrowser::generateNewDetailEntryWithAccessInfo(const AccessInfo& info)
{
    return QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

// Returns false, with nothing started, when a purchase is pending, when the entry or login is
// absent, or when asset names other content than the fetched entry; two missing content IDs do not
// count as a match. True means only that the request was handed over.
bool VODAssetDetailsBrowser::purchaseDetailEntry(
    const std::shared_ptr<DetailEntryInfo>& asset, const std::string& shareFlag, bool usePVQPurchase)
{
    std::lock_guard guard(browserLock());
    if (purchaseTask_) return false;  // tested and claimed under the lock: one purchase at a time
    auto* purchasable = dynamic_cast<ContentPurchasableProtocol*>(asset.get());
    auto entry = entryDetails();
    auto login = loginEntry();
    if (!purchasable || !entry || !login) return false;
    auto info = asset->accessInfo();
    const auto wanted = info ? info->contentID() : std::nullopt;
    const auto fetched = entry->contentID();
    if (!wanted || !fetched || *wanted != *fetched) return false;
    auto task = QVPurchaseContentTask::qvPurchaseContentTask(info->getURI(), info->resourceID(), "Asset",
        purchasable->price(), shareFlag, login->deviceID(), "iOS", QVNetworkTaskCreator::currentMacAddress(),
        usePVQPurchase);
    if (!task) return false;
    // Claimed before the request goes out, since an answer whose task is not in purchaseTask_ is
    // dropped.
    purchaseTask_ = task;
    qvContentManager()->requestPurchaseContent(task, login, weak_from_this());
    return true;
}

// Only lets go of the task: a late answer then fails the comparison with purchaseTask_ and is
// dropped, and a new purchase may begin at once. Answers true even with nothing pending.
bool VODAssetDetailsBrowser::cancelPurchase()
{
    std::lock_guard guard(browserLock());
    purchaseTask_.reset();
    return true;
}

std::shared_ptr<QVPurchaseContentTask> VODAssetDetailsBrowser::purchaseTask() const
{
    std::lock_guard guard(browserLock());
    return purchaseTask_;
}

void VODAssetDetailsBrowser::purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>& task)
{
    // Starts as a failure and is cleared only once the result has proved to hold exactly one
    // child, an asset with the fetched content ID. An empty result, or one with two children,
    // therefore reports an error although the task says it succeeded.
    std::optional<platform::Error> error = platform::Error(kPurchaseErrorDomain, 0);
    {
        std::lock_guard guard(browserLock());
        if (!task || task != purchaseTask_) return;
        if (task->purchaseSuccess()) {
            auto result = task->purchasedResultContainer();
            auto entry = entryDetails();
            const auto fetched = entry ? entry->contentID() : std::nullopt;
            if (result && fetched) {
                const auto children = result->childEntries();
                if (children.size() == 1) {
                    auto asset = std::dynamic_pointer_cast<QVContentEntryInfoVODAsset>(children.front());
                    const auto id = asset ? asset->contentID() : std::nullopt;
                    if (id && *id == *fetched) {
                        setEntryDetailsLocked(asset);  // carries the asset's state after the purchase
                        error.reset();
                    }
                }
            }
        } else {
            platform::Value::Dictionary userInfo;
            if (auto body = task->purchaseErrorResponse()) userInfo["purchaseErrorResponse"] = *body;
            error = platform::Error(kPurchaseErrorDomain, 0, std::move(userInfo));
        }
        purchaseTask_.reset();
    }
    // The current info is sent even beside an error, whereas purchaseContentFailed sends null.
    informPurchase(generateDetailEntryInfo(), error);
}

void VODAssetDetailsBrowser::purchaseContentFailed(
    const std::shared_ptr<QVPurchaseContentTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(browserLock());
        if (!task || task != purchaseTask_) return;
        purchaseTask_.reset();
    }
    informPurchase(nullptr, error);
}

void VODAssetDetailsBrowser::informPurchase(
    const std::shared_ptr<DetailEntryInfo>& result, const std::optional<platform::Error>& error)
{
    callDelegate([this, &result, &error](QVDetailEntryInfoBrowserDelegate& delegate) {
        // Purchase results are an optional interface: a delegate that does not implement it is
        // passed over silently.
        if (auto* purchase = dynamic_cast<QVDetailEntryPurchaseDelegate*>(&delegate))
            purchase->detailEntryBrowserPurchaseResult(*this, result, error);
    });
}

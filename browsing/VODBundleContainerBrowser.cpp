/*
 * Browses one on-demand bundle as a special category browser that keeps only assets, and lets its
 * owner buy the bundle as a whole. A purchase occupies purchaseTask_ from purchaseContentContainer
 * until a matching answer or cancelPurchase clears it. When the purchase succeeds, the returned
 * bundle replaces the browsed container and the child entries are reset. Paging builds on
 * VODCategoryContainerBrowser and depends on the flag that mustAddChildEntry sets here.
 */
#include "browsing/VODBundleContainerBrowser.h"

#include <typeinfo>

#include "browsing/AccessInfo.h"
#include "browsing/ContentContainerBrowserInfo.h"
#include "browsing/ContentPurchasableProtocol.h"
#include "client/QVContentContainerPurchaseResult.h"
#include "client/QVContentContainerVODBundle.h"
#include "client/QVContentEntryInfoVODAsset.h"
#include "client/QVContentEntryLogin.h"
#include "client/QVContentManager.h"
#include "client/QVNetworkTaskCreator.h"
#include "client/QVPurchaseContentTask.h"

namespace {
constexpr const char* kPurchaseErrorDomain = "QVPurchaseContentErrorDomain";
}

std::shared_ptr<VODBundleContainerBrowser> VODBundleContainerBrowser::vodBundleContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<VODBundleContainerBrowser> browser(new VODBundleContainerBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

// Leaves browseFlags_ empty, where a plain category browser starts with its "restricted" entry.
VODBundleContainerBrowser::VODBundleContainerBrowser(std::shared_ptr<QVContentManager> manager)
    : VODCategoryContainerBrowser(std::move(manager), 4, std::nullopt)
{
}

std::shared_ptr<QVContentEntryContainer> VODBundleContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerVODBundle::qvContentContainerVODBundle(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory VODBundleContainerBrowser::containerClass() const
{
    return &QVContentContainerVODBundle::qvContentEntry;
}

// Compares exact classes, so a category, a bundle or even a class derived from the asset is
// refused. The first asset accepted raises haveNonCategoryContent_, which ends the unconditional
// paging in mustRequestMoreEntries. child must not be null.
bool VODBundleContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    std::lock_guard guard(browserLock());
    if (typeid(*child) != typeid(QVContentEntryInfoVODAsset)) return false;
    haveNonCategoryContent_ = true;
    return true;
}

bool VODBundleContainerBrowser::purchaseContentContainer(
    const std::shared_ptr<ContentContainerBrowserInfo>& bundle, const std::string& shareFlag, bool usePVQPurchase)
{
    std::lock_guard guard(browserLock());
    if (purchaseTask_) return false;  // tested and claimed under the lock: one purchase at a time
    auto* purchasable = dynamic_cast<ContentPurchasableProtocol*>(bundle.get());
    auto container = contentContainer();
    auto login = loginEntry();
    if (!purchasable || !container || !login) return false;
    auto info = bundle->accessInfo();
    const auto wanted = info ? info->contentID() : std::nullopt;
    const auto browsed = container->contentID();
    // Both IDs must be present and equal; otherwise an info kept from an earlier container could
    // buy something other than what is being browsed now.
    if (!wanted || !browsed || *wanted != *browsed) return false;
    auto task = QVPurchaseContentTask::qvPurchaseContentTask(info->getURI(), info->resourceID(), "Bundle",
        purchasable->price(), shareFlag, login->deviceID(), "iOS", QVNetworkTaskCreator::currentMacAddress(),
        usePVQPurchase);
    if (!task) return false;
    purchaseTask_ = task;
    qvContentManager()->requestPurchaseContent(task, login, weak_from_this());
    return true;
}

// Makes no call to the manager and none to the delegate. The answer to the forgotten task may
// still arrive, but it no longer equals purchaseTask_ and is ignored.
bool VODBundleContainerBrowser::cancelPurchase()
{
    std::lock_guard guard(browserLock());
    purchaseTask_.reset();
    return true;
}

std::shared_ptr<QVPurchaseContentTask> VODBundleContainerBrowser::purchaseTask() const
{
    std::lock_guard guard(browserLock());
    return purchaseTask_;
}

void VODBundleContainerBrowser::purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>& task)
{
    // Failure is the default, lifted only when a returned bundle carries the browsed content ID. A
    // success report without such a bundle thus reaches the delegate as a code 0 error with no
    // user info.
    std::optional<platform::Error> error = platform::Error(kPurchaseErrorDomain, 0);
    {
        std::lock_guard guard(browserLock());
        if (!task || task != purchaseTask_) return;
        if (task->purchaseSuccess()) {
            auto current = contentContainer();
            const auto browsed = current ? current->contentID() : std::nullopt;
            auto result = task->purchasedResultContainer();
            if (result && browsed) {
                // Children that do not fit are passed over, not treated as an error: a result of
                // one asset and two bundles succeeds if either bundle has the browsed ID, and the
                // first match ends the search.
                for (const auto& child : result->childEntries()) {
                    auto bundle = std::dynamic_pointer_cast<QVContentContainerVODBundle>(child);
                    if (!bundle) continue;
                    const auto id = bundle->contentID();
                    if (!id || *id != *browsed) continue;
                    // The children held so far came with the replaced container, so they are reset
                    // within the same locked section.
                    setContentContainerLocked(bundle);
                    resetContentContainerChildEntries(true);
                    error.reset();
                    break;
                }
            }
        } else {
            platform::Value::Dictionary userInfo;
            if (auto body = task->purchaseErrorResponse()) userInfo["purchaseErrorResponse"] = *body;
            error = platform::Error(kPurchaseErrorDomain, 0, std::move(userInfo));
        }
        purchaseTask_.reset();
    }
    informPurchase(generateContentContainerInfo(), error);
}

void VODBundleContainerBrowser::purchaseContentFailed(
    const std::shared_ptr<QVPurchaseContentTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(browserLock());
        if (!task || task != purchaseTask_) return;
        purchaseTask_.reset();
    }
    informPurchase(nullptr, error);
}

void VODBundleContainerBrowser::informPurchase(
    std::shared_ptr<ContentContainerBrowserInfo> result, const std::optional<platform::Error>& error)
{
    callDelegate([this, &result, &error](QVContentContainerBrowserDelegate& delegate) {
        if (auto* purchase = dynamic_cast<QVContentContainerPurchaseDelegate*>(&delegate))
            purchase->containerPurchaseCompleated(*this, result, error);
    });
}

#include "browsing/browsers/VODBundleContainerBrowser.h"

#include <typeinfo>

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVPurchaseContentTask.h"
#include "client/requests/QVContentManager.h"

std::shared_ptr<VODBundleContainerBrowser> VODBundleContainerBrowser::vodBundleContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<VODBundleContainerBrowser> browser(new VODBundleContainerBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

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

bool VODBundleContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    std::lock_guard guard(browserLock());
    const QVContentEntry& entry = *child;
    if (typeid(entry) != typeid(QVContentEntryInfoVODAsset)) return false;
    haveNonCategoryContent_ = true;
    return true;
}

bool VODBundleContainerBrowser::purchaseContentContainer(
    const std::shared_ptr<ContentContainerBrowserInfo>& bundle, const std::string& shareFlag, bool usePVQPurchase)
{
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    return purchase_.start(bundle, container ? container->contentID() : std::nullopt, "Bundle", shareFlag,
        usePVQPurchase, *qvContentManager(), loginEntry(), weak_from_this());
}

bool VODBundleContainerBrowser::cancelPurchase()
{
    std::lock_guard guard(browserLock());
    purchase_.cancel();
    return true;
}

std::shared_ptr<QVPurchaseContentTask> VODBundleContainerBrowser::purchaseTask() const
{
    std::lock_guard guard(browserLock());
    return purchase_.task();
}

void VODBundleContainerBrowser::purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>& task)
{
    BrowserPurchase::Reply reply;
    {
        std::lock_guard guard(browserLock());
        reply = purchase_.completed(task, [this](const QVContentContainerPurchaseResult& result) {
            auto current = contentContainer();
            const auto browsed = current ? current->contentID() : std::nullopt;
            if (!browsed) return false;
            for (const auto& child : result.childEntries()) {
                auto bundle = std::dynamic_pointer_cast<QVContentContainerVODBundle>(child);
                if (!bundle) continue;
                const auto id = bundle->contentID();
                if (!id || *id != *browsed) continue;
                setContentContainerLocked(bundle);
                resetContentContainerChildEntries(true);
                return true;
            }
            return false;
        });
        if (!reply.current) return;
    }
    informPurchase(generateContentContainerInfo(), reply.error);
}

void VODBundleContainerBrowser::purchaseContentFailed(
    const std::shared_ptr<QVPurchaseContentTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(browserLock());
        if (!purchase_.failed(task)) return;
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

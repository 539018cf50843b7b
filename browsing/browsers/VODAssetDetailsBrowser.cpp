#include "browsing/browsers/VODAssetDetailsBrowser.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVPurchaseContentTask.h"
#include "client/requests/QVContentManager.h"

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

bool VODAssetDetailsBrowser::purchaseDetailEntry(
    const std::shared_ptr<DetailEntryInfo>& asset, const std::string& shareFlag, bool usePVQPurchase)
{
    std::lock_guard guard(browserLock());
    auto entry = entryDetails();
    return purchase_.start(asset, entry ? entry->contentID() : std::nullopt, "Asset", shareFlag, usePVQPurchase,
        *qvContentManager(), loginEntry(), weak_from_this());
}

bool VODAssetDetailsBrowser::cancelPurchase()
{
    std::lock_guard guard(browserLock());
    purchase_.cancel();
    return true;
}

std::shared_ptr<QVPurchaseContentTask> VODAssetDetailsBrowser::purchaseTask() const
{
    std::lock_guard guard(browserLock());
    return purchase_.task();
}

void VODAssetDetailsBrowser::purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>& task)
{
    BrowserPurchase::Reply reply;
    {
        std::lock_guard guard(browserLock());
        reply = purchase_.completed(task, [this](const QVContentContainerPurchaseResult& result) {
            auto entry = entryDetails();
            const auto fetched = entry ? entry->contentID() : std::nullopt;
            const auto children = result.childEntries();
            if (!fetched || children.size() != 1) return false;
            auto asset = std::dynamic_pointer_cast<QVContentEntryInfoVODAsset>(children.front());
            const auto id = asset ? asset->contentID() : std::nullopt;
            if (!id || *id != *fetched) return false;
            setEntryDetailsLocked(asset);  // carries the asset's state after the purchase
            return true;
        });
        if (!reply.current) return;
    }
    informPurchase(generateDetailEntryInfo(), reply.error);
}

void VODAssetDetailsBrowser::purchaseContentFailed(
    const std::shared_ptr<QVPurchaseContentTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(browserLock());
        if (!purchase_.failed(task)) return;
    }
    informPurchase(nullptr, error);
}

void VODAssetDetailsBrowser::informPurchase(
    const std::shared_ptr<DetailEntryInfo>& result, const std::optional<platform::Error>& error)
{
    callDelegate([this, &result, &error](QVDetailEntryInfoBrowserDelegate& delegate) {
        if (auto* purchase = dynamic_cast<QVDetailEntryPurchaseDelegate*>(&delegate))
            purchase->detailEntryBrowserPurchaseResult(*this, result, error);
    });
}

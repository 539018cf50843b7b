/*
 * Browses a VOD bundle and keeps the details of its first asset ready as the playable entry. The
 * bundle browser's reports decide which asset the details browser is pointed at, and both
 * browsers' reports are passed to one weakly held delegate. A purchase goes through the bundle
 * browser and makes the next page with an asset point the details browser anew. The delegate and
 * the access infos are guarded by one lock, which is released before the details browser is
 * re-pointed.
 */
#include "browsing/composites/VODBundleBrowserWithPlayback.h"

#include "browsing/browsers/VODAssetDetailsBrowser.h"
#include "browsing/browsers/VODBundleContainerBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/DetailEntryInfo.h"

namespace {

// Title given to the asset browser when it is initialised and when a bundle report re-points it.
constexpr const char* kVODAssetTitle = "VOD Asset";

}  // namespace

// Creation goes through a shared_ptr because initializeBrowser passes weak_from_this() to the
// children, which would be empty for an object not owned that way.
std::shared_ptr<VODBundleBrowserWithPlayback> VODBundleBrowserWithPlayback::vodBundleBrowserWithPlayback(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<VODBundleBrowserWithPlayback>(new VODBundleBrowserWithPlayback(std::move(manager)));
}

VODBundleBrowserWithPlayback::VODBundleBrowserWithPlayback(std::shared_ptr<QVContentManager> manager)
    : manager_(manager)
    , vodBundleBrowser_(VODBundleContainerBrowser::vodBundleContainerBrowser(manager))
    , vodAssetBrowser_(VODAssetDetailsBrowser::vodAssetDetailsBrowser(manager))
{
}

VODBundleBrowserWithPlayback::~VODBundleBrowserWithPlayback()
{
    // Callers may hold the children through shared pointers of their own, so their work is ended
    // here and not left to their destructors.
    vodBundleBrowser_->uninitializeContentContainer();
    vodAssetBrowser_->uninitializeDetailEntry();
}

void VODBundleBrowserWithPlayback::initializeBrowser(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    {
        // The delegate is in place before the children are initialised, so that reports made
        // during those calls are not lost.
        std::lock_guard guard(lock_);
        delegate_ = std::move(delegate);
        vodBundleAccessInfo_ = accessInfo;
    }
    vodBundleBrowser_->initializeContentContainer(weak_from_this(), std::move(accessInfo), std::move(title));
    // No asset is known yet, hence the null access info. The target follows from the first bundle
    // page that holds an entry.
    vodAssetBrowser_->initializeDetailEntry(weak_from_this(), nullptr, std::string(kVODAssetTitle));
}

void VODBundleBrowserWithPlayback::uninitializeBrowser()
{
    {
        // With the delegate gone first, reports caused by uninitialising the children go nowhere.
        // The login and the catalogue are kept.
        std::lock_guard guard(lock_);
        delegate_.reset();
        vodBundleAccessInfo_.reset();
    }
    vodBundleBrowser_->uninitializeContentContainer();
    vodAssetBrowser_->uninitializeDetailEntry();
}

void VODBundleBrowserWithPlayback::collectRestrictedContent(int32_t mustCollect, bool refresh)
{
    std::lock_guard guard(lock_);
    vodBundleBrowser_->collectRestrictedContent(mustCollect, refresh);
}

void VODBundleBrowserWithPlayback::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    {
        // The guard covers just the stored field; the children are called after it is released.
        std::lock_guard guard(lock_);
        loginEntry_ = login;
    }
    vodBundleBrowser_->updateLoginEntry(login);
    vodAssetBrowser_->updateLoginEntry(std::move(login));
}

void VODBundleBrowserWithPlayback::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    {
        std::lock_guard guard(lock_);
        vodBundleAccessInfo_ = accessInfo;
    }
    // The asset is cleared before the bundle changes, so the old bundle's playable entry is not
    // offered with the new bundle.
    vodAssetBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string());
    vodBundleBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void VODBundleBrowserWithPlayback::defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    {
        std::lock_guard guard(lock_);
        browserObjectsCatalog_ = catalog;
    }
    vodBundleBrowser_->defineCatalogForBrowserObjects(catalog);
    vodAssetBrowser_->defineCatalogForBrowserObjects(std::move(catalog));
}

void VODBundleBrowserWithPlayback::didReceiveMemoryWarning()
{
    vodAssetBrowser_->didReceiveMemoryWarning();
    vodBundleBrowser_->didReceiveMemoryWarning();
}

std::shared_ptr<ContentContainerBrowserInfo> VODBundleBrowserWithPlayback::getBundleContainerInfo()
{
    std::lock_guard guard(lock_);
    return vodBundleBrowser_->getContentContainerInfo();
}

std::shared_ptr<ContentContainerBrowserEntryInfo> VODBundleBrowserWithPlayback::getBundleContentEntryAtIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    // A negative index gives null without asking the bundle browser.
    if (index < 0) return nullptr;
    return vodBundleBrowser_->getContentContainerEntryAtIndex(index);
}

// The result is the bundle browser's own answer to the request. The outcome of the purchase is
// reported separately, through containerPurchaseCompleated.
bool VODBundleBrowserWithPlayback::purchaseBundleContent(
    const std::shared_ptr<ContentContainerBrowserInfo>& bundle, const std::string& shareFlag, bool usePVQPurchase)
{
    std::lock_guard guard(lock_);
    // Forgotten so that the bought bundle's next page re-points the asset browser, even to the
    // same asset, and its details are fetched again as bought.
    firstVODAssetAccessInfo_.reset();
    return vodBundleBrowser_->purchaseContentContainer(bundle, shareFlag, usePVQPurchase);
}

// Does not restore the access info that purchaseBundleContent forgot, so the next bundle report
// with an asset still re-points the asset browser.
bool VODBundleBrowserWithPlayback::cancelPurchase()
{
    std::lock_guard guard(lock_);
    return vodBundleBrowser_->cancelPurchase();
}

// Gives the details of the bundle's first asset as the asset browser holds them at the moment; the
// bundle's other entries are not considered.
std::shared_ptr<DetailEntryInfo> VODBundleBrowserWithPlayback::getPlayableEntryFromBundle()
{
    std::lock_guard guard(lock_);
    return vodAssetBrowser_->getDetailEntryInfo();
}

std::shared_ptr<AccessInfo> VODBundleBrowserWithPlayback::firstVODAssetAccessInfo() const
{
    std::lock_guard guard(lock_);
    return firstVODAssetAccessInfo_;
}

// Keeps the asset browser on the first asset of the bundle. The decision is made under the lock,
// and the calls to the asset browser and the delegate follow once it is released.
void VODBundleBrowserWithPlayback::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (&browser != vodBundleBrowser_.get()) return;
    bool repoint = false;
    std::shared_ptr<AccessInfo> target;
    {
        std::lock_guard guard(lock_);
        // No info means that the bundle was reset, so the asset browser is re-pointed with target
        // still null, which clears it.
        if (!info) {
            firstVODAssetAccessInfo_.reset();
            repoint = true;
        } else if (info->currentObjectsIntoContainer() >= 1) {
            auto first = vodBundleBrowser_->getContentContainerEntryAtIndex(0);
            auto firstInfo = first ? first->accessInfo() : nullptr;
            // Avoids fetching the same details again. Suppose asset A is stored: a further page
            // that starts with A leaves repoint false, while one that starts with B stores B and
            // re-points. After a purchase nothing is stored, so even A counts as new.
            if (firstInfo
                && !(firstVODAssetAccessInfo_ && firstVODAssetAccessInfo_->isEqualToAccessInfo(firstInfo.get()))) {
                firstVODAssetAccessInfo_ = firstInfo;
                // The asset browser receives a copy, and the object kept for the comparison stays
                // separate from it.
                target = firstInfo->clone();
                repoint = true;
            }
        }
    }
    // Comes before the delegate is told about the bundle, so by then the asset browser already has
    // its new target.
    if (repoint) vodAssetBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(target), std::string(kVODAssetTitle));
    informDelegate([&](VODBundleBrowserWithPlaybackDelegate& delegate) {
        delegate.vodBundleBrowserWithPlaybackInfoIsUpdated(*this, info);
    });
}

void VODBundleBrowserWithPlayback::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (&browser != vodBundleBrowser_.get()) return;
    informDelegate([&](VODBundleBrowserWithPlaybackDelegate& delegate) {
        delegate.vodBundleBrowserWithPlaybackEntryIsUpdated(*this, entry);
    });
}

void VODBundleBrowserWithPlayback::contentContainerRequestPresentError(
    QVContentContainerBrowser& browser, const platform::Error& error)
{
    if (&browser != vodBundleBrowser_.get()) return;
    informDelegate([&](VODBundleBrowserWithPlaybackDelegate& delegate) {
        delegate.vodBundleBrowserWithPlaybackRequestPresentError(*this, error);
    });
}

// Result and error are handed on together and unchanged; the delegate has to look at the error to
// learn how the purchase ended.
void VODBundleBrowserWithPlayback::containerPurchaseCompleated(QVContentContainerBrowser& browser,
    std::shared_ptr<ContentContainerBrowserInfo> result, const std::optional<platform::Error>& error)
{
    if (&browser != vodBundleBrowser_.get()) return;
    informDelegate([&](VODBundleBrowserWithPlaybackDelegate& delegate) {
        delegate.vodBundleBrowserWithPlaybackPurchaseResult(*this, result, error);
    });
}

void VODBundleBrowserWithPlayback::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    // Reports are accepted from the browser owned here and from no other, which is checked by
    // address.
    if (&browser != vodAssetBrowser_.get()) return;
    informDelegate([&](VODBundleBrowserWithPlaybackDelegate& delegate) {
        delegate.vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(*this, info);
    });
}

// Asset errors reach the same delegate method as bundle errors, so the delegate cannot tell them
// apart by the call.
void VODBundleBrowserWithPlayback::detailEntryBrowserRequestPresentError(
    QVDetailEntryInfoBrowser& browser, const platform::Error& error)
{
    if (&browser != vodAssetBrowser_.get()) return;
    informDelegate([&](VODBundleBrowserWithPlaybackDelegate& delegate) {
        delegate.vodBundleBrowserWithPlaybackRequestPresentError(*this, error);
    });
}

void VODBundleBrowserWithPlayback::informDelegate(
    const std::function<void(VODBundleBrowserWithPlaybackDelegate&)>& call)
{
    std::shared_ptr<VODBundleBrowserWithPlaybackDelegate> delegate;
    {
        std::lock_guard guard(lock_);
        // Taking a shared pointer under the lock keeps the delegate alive during the call, and a
        // delegate that is already gone gives null and is skipped.
        delegate = delegate_.lock();
    }
    // Runs outside this method's guard, so a slow delegate does not by itself keep other threads
    // waiting for the lock.
    if (delegate) call(*delegate);
}

/*
 * Creates and registers a paged VOD browser, then filters the children its pages bring, noting
 * under the browser lock when an asset has arrived.
 */
#include "browsing/browsers/VODRecommendationsContainerBrowser.h"

#include <typeinfo>

#include "client/model/QVContentEntryInfoVODAsset.h"

std::shared_ptr<VODRecommendationsContainerBrowser>
VODRecommendationsContainerBrowser::vodRecommendationsContainerBrowser(std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<VODRecommendationsContainerBrowser> browser(
        new VODRecommendationsContainerBrowser(std::move(manager)));
    // Needs the finished shared_ptr, which does not exist yet inside the constructor.
    registerWithManager(browser);
    return browser;
}

VODRecommendationsContainerBrowser::VODRecommendationsContainerBrowser(std::shared_ptr<QVContentManager> manager)
    : VODPagedContainerBrowser(std::move(manager), 7, std::nullopt)
{
}

bool VODRecommendationsContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    std::lock_guard guard(browserLock());
    const QVContentEntry& entry = *child;
    // Compares the dynamic type, so a subclass of the asset class is refused where dynamic_cast
    // would accept it.
    if (typeid(entry) != typeid(QVContentEntryInfoVODAsset)) return false;
    haveNonCategoryContent_ = true;
    return true;
}

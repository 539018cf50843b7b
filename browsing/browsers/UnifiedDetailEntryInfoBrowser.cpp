#include "browsing/browsers/UnifiedDetailEntryInfoBrowser.h"

#include "browsing/browsers/UnifiedContentConversion.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserObjectsCreator.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "client/model/QVContentEntryInfoUnified.h"

std::shared_ptr<UnifiedDetailEntryInfoBrowser> UnifiedDetailEntryInfoBrowser::unifiedDetailEntryInfoBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<UnifiedDetailEntryInfoBrowser> browser(new UnifiedDetailEntryInfoBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

UnifiedDetailEntryInfoBrowser::UnifiedDetailEntryInfoBrowser(std::shared_ptr<QVContentManager> manager)
    : QVDetailEntryInfoBrowser(std::move(manager))
{
}

std::shared_ptr<QVContentEntry> UnifiedDetailEntryInfoBrowser::generateNewDetailEntryWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentEntryInfoUnified::qvContentEntryInfoUnified(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

std::shared_ptr<DetailEntryInfo> UnifiedDetailEntryInfoBrowser::getClassSpecificDetailEntryInfo(
    const std::shared_ptr<DetailEntryInfo>& unified)
{
    if (!unified) return nullptr;
    std::lock_guard guard(browserLock());
    auto entry = entryDetails();
    if (!entry) return nullptr;
    std::lock_guard entryGuard(entry->entryLock());
    auto description = entry->entryDescription();
    std::lock_guard descriptionGuard(description->entryLock());
    auto made = unifiedEntryOfRealKind(entry, *unified, UnifiedRealKindColumn::Detail,
        &BrowserObjectsCreator::browserDetailInfoClassFromQVContentEntry);
    if (!made) return nullptr;
    return BrowserObjectsCreator::detailEntryInfoFromQVContentEntry(made);
}

/*
 * Collects the account's channels as children of a line-up container and looks them up by channel
 * id or by access info. Two overrides work as a pair in the collecting mode: as long as the
 * container's total count is -1, one holds back the page notifications and the other keeps asking
 * for pages. As soon as the count is known, both switch over together. The lookups are linear
 * scans under the browser lock over what is held so far, so a channel on a page not yet fetched is
 * not found.
 */
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"

#include <typeinfo>

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerTVChannelLineup.h"

std::shared_ptr<TVChannelLineupContainerBrowser> TVChannelLineupContainerBrowser::tvChannelLineupContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<TVChannelLineupContainerBrowser> browser(new TVChannelLineupContainerBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

TVChannelLineupContainerBrowser::TVChannelLineupContainerBrowser(std::shared_ptr<QVContentManager> manager)
    : QVContentContainerBrowser(std::move(manager), 5, 1000)
{
}

std::shared_ptr<QVContentEntryContainer> TVChannelLineupContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerTVChannelLineup::qvContentContainerTVChannelLineup(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory TVChannelLineupContainerBrowser::containerClass() const
{
    return &QVContentContainerTVChannelLineup::qvContentEntry;
}

bool TVChannelLineupContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    const QVContentEntry& entry = *child;
    // Exact type comparison: plain channel containers are taken, derived classes are not. The
    // child must not be null.
    return typeid(entry) == typeid(QVContentContainerTVChannel);
}

bool TVChannelLineupContainerBrowser::allowNotificationToDelegatesForPageCompleated()
{
    // With collecting off every page may be reported. With it on, reports wait until the total
    // count is something other than -1.
    return !collectAllChannelsBeforeInformTheDelegate_.get() || maxCountOfEntriesInThisContainer() != -1;
}

bool TVChannelLineupContainerBrowser::mustRequestMoreEntries()
{
    std::lock_guard guard(browserLock());
    // Pages that are reported one by one are not fetched ahead here, so automatic paging happens
    // only while reports are held back.
    if (allowNotificationToDelegatesForPageCompleated()) return false;
    return maxCountOfEntriesInThisContainer() == -1;
}

std::shared_ptr<TVChannelLineupBrowserEntryInfo> TVChannelLineupContainerBrowser::getTVChannelWithChannelId(
    const std::string& channelId)
{
    std::shared_ptr<ContentContainerBrowserEntryInfo> found;
    {
        std::lock_guard guard(browserLock());
        auto container = contentContainer();
        if (!container) return nullptr;
        const int32_t count = container->childEntriesCount();
        for (int32_t i = 0; i < count; ++i) {
            auto channel = std::dynamic_pointer_cast<QVContentContainerTVChannel>(container->childEntryAtIndex(i));
            if (!channel) continue;
            const auto id = channel->getChannelId();
            // The scan does not stop at a match: with the id at positions 3 and 7, the snapshot of
            // 7 replaces that of 3.
            if (id && *id == channelId) found = getContentContainerEntryAtIndex(i);  // the last match wins
        }
    }
    return std::dynamic_pointer_cast<TVChannelLineupBrowserEntryInfo>(found);
}

int32_t TVChannelLineupContainerBrowser::getTVChannelIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo)
{
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    if (!container) return -1;
    const int32_t count = container->childEntriesCount();
    for (int32_t i = 0; i < count; ++i) {
        auto channel = std::dynamic_pointer_cast<QVContentContainerTVChannel>(container->childEntryAtIndex(i));
        if (!channel) continue;
        // Here the content id comes before the browse id and the get address before the browse
        // address, the reverse of the order in the container factory above. Swapping them would
        // make the comparison fail.
        auto info = AccessInfo::accessInfoWithContentID(
            channel->contentID(), channel->browseID(), channel->getURI(), channel->browseURI(), channel->resourceID());
        if (info->isEqualToAccessInfo(accessInfo)) return i;
    }
    return -1;
}

#pragma once

#include "browsing/browsers/QVContentContainerBrowser.h"
#include "platform/AtomicField.h"

class TVChannelLineupBrowserEntryInfo;

// The channel line-up of the account, in pages of 1000. With `collectAllChannelsBeforeInformTheDelegate`
// on, it fetches page after page on its own and tells the delegate once, when the line-up is complete.
class TVChannelLineupContainerBrowser : public QVContentContainerBrowser {
public:
    static std::shared_ptr<TVChannelLineupContainerBrowser> tvChannelLineupContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

    // The snapshot of the channel with the id (the last one when several carry it), or none.
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> getTVChannelWithChannelId(const std::string& channelId);
    // The line-up position of the first channel whose access info equals the given one, or -1.
    int32_t getTVChannelIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo);

    bool collectAllChannelsBeforeInformTheDelegate() const { return collectAllChannelsBeforeInformTheDelegate_.get(); }
    void setCollectAllChannelsBeforeInformTheDelegate(bool value)
    {
        collectAllChannelsBeforeInformTheDelegate_.set(value);
    }

protected:
    explicit TVChannelLineupContainerBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    int64_t cacheFlagsForGetRequest() const override { return 4099; }
    int64_t cacheFlagsForBrowseRequest() const override { return 4099; }
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
    bool allowNotificationToDelegatesForPageCompleated() override;
    bool mustRequestMoreEntries() override;

private:
    platform::AtomicField<bool> collectAllChannelsBeforeInformTheDelegate_ { false };
};

/*
 * Specialises the detail browser for a channel by overriding which entry is made and the cache
 * flags of its get request; instances come from the static factory.
 */
#pragma once

#include "browsing/browsers/QVDetailEntryInfoBrowser.h"

// The detail entry of one channel.
class TVChannelDetailsBrowser : public QVDetailEntryInfoBrowser {
public:
    static std::shared_ptr<TVChannelDetailsBrowser> tvChannelDetailsBrowser(std::shared_ptr<QVContentManager> manager);

protected:
    explicit TVChannelDetailsBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntry> generateNewDetailEntryWithAccessInfo(const AccessInfo& info) override;
    int64_t cacheFlagsForGetRequest() const override { return 0; }
};

/*
 * Specialises the detail browser for a trailer by overriding which entry is made and the cache
 * flags of its get request; instances come from the static factory.
 */
#pragma once

#include "browsing/browsers/QVDetailEntryInfoBrowser.h"

// The trailer of an on-demand asset.
class TrailerAssetDetailsBrowser : public QVDetailEntryInfoBrowser {
public:
    static std::shared_ptr<TrailerAssetDetailsBrowser> trailerAssetDetailsBrowser(
        std::shared_ptr<QVContentManager> manager);

protected:
    explicit TrailerAssetDetailsBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntry> generateNewDetailEntryWithAccessInfo(const AccessInfo& info) override;
    int64_t cacheFlagsForGetRequest() const override { return 0; }
};

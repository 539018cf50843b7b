/*
 * Picks the detail screen for a search hit by its runtime type, creates it and hands it the hit's
 * access info before returning it; presenting it is left to the caller.
 */
#include "screens/details/SearchHitDetailScreens.h"

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "screens/details/ProgramDetailedInfoViewController.h"
#include "screens/details/VodAssetDetailViewController.h"
#include "screens/details/VodBundleDetailViewController.h"

// A null hit fails each cast and ends in nullptr, just like a hit of another type, so callers must
// check the result.
std::shared_ptr<ui::ViewController> SearchHitDetailScreens::detailScreenForHit(const std::shared_ptr<BrowserViewModel>& hit,
    const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel, const std::shared_ptr<AppDelegateProtocol>& app,
    const std::shared_ptr<PresentingControllerProtocol>& presenter)
{
    // The casts also match derived types and the first match wins, so the order matters if these
    // types ever inherit from each other.
    if (std::dynamic_pointer_cast<VODAssetBrowserEntryInfo>(hit)) {
        auto asset = VodAssetDetailViewController::vodAssetDetailViewController();
        asset->setupWithAccessInfo(hit->accessInfo(), app, presenter);
        return asset;
    }
    if (std::dynamic_pointer_cast<VODBundleBrowserEntryInfo>(hit)) {
        auto bundle = VodBundleDetailViewController::vodBundleDetailViewController();
        bundle->setupWithAccessInfo(hit->accessInfo(), app, presenter);
        return bundle;
    }
    if (std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(hit)) {
        auto programme = ProgramDetailedInfoViewController::programDetailedInfoViewController();
        // Only the programme screen takes the channel; the other two ignore it.
        programme->setupWithAccessInfo(hit->accessInfo(), channel, nullptr, app, presenter);
        return programme;
    }
    return nullptr;
}

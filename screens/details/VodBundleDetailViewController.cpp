/*
 * Shows a bundle with the titles it contains and plays or acquires it through one browser. The
 * browser reports the bundle and its playable asset separately; each report is stored and followed
 * by refresh(), which redraws everything from the two, so they may arrive in either order. Play
 * needs both, and pressActs() and playButtonPressed() must agree on which combinations do
 * something. After an acquisition, playback comes from a later refresh() and not from the purchase
 * result.
 */
#include "screens/details/VodBundleDetailViewController.h"

#include "browsing/composites/VODBundleBrowserWithPlayback.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "platform/Log.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/ScreenText.h"
#include "shell/VODBundleBrowserWithPlaybackMainThreadBridge.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/View.h"

std::shared_ptr<VodBundleDetailViewController> VodBundleDetailViewController::vodBundleDetailViewController()
{
    std::shared_ptr<VodBundleDetailViewController> controller(new VodBundleDetailViewController());
    controller->observeNotifications();
    return controller;
}

VodBundleDetailViewController::VodBundleDetailViewController()
    : VodDetailPopoverController(false)
{
}

// Called in this destructor, where virtual calls still reach this class's overrides.
VodBundleDetailViewController::~VodBundleDetailViewController() { uninitializeController(); }

std::shared_ptr<BrowserRawImageSizeCatalog> VodBundleDetailViewController::defineCatalogForPostersInVODBundleBrowser()
{
    return posterCatalogFor(VODBundleContainerBrowserInfo::staticClass());
}

void VodBundleDetailViewController::startBrowsers(const std::shared_ptr<QVContentManager>& manager)
{
    // The bridge is created first because initializeBrowser() takes it; it refers to the
    // controller weakly.
    bridge_ = std::make_shared<VODBundleBrowserWithPlaybackMainThreadBridge>(
        std::weak_ptr<VODBundleBrowserWithPlaybackDelegate>(self()));
    vodBundleBrowser_ = VODBundleBrowserWithPlayback::vodBundleBrowserWithPlayback(manager);
    vodBundleBrowser_->initializeBrowser(bridge_, accessInfo(), std::string("Vod Bundle"));
    vodBundleBrowser_->defineCatalogForBrowserObjects(defineCatalogForPostersInVODBundleBrowser());
    updateLoginEntry();
}

// Does nothing before the browser exists or after letBrowsersGo() has dropped it.
void VodBundleDetailViewController::updateLoginEntry()
{
    if (vodBundleBrowser_) vodBundleBrowser_->updateLoginEntry(loginEntry());
}

void VodBundleDetailViewController::didReceiveMemoryWarning()
{
    platform::log("---------VODBundleVC didReceiveMemoryWarning---------");
    if (vodBundleBrowser_) vodBundleBrowser_->didReceiveMemoryWarning();
}

void VodBundleDetailViewController::letBrowsersGo()
{
    // Disconnected before the browser is wound down, so that its last reports don't come through
    // the bridge.
    if (bridge_) bridge_->disconnect();
    if (vodBundleBrowser_) vodBundleBrowser_->uninitializeBrowser();
    vodBundleBrowser_.reset();
}

void VodBundleDetailViewController::localizeResources()
{
    if (!isViewLoaded()) return;
    localizeErrorText();
    refresh();
}

void VodBundleDetailViewController::deviceParentalStatusChanged()
{
    if (isViewLoaded()) refresh();
}

void VodBundleDetailViewController::vodBundleBrowserWithPlaybackInfoIsUpdated(
    VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserInfo> bundle)
{
    if (&browser != vodBundleBrowser_.get()) return;
    auto info = std::dynamic_pointer_cast<VODBundleContainerBrowserInfo>(bundle);
    // Null and a wrong type are kept apart: a null bundle is accepted, clears the asset as well
    // and brings back the loading state, while an object of another type is ignored.
    if (bundle && !info) return;
    if (info && (!info->accessInfo() || !info->accessInfo()->isEqualToAccessInfo(accessInfo().get()))) return;
    bundleContainerInfo_ = info;
    if (!info) setVodAssetDetailInfo(nullptr);
    refresh();
}

void VodBundleDetailViewController::vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(
    VODBundleBrowserWithPlayback& browser, std::shared_ptr<DetailEntryInfo> asset)
{
    if (&browser != vodBundleBrowser_.get()) return;
    // Null or an asset of another type clears the stored asset, and refresh() then returns before
    // it reaches the play button's set-up.
    setVodAssetDetailInfo(std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(asset));
    refresh();
}

void VodBundleDetailViewController::vodBundleBrowserWithPlaybackRequestPresentError(
    VODBundleBrowserWithPlayback& browser, const platform::Error&)
{
    if (&browser == vodBundleBrowser_.get()) showError();
}

// A press acts on a free bundle not yet acquired (acquires it), on a purchased or free bundle
// whose asset says purchased (plays it), and on a bought bundle whose asset does not say so yet
// (fetches the asset again and plays it once it does).
bool VodBundleDetailViewController::pressActs() const
{
    // Even a free bundle needs its asset here, so the button isn't enabled while only the bundle
    // has arrived.
    if (!bundleContainerInfo_ || !vodAssetDetailInfo()) return false;
    if (bundleContainerInfo_->isFree() && !bundleContainerInfo_->isPurchased()) return true;
    // With a paid bundle that is not bought, this is true only if the asset itself says purchased.
    return bundleContainerInfo_->isPurchased() || vodAssetDetailInfo()->isPurchased();
}

// Redraws the popover from the stored bundle and asset. Without a bundle it shows only the loading
// state; without an asset it still shows the bundle's details but leaves the play button alone.
void VodBundleDetailViewController::refresh()
{
    view();
    if (!bundleContainerInfo_) {
        showLoading();
        return;
    }
    showDetail();

    auto app = appDelegate();
    auto shown = std::static_pointer_cast<VODBundleContainerBrowserInfo>(shownForm(bundleContainerInfo_));
    showPoster(shown->posterImage());
    showTitle(shown->title());

    std::string titles;
    // Each entry goes through shownForm() on its own, so the list carries the title meant for
    // display. Entries that are missing or lack the parental control interface are left out.
    for (int32_t i = 0; vodBundleBrowser_ && i < bundleContainerInfo_->currentObjectsIntoContainer(); ++i) {
        auto entry = vodBundleBrowser_->getBundleContentEntryAtIndex(i);
        if (!entry || !dynamic_cast<ContentParentalControlProtocol*>(entry.get())) continue;
        auto listed = shownForm(entry);
        if (!titles.empty()) titles += ", ";
        titles += listed->title() ? screenText(*listed->title()) : std::string();
    }
    // While more entries may come, the spinner runs and the description is left untouched, so no
    // partial list is written. When complete, titles "A" and "B" with the info "C" give "A, B", a
    // line break and "C"; with no titles the text is just "C".
    if (shown->mayHaveMoreEntries()) {
        activityView()->startAnimating();
    } else {
        activityView()->stopAnimating();
        std::string text = titles;
        if (!titles.empty()) text += "\n\r";
        if (shown->detailInfo()) text += screenText(*shown->detailInfo());
        descriptionView()->setText(text);
    }

    showAcquisitionError();
    const auto& asset = vodAssetDetailInfo();
    auto delegate = detailDelegate();
    // Any unmet condition ends the refresh here, so playWhenAcquired() isn't reached either; a
    // later report calls refresh() and tries again.
    if (!app || !app->featurePlaybackIsOn() || !asset || !delegate
        || !delegate->canEnablePlayButtonForVODBundle(bundleContainerInfo_, asset))
        return;
    if (bundleContainerInfo_->isPurchased() || bundleContainerInfo_->isFree()) {
        titlePlayButtonFor(*asset);
        // While auto-play is pending the button stays disabled, as an earlier press is still being
        // carried out.
        playButton()->setEnabled(pressActs() && !autoPlayCurrentObject());
    }
    playWhenAcquired();
}

void VodBundleDetailViewController::playButtonPressed()
{
    if (!bundleContainerInfo_ || !vodBundleBrowser_) return;
    // Tested before the asset is looked at, so acquiring a free bundle doesn't depend on what its
    // asset says.
    if (bundleContainerInfo_->isFree() && !bundleContainerInfo_->isPurchased()) {
        // Once per press: the browser sends no second purchase while one is under way.
        forgetAcquisitionError();
        if (!vodBundleBrowser_->purchaseBundleContent(bundleContainerInfo_, "false", mustCallPVQPurchase())) return;
        showAcquiring();
        return;
    }
    const auto asset = vodAssetDetailInfo();
    if (!asset) return;
    if (asset->isPurchased()) {
        playAndClose(asset);
        return;
    }
    // Stops a paid bundle that isn't bought, and also a second press while the first one's fetch
    // is pending.
    if (!bundleContainerInfo_->isPurchased() || autoPlayCurrentObject()) return;
    // A bought bundle whose asset does not say so yet: fetch the asset again and play it once it does.
    showAcquiring();
    vodBundleBrowser_->changeBrowsedObjectWithNewAccessInfo(bundleContainerInfo_->accessInfo(), std::string("VOD Bundle"));
}

void VodBundleDetailViewController::vodBundleBrowserWithPlaybackPurchaseResult(VODBundleBrowserWithPlayback& browser,
    std::shared_ptr<ContentContainerBrowserInfo>, const std::optional<platform::Error>& error)
{
    if (&browser != vodBundleBrowser_.get()) return;
    if (error) {
        // Cleared for every error, the silent code included, so a later refresh doesn't start
        // playback for a failed acquisition.
        setAutoPlayCurrentObject(false);
        if (error->code == kSilentAcquisitionErrorCode) {
            if (bundleContainerInfo_)
                vodBundleBrowser_->changeBrowsedObjectWithNewAccessInfo(
                    bundleContainerInfo_->accessInfo(), std::string("VOD Bundle"));
        } else {
            // Kept before refresh(), which displays it through showAcquisitionError().
            keepAcquisitionError(*error);
            refresh();
        }
        return;
    }
    // Success only logs and starts no playback: the browser's next reports lead to refresh(),
    // which ends in playWhenAcquired() once the play conditions hold.
    logAcquisition();
}

/*
 * Loads an on-demand asset and its trailer through two browsers and drives the popover's play and
 * trailer buttons from the results. The asset comes first: its first detail supplies the access
 * info with which the trailer is requested, and its ratings are copied to the trailer before the
 * delegate is asked whether that may play. Browser reports arrive through bridges, are matched by
 * browser and access info, and end in refreshAsset() or refreshTrailer(). A press on play either
 * plays a purchased asset or starts acquiring a free one, whose result comes back in
 * detailEntryBrowserPurchaseResult().
 */
#include "screens/details/VodAssetDetailViewController.h"

#include "browsing/browsers/TrailerAssetDetailsBrowser.h"
#include "browsing/browsers/VODAssetDetailsBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "platform/Log.h"
#include "screens/details/DetailPopoverLayout.h"
#include "screens/details/DetailTextFormatter.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/QVDetailEntryInfoBrowserMainThreadBridge.h"
#include "shell/ScreenText.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/View.h"

namespace {

// localized-keys
constexpr const char* kTrailerKey = "TRAILER_WATCH_NOW";

}  // namespace

// The notifications are set up only after a shared_ptr owns the controller, because self() relies
// on shared_from_this(), which can't be used inside the constructor.
std::shared_ptr<VodAssetDetailViewController> VodAssetDetailViewController::vodAssetDetailViewController()
{
    std::shared_ptr<VodAssetDetailViewController> controller(new VodAssetDetailViewController());
    controller->observeNotifications();
    return controller;
}

VodAssetDetailViewController::VodAssetDetailViewController()
    : VodDetailPopoverController(true)
{
}

// While this body runs, virtual calls still reach this class's overrides, such as letBrowsersGo();
// from the base class's destructor they no longer would.
VodAssetDetailViewController::~VodAssetDetailViewController() { uninitializeController(); }

std::shared_ptr<BrowserRawImageSizeCatalog> VodAssetDetailViewController::defineCatalogForVodAssetPoster()
{
    return posterCatalogFor(VODAssetDetailEntryInfo::staticClass());
}

void VodAssetDetailViewController::startBrowsers(const std::shared_ptr<QVContentManager>& manager)
{
    auto login = loginEntry();
    // The bridges get a weak reference, so they don't keep the popover alive through the browsers.
    std::weak_ptr<QVDetailEntryInfoBrowserDelegate> self = this->self();

    assetBridge_ = std::make_shared<QVDetailEntryInfoBrowserMainThreadBridge>(self);
    vodAssetDetailBrowser_ = VODAssetDetailsBrowser::vodAssetDetailsBrowser(manager);
    vodAssetDetailBrowser_->initializeDetailEntry(assetBridge_, accessInfo(), std::string("Vod Asset"));
    vodAssetDetailBrowser_->defineCatalogForBrowserObjects(defineCatalogForVodAssetPoster());
    vodAssetDetailBrowser_->updateLoginEntry(login);

    trailerBridge_ = std::make_shared<QVDetailEntryInfoBrowserMainThreadBridge>(self);
    trailerDetailBrowser_ = TrailerAssetDetailsBrowser::trailerAssetDetailsBrowser(manager);
    // The trailer's access info is not known yet, hence null; refreshAsset() supplies it when the
    // first asset detail arrives.
    trailerDetailBrowser_->initializeDetailEntry(trailerBridge_, nullptr, std::string("Trailer Asset"));
    trailerDetailBrowser_->updateLoginEntry(login);
}

void VodAssetDetailViewController::keepOutlets(const DetailPopoverOutlets& o)
{
    assetRaiting_ = o.rating;
    assetDuration_ = o.duration;
    assetGenres_ = o.genres;
    trailerButton_ = o.trailerButton;
    std::weak_ptr<VodAssetDetailViewController> weakSelf = self();
    // The handler holds the controller weakly, so button and controller don't own each other, and
    // locks it for the press, so it stays alive while trailerButtonPressed() closes the popover.
    trailerButton_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->trailerButtonPressed();
    });
}

void VodAssetDetailViewController::didReceiveMemoryWarning()
{
    platform::log("---------VODAssetVC didReceiveMemoryWarning---------");
    if (vodAssetDetailBrowser_) vodAssetDetailBrowser_->didReceiveMemoryWarning();
    if (trailerDetailBrowser_) trailerDetailBrowser_->didReceiveMemoryWarning();
}

// Disconnects the bridges before winding down the browsers, so nothing reported during the
// wind-down comes through them. Afterwards the browser pointers are null, and a late report
// matches neither of them and is dropped. The null checks allow a call before startBrowsers() has
// run.
void VodAssetDetailViewController::letBrowsersGo()
{
    if (assetBridge_) assetBridge_->disconnect();
    if (trailerBridge_) trailerBridge_->disconnect();
    if (trailerDetailBrowser_) trailerDetailBrowser_->uninitializeDetailEntry();
    if (vodAssetDetailBrowser_) vodAssetDetailBrowser_->uninitializeDetailEntry();
    trailerDetailBrowser_.reset();
    vodAssetDetailBrowser_.reset();
}

void VodAssetDetailViewController::localizeResources()
{
    if (!isViewLoaded() || !vodAssetDetailInfo()) return;
    localizeErrorText();
    refreshAsset(vodAssetDetailInfo());
}

// The asset goes first because refreshTrailer() copies its ratings. A trailer that has not arrived
// is passed as null, which leaves its button disabled.
void VodAssetDetailViewController::deviceParentalStatusChanged()
{
    if (!isViewLoaded() || !vodAssetDetailInfo()) return;
    refreshAsset(vodAssetDetailInfo());
    refreshTrailer(trailerDetailInfo_);
}

void VodAssetDetailViewController::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    // The browser's address tells asset from trailer. A report of another type, or whose access
    // info differs from the one asked for, is dropped, so a late answer can't replace the current
    // content.
    if (&browser == vodAssetDetailBrowser_.get()) {
        auto detail = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(info);
        if (!detail || !detail->accessInfo() || !detail->accessInfo()->isEqualToAccessInfo(accessInfo().get())) return;
        view();
        refreshAsset(detail);
    } else if (&browser == trailerDetailBrowser_.get()) {
        auto trailer = std::dynamic_pointer_cast<TrailerAssetDetailEntryInfo>(info);
        const auto& asset = vodAssetDetailInfo();
        // The trailer is compared with the trailer access info of the asset now held, so a trailer
        // that comes before any asset detail is ignored.
        if (!trailer || !asset || !asset->trailerAccessInfo() || !trailer->accessInfo()
            || !trailer->accessInfo()->isEqualToAccessInfo(asset->trailerAccessInfo().get()))
            return;
        view();
        refreshTrailer(trailer);
    }
}

void VodAssetDetailViewController::detailEntryBrowserRequestPresentError(
    QVDetailEntryInfoBrowser& browser, const platform::Error&)
{
    if (&browser != vodAssetDetailBrowser_.get()) return;  // a trailer that fails keeps its button disabled
    setAutoPlayCurrentObject(false);
    showError();
}

// Redraws the popover from the given detail and stores it as the current one; null shows the
// loading state and leaves the stored detail alone. It also runs again for the same detail, after
// a language or parental change, and then doesn't request the trailer a second time.
void VodAssetDetailViewController::refreshAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& detail)
{
    view();
    if (!detail) {
        showLoading();
        return;
    }
    // Must be tested before setVodAssetDetailInfo() below, which ends the first-detail state. An
    // asset without trailer access info sends no request, so its button stays visible but
    // disabled.
    if (!vodAssetDetailInfo()) {
        // First detail: the trailer button waits, disabled, for the trailer's own detail.
        trailerButton_->setHidden(false);
        trailerButton_->setEnabled(false);
        if (trailerDetailBrowser_ && detail->trailerAccessInfo())
            trailerDetailBrowser_->changeBrowsedObjectWithNewAccessInfo(
                detail->trailerAccessInfo(), std::string("Trailer Asset"));
    }
    setVodAssetDetailInfo(detail);

    // The shown form supplies the texts and the poster, while the detail itself is stored and used
    // for the play decisions. The static cast needs shownForm() to return the same type it was
    // given.
    auto shown = std::static_pointer_cast<VODAssetDetailEntryInfo>(shownForm(detail));
    showDetail();
    trailerButton_->setTitle(localized(kTrailerKey));
    showPoster(shown->posterImage());
    showTitle(shown->title());
    // Missing ratings and genres are written as empty text, so those of an earlier detail don't
    // remain.
    assetRaiting_->setText(DetailTextFormatter::ratingLine(*shown, true).value_or(""));
    assetDuration_->setText(DetailTextFormatter::durationText(shown->duration()));
    assetGenres_->setText(shown->genre() ? screenText(*shown->genre()) : std::string());
    descriptionView()->setText(DetailTextFormatter::descriptionText(*shown, DetailTextScreen::AssetPopover));

    auto delegate = detailDelegate();
    if (delegate && delegate->canEnablePlayButtonForVODAsset(detail)) {
        titlePlayButtonFor(*detail);
        playButton()->setEnabled(true);
    }
    showAcquisitionError();
    playWhenAcquired();
}

void VodAssetDetailViewController::refreshTrailer(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer)
{
    trailerDetailInfo_ = trailer;
    view();
    if (!trailer) {
        trailerButton_->setEnabled(false);
        return;
    }
    // The trailer object itself is changed, and before the delegate is asked below, so that the
    // answer, and later playback of the same object, go by the asset's ratings and restriction.
    if (const auto& asset = vodAssetDetailInfo()) {
        trailer->setRating(asset->rating());
        trailer->setRatingId(asset->ratingId());
        trailer->setRatingType(asset->ratingType());
        trailer->setSuggestiveDialogRating(asset->suggestiveDialogRating());
        trailer->setLanguageRating(asset->languageRating());
        trailer->setSexRating(asset->sexRating());
        trailer->setViolenceRating(asset->violenceRating());
        trailer->setFantasyViolenceRating(asset->fantasyViolenceRating());
        trailer->setRestricted(asset->restricted());
    }
    auto delegate = detailDelegate();
    trailerButton_->setEnabled(delegate && delegate->canEnablePlayButtonForTrailerAsset(trailer));
}

void VodAssetDetailViewController::playButtonPressed()
{
    const auto asset = vodAssetDetailInfo();
    if (!asset) return;
    // Three cases: a purchased asset plays at once, a free one not yet purchased is acquired, and
    // a paid one not yet purchased falls through to the return below.
    if (asset->isPurchased()) {
        playAndClose(asset);
        return;
    }
    // Only a free asset is acquired here, and once per press: the browser sends no second purchase
    // while one is under way.
    if (!asset->isFree() || !vodAssetDetailBrowser_) return;
    forgetAcquisitionError();
    // If the browser takes no purchase, the popover doesn't go into the acquiring state, since no
    // result would come to end it.
    if (!vodAssetDetailBrowser_->purchaseDetailEntry(asset, "false", mustCallPVQPurchase())) return;
    showAcquiring();
}

// Closes the popover even when the delegate is gone; without a trailer detail the press does
// nothing.
void VodAssetDetailViewController::trailerButtonPressed()
{
    if (!trailerDetailInfo_) return;
    if (auto delegate = detailDelegate()) delegate->playContentForTrailerAsset(trailerDetailInfo_);
    close();
}

void VodAssetDetailViewController::detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser& browser,
    std::shared_ptr<DetailEntryInfo> result, const std::optional<platform::Error>& error)
{
    if (&browser != vodAssetDetailBrowser_.get()) return;
    // A copy, not a reference, so the asset stays valid while refreshAsset() replaces the stored
    // one.
    const auto asset = vodAssetDetailInfo();
    if (error) {
        // The silent code shows no error and leaves the auto-play flag as it is. Any other code
        // clears the flag and keeps the error before refreshAsset(), which displays it. In both
        // cases the asset is then fetched again.
        if (error->code != kSilentAcquisitionErrorCode) {
            setAutoPlayCurrentObject(false);
            keepAcquisitionError(*error);
            refreshAsset(asset);
        }
        if (asset)
            vodAssetDetailBrowser_->changeBrowsedObjectWithNewAccessInfo(asset->accessInfo(), std::string("VOD Asset"));
        return;
    }
    auto acquired = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(result);
    if (acquired && asset && acquired->accessInfo() && acquired->accessInfo()->isEqualToAccessInfo(asset->accessInfo().get())) {
        // The flag goes off before refreshAsset(), which ends in playWhenAcquired(), so that
        // playAndClose() is what starts playback here.
        setAutoPlayCurrentObject(false);
        refreshAsset(acquired);
        playAndClose(acquired);
    }
    logAcquisition();
}

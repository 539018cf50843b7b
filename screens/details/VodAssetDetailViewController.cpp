#include "screens/details/VodAssetDetailViewController.h"

#include "browsing/browsers/TrailerAssetDetailsBrowser.h"
#include "browsing/browsers/VODAssetDetailsBrowser.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/util/QVUtils.h"
#include "graphics/Font.h"
#include "platform/Log.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/common/ScreenImage.h"
#include "screens/details/DetailPopoverLayout.h"
#include "screens/details/DetailTextFormatter.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/QVDetailEntryInfoBrowserMainThreadBridge.h"
#include "shell/ScreenText.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/View.h"

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

// localized-keys
constexpr const char* kWatchNowKey = "WATCH_NOW";
constexpr const char* kResumeKey = "RESUME_PLAY";
constexpr const char* kTrailerKey = "TRAILER_WATCH_NOW";
constexpr const char* kErrorKey = "ERROR_LOADING_DATA_MSG";
constexpr const char* kParentalKey = "PARENTAL_RESTRICTION_TXT";

}  // namespace

std::shared_ptr<VodAssetDetailViewController> VodAssetDetailViewController::vodAssetDetailViewController()
{
    std::shared_ptr<VodAssetDetailViewController> controller(new VodAssetDetailViewController());
    std::weak_ptr<VodAssetDetailViewController> weakSelf = controller;
    auto& center = platform::NotificationCenter::defaultCenter();
    controller->tokens_.push_back(center.addObserver(kApplicationLanguageChangedNotification, nullptr,
        [weakSelf](const platform::Notification& n) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), n);
        }));
    controller->tokens_.push_back(center.addObserver(kParentalStatusForDeviceChangedNotification, nullptr,
        [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->deviceParentalStatusChanged();
        }));
    return controller;
}

VodAssetDetailViewController::VodAssetDetailViewController()
    : appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
{
    if (auto app = appDelegate_.lock()) loginEntryInfo_ = app->getLoginInfo();
}

VodAssetDetailViewController::~VodAssetDetailViewController() { uninitializeController(); }

std::shared_ptr<BrowserRawImageSizeCatalog> VodAssetDetailViewController::defineCatalogForVodAssetPoster()
{
    const double scale = QVUtils::displayScale();
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(float(scale),
                               int32_t(DetailPopoverLayout::kPosterWidth * scale),
                               int32_t(DetailPopoverLayout::kPosterHeight * scale)),
        VODAssetDetailEntryInfo::staticClass());
    return catalog;
}

void VodAssetDetailViewController::setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo,
    std::shared_ptr<AppDelegateProtocol> detailDelegate, std::shared_ptr<PresentingControllerProtocol> presentationDelegate)
{
    accessInfo_ = std::move(accessInfo);
    delegate_ = detailDelegate;
    presentingDelegate_ = presentationDelegate;
    auto app = appDelegate_.lock();
    auto manager = app ? app->getQVContentManager() : nullptr;
    if (!manager) return;
    auto login = loginEntryInfo_ ? loginEntryInfo_->loginEntry() : nullptr;
    std::weak_ptr<QVDetailEntryInfoBrowserDelegate> self = this->self();

    assetBridge_ = std::make_shared<QVDetailEntryInfoBrowserMainThreadBridge>(self);
    vodAssetDetailBrowser_ = VODAssetDetailsBrowser::vodAssetDetailsBrowser(manager);
    vodAssetDetailBrowser_->initializeDetailEntry(assetBridge_, accessInfo_, std::string("Vod Asset"));
    vodAssetDetailBrowser_->defineCatalogForBrowserObjects(defineCatalogForVodAssetPoster());
    vodAssetDetailBrowser_->updateLoginEntry(login);

    trailerBridge_ = std::make_shared<QVDetailEntryInfoBrowserMainThreadBridge>(self);
    trailerDetailBrowser_ = TrailerAssetDetailsBrowser::trailerAssetDetailsBrowser(manager);
    trailerDetailBrowser_->initializeDetailEntry(trailerBridge_, nullptr, std::string("Trailer Asset"));
    trailerDetailBrowser_->updateLoginEntry(login);
}

void VodAssetDetailViewController::loadView()
{
    auto o = DetailPopoverLayout::load(true);
    containerView_ = o.containerView;
    activityView_ = o.activityView;
    errorMsgLabel_ = o.errorMsgLabel;
    assetPosterView_ = o.posterView;
    assetTitle_ = o.title;
    assetRaiting_ = o.rating;
    assetDuration_ = o.duration;
    assetGenres_ = o.genres;
    assetDescription_ = o.description;
    playButton_ = o.playButton;
    trailerButton_ = o.trailerButton;
    std::weak_ptr<VodAssetDetailViewController> weakSelf = self();
    playButton_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->playButtonPressed();
    });
    trailerButton_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->trailerButtonPressed();
    });
    setView(o.view);
}

void VodAssetDetailViewController::viewDidLoad()
{
    setContentSizeForViewInPopover(ui::Size { DetailPopoverLayout::kWidth, DetailPopoverLayout::kHeight });
    errorMsgLabel_->setText(localized(kErrorKey));
}

void VodAssetDetailViewController::viewWillAppear(bool) { refreshAsset(vodAssetDetailInfo_); }

void VodAssetDetailViewController::viewWillDisappear(bool) { uninitializeController(); }

void VodAssetDetailViewController::didReceiveMemoryWarning()
{
    platform::log("---------VODAssetVC didReceiveMemoryWarning---------");
    if (vodAssetDetailBrowser_) vodAssetDetailBrowser_->didReceiveMemoryWarning();
    if (trailerDetailBrowser_) trailerDetailBrowser_->didReceiveMemoryWarning();
}

// A popover closed while its browsers still work: the bridges drop whatever they still bring.
void VodAssetDetailViewController::uninitializeController()
{
    tokens_.clear();
    if (assetBridge_) assetBridge_->disconnect();
    if (trailerBridge_) trailerBridge_->disconnect();
    if (trailerDetailBrowser_) trailerDetailBrowser_->uninitializeDetailEntry();
    if (vodAssetDetailBrowser_) vodAssetDetailBrowser_->uninitializeDetailEntry();
    trailerDetailBrowser_.reset();
    vodAssetDetailBrowser_.reset();
}

void VodAssetDetailViewController::localizeResources()
{
    if (!isViewLoaded() || !vodAssetDetailInfo_) return;
    errorMsgLabel_->setText(localized(kErrorKey));
    refreshAsset(vodAssetDetailInfo_);
}

void VodAssetDetailViewController::deviceParentalStatusChanged()
{
    if (!isViewLoaded() || !vodAssetDetailInfo_) return;
    refreshAsset(vodAssetDetailInfo_);
    refreshTrailer(trailerDetailInfo_);
}

void VodAssetDetailViewController::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    if (&browser == vodAssetDetailBrowser_.get()) {
        auto detail = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(info);
        if (!detail || !detail->accessInfo() || !detail->accessInfo()->isEqualToAccessInfo(accessInfo_.get())) return;
        view();
        refreshAsset(detail);
    } else if (&browser == trailerDetailBrowser_.get()) {
        auto trailer = std::dynamic_pointer_cast<TrailerAssetDetailEntryInfo>(info);
        if (!trailer || !vodAssetDetailInfo_ || !vodAssetDetailInfo_->trailerAccessInfo() || !trailer->accessInfo()
            || !trailer->accessInfo()->isEqualToAccessInfo(vodAssetDetailInfo_->trailerAccessInfo().get()))
            return;
        view();
        refreshTrailer(trailer);
    }
}

void VodAssetDetailViewController::showError()
{
    view();
    DetailPopoverLayout::placeErrorLabel(*errorMsgLabel_, false);
    containerView_->setHidden(true);
    activityView_->stopAnimating();
    errorMsgLabel_->setText(localized(kErrorKey));
    errorMsgLabel_->setHidden(false);
}

void VodAssetDetailViewController::detailEntryBrowserRequestPresentError(
    QVDetailEntryInfoBrowser& browser, const platform::Error&)
{
    if (&browser != vodAssetDetailBrowser_.get()) return;  // a trailer that fails keeps its button disabled
    autoPlayCurrentObject_ = false;
    showError();
}

void VodAssetDetailViewController::refreshAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& detail)
{
    view();
    errorMsgLabel_->setHidden(true);
    if (!detail) {
        containerView_->setHidden(true);
        activityView_->startAnimating();
        return;
    }
    auto app = appDelegate_.lock();
    if (!vodAssetDetailInfo_) {
        // First detail: the trailer button waits, disabled, for the trailer's own detail.
        trailerButton_->setHidden(false);
        trailerButton_->setEnabled(false);
        if (trailerDetailBrowser_ && detail->trailerAccessInfo())
            trailerDetailBrowser_->changeBrowsedObjectWithNewAccessInfo(
                detail->trailerAccessInfo(), std::string("Trailer Asset"));
    }
    vodAssetDetailInfo_ = detail;

    std::shared_ptr<VODAssetDetailEntryInfo> shown = detail;
    if (app && app->isContentRestrictedForCurrentUser(detail)) {
        shown = std::static_pointer_cast<VODAssetDetailEntryInfo>(detail->clone());
        const std::string text = localized(kParentalKey);
        shown->applyRestrictionManipulator(*ParentalRestrictionManipulator::restrictionManipulatorWithImage(
            screens::screenImage("Poster_parental"), text, text));
    }
    containerView_->setHidden(false);
    activityView_->stopAnimating();
    playButton_->setEnabled(false);
    playButton_->setHidden(false);
    playButton_->setTitle(localized(kWatchNowKey));
    trailerButton_->setTitle(localized(kTrailerKey));
    const auto poster = shown->posterImage();
    assetPosterView_->setImage(poster && !poster->isNull() ? *poster : screens::screenImage("Poster_default_vod"));
    assetTitle_->setText(shown->title() ? screenText(*shown->title()) : std::string());
    assetRaiting_->setText(DetailTextFormatter::ratingLine(*shown, true).value_or(""));
    assetDuration_->setText(DetailTextFormatter::durationText(shown->duration()));
    assetGenres_->setText(shown->genre() ? screenText(*shown->genre()) : std::string());
    assetDescription_->setText(DetailTextFormatter::descriptionText(*shown, DetailTextScreen::AssetPopover));

    auto delegate = delegate_.lock();
    if (delegate && delegate->canEnablePlayButtonForVODAsset(detail)) {
        playButton_->setTitle(localized(detail->playbackPosition() != 0 ? kResumeKey : kWatchNowKey));
        playButton_->setEnabled(true);
    }
    showAcquisitionError();
    if (autoPlayCurrentObject_ && detail->isPurchased()) {
        autoPlayCurrentObject_ = false;
        playButtonPressed();
    }
}

// A refused acquisition leaves the detail shown with its play button, the reason under the texts.
void VodAssetDetailViewController::showAcquisitionError()
{
    if (!acquisitionError_) return;
    DetailPopoverLayout::placeErrorLabel(*errorMsgLabel_, true);
    errorMsgLabel_->setText(*acquisitionError_);
    errorMsgLabel_->setHidden(false);
}

void VodAssetDetailViewController::refreshTrailer(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer)
{
    trailerDetailInfo_ = trailer;
    view();
    if (!trailer) {
        trailerButton_->setEnabled(false);
        return;
    }
    if (const auto& asset = vodAssetDetailInfo_) {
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
    auto delegate = delegate_.lock();
    trailerButton_->setEnabled(delegate && delegate->canEnablePlayButtonForTrailerAsset(trailer));
}

void VodAssetDetailViewController::playButtonPressed()
{
    if (!vodAssetDetailInfo_) return;
    auto delegate = delegate_.lock();
    if (vodAssetDetailInfo_->isPurchased()) {
        if (delegate) delegate->playContentForVODAsset(vodAssetDetailInfo_);
        if (auto presenter = presentingDelegate_.lock()) presenter->requestDissmisOfViewController(*this);
        return;
    }
    // Only a free asset is acquired here, and once per press: the browser sends no second purchase
    // while one is under way.
    if (!vodAssetDetailInfo_->isFree() || !vodAssetDetailBrowser_) return;
    acquisitionError_.reset();
    auto app = appDelegate_.lock();
    const bool pvq = app && app->mustCallPVQPurchase();
    if (!vodAssetDetailBrowser_->purchaseDetailEntry(vodAssetDetailInfo_, "false", pvq)) return;
    containerView_->setHidden(true);
    activityView_->startAnimating();
    autoPlayCurrentObject_ = true;
}

void VodAssetDetailViewController::trailerButtonPressed()
{
    if (!trailerDetailInfo_) return;
    if (auto delegate = delegate_.lock()) delegate->playContentForTrailerAsset(trailerDetailInfo_);
    if (auto presenter = presentingDelegate_.lock()) presenter->requestDissmisOfViewController(*this);
}

void VodAssetDetailViewController::detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser& browser,
    std::shared_ptr<DetailEntryInfo> result, const std::optional<platform::Error>& error)
{
    if (&browser != vodAssetDetailBrowser_.get()) return;
    if (error) {
        if (error->code != kSilentAcquisitionErrorCode) {
            autoPlayCurrentObject_ = false;
            acquisitionError_ = DetailPopoverLayout::acquisitionErrorText(*error, localized(kErrorKey));
            refreshAsset(vodAssetDetailInfo_);
        }
        if (vodAssetDetailInfo_)
            vodAssetDetailBrowser_->changeBrowsedObjectWithNewAccessInfo(
                vodAssetDetailInfo_->accessInfo(), std::string("VOD Asset"));
        return;
    }
    auto acquired = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(result);
    if (acquired && vodAssetDetailInfo_ && acquired->accessInfo()
        && acquired->accessInfo()->isEqualToAccessInfo(vodAssetDetailInfo_->accessInfo().get())) {
        autoPlayCurrentObject_ = false;
        refreshAsset(acquired);
        if (auto delegate = delegate_.lock()) delegate->playContentForVODAsset(acquired);
        if (auto presenter = presentingDelegate_.lock()) presenter->requestDissmisOfViewController(*this);
    }
    QVAnalyticsEventLogger::sharedInstance()->logEvent({ { QVAEventTypeId, platform::Value(int64_t(41)) } });
}

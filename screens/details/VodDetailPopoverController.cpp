/*
 * Holds the views of an on-demand item's popover, switches them between its states and passes play
 * and close requests to the delegates. A subclass factory calls observeNotifications(), and
 * setupWithAccessInfo() then starts the subclass's browsers. The show methods work on views that
 * loadView() fills in. showDetail() puts the play button and the error label back to a plain
 * state, so a title or a kept error is applied after it. A waiting acquisition is a flag, set in
 * showAcquiring() and consumed in playWhenAcquired(). Disappearing ends both the observing and the
 * browsers.
 */
#include "screens/details/VodDetailPopoverController.h"

#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/util/QVUtils.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/common/ScreenImage.h"
#include "screens/details/DetailPopoverLayout.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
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
constexpr const char* kErrorKey = "ERROR_LOADING_DATA_MSG";
constexpr const char* kParentalKey = "PARENTAL_RESTRICTION_TXT";

}  // namespace

// The login is read once here, so a popover keeps the login information object it was made with.
// If the application's delegate does not implement AppDelegateProtocol the cast gives null, and
// the login stays empty.
VodDetailPopoverController::VodDetailPopoverController(bool asset)
    : asset_(asset)
    , appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
{
    if (auto app = appDelegate_.lock()) loginEntryInfo_ = app->getLoginInfo();
}

VodDetailPopoverController::~VodDetailPopoverController() = default;

void VodDetailPopoverController::observeNotifications()
{
    // shared_from_this() needs an owning shared_ptr, which does not exist yet inside a
    // constructor; hence this separate step. The observers capture the weak pointer, so being
    // registered does not keep a closed popover alive.
    std::weak_ptr<VodDetailPopoverController> weakSelf
        = std::static_pointer_cast<VodDetailPopoverController>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    tokens_.push_back(center.addObserver(kApplicationLanguageChangedNotification, nullptr,
        [weakSelf](const platform::Notification& n) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), n);
        }));
    tokens_.push_back(center.addObserver(kParentalStatusForDeviceChangedNotification, nullptr,
        [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->deviceParentalStatusChanged();
        }));
}

std::shared_ptr<BrowserRawImageSizeCatalog> VodDetailPopoverController::posterCatalogFor(
    const BrowserViewModelClass& posterClass)
{
    // The layout gives the poster in points; the catalogue wants whole pixels. Each side is
    // multiplied by the screen scale and its fraction cut off, so a side of 100 points at scale 2
    // asks for 200 pixels.
    const double scale = QVUtils::displayScale();
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(float(scale),
                               int32_t(DetailPopoverLayout::kPosterWidth * scale),
                               int32_t(DetailPopoverLayout::kPosterHeight * scale)),
        posterClass);
    return catalog;
}

void VodDetailPopoverController::setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo,
    std::shared_ptr<AppDelegateProtocol> detailDelegate, std::shared_ptr<PresentingControllerProtocol> presentationDelegate)
{
    // Stored before startBrowsers(), because the subclass reads it through accessInfo() while it
    // makes its browsers.
    accessInfo_ = std::move(accessInfo);
    delegate_ = detailDelegate;
    presentingDelegate_ = presentationDelegate;
    auto app = appDelegate();
    auto manager = app ? app->getQVContentManager() : nullptr;
    if (manager) startBrowsers(manager);
}

std::shared_ptr<AppDelegateProtocol> VodDetailPopoverController::appDelegate() const { return appDelegate_.lock(); }

std::shared_ptr<AppDelegateProtocol> VodDetailPopoverController::detailDelegate() const { return delegate_.lock(); }

std::shared_ptr<QVContentEntryLogin> VodDetailPopoverController::loginEntry() const
{
    return loginEntryInfo_ ? loginEntryInfo_->loginEntry() : nullptr;
}

void VodDetailPopoverController::loadView()
{
    auto o = DetailPopoverLayout::load(asset_);
    containerView_ = o.containerView;
    activityView_ = o.activityView;
    errorMsgLabel_ = o.errorMsgLabel;
    posterView_ = o.posterView;
    titleLabel_ = o.title;
    descriptionView_ = o.description;
    playButton_ = o.playButton;
    // The popover owns the button and the button owns this handler; a strong pointer in the
    // handler would close a cycle and neither would be freed.
    std::weak_ptr<VodDetailPopoverController> weakSelf
        = std::static_pointer_cast<VodDetailPopoverController>(shared_from_this());
    playButton_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->playButtonPressed();
    });
    keepOutlets(o);
    setView(o.view);
}

void VodDetailPopoverController::viewDidLoad()
{
    setContentSizeForViewInPopover(ui::Size { DetailPopoverLayout::kWidth, DetailPopoverLayout::kHeight });
    localizeErrorText();
}

void VodDetailPopoverController::viewWillAppear(bool) { refreshDetail(); }

void VodDetailPopoverController::viewWillDisappear(bool) { uninitializeController(); }

// A popover closed while its browsers still work: the bridges drop whatever they still bring.
void VodDetailPopoverController::uninitializeController()
{
    // The tokens go first, so that no language or parental notification starts new work while the
    // browsers are being let go.
    tokens_.clear();
    letBrowsersGo();
}

void VodDetailPopoverController::localizeErrorText() { errorMsgLabel_->setText(localized(kErrorKey)); }

void VodDetailPopoverController::showLoading()
{
    errorMsgLabel_->setHidden(true);
    containerView_->setHidden(true);
    activityView_->startAnimating();
}

// Resets the button on each call: a caller that wants it enabled, or titled for resuming, must do
// so afterwards, and showAcquisitionError() must also follow, since the error label is hidden
// here.
void VodDetailPopoverController::showDetail()
{
    errorMsgLabel_->setHidden(true);
    containerView_->setHidden(false);
    activityView_->stopAnimating();
    playButton_->setEnabled(false);
    playButton_->setHidden(false);
    playButton_->setTitle(localized(kWatchNowKey));
}

void VodDetailPopoverController::showError()
{
    // An error can be reported before the popover has appeared. Asking for the view makes it load,
    // so the label and the container used below exist.
    view();
    DetailPopoverLayout::placeErrorLabel(*errorMsgLabel_, false);
    containerView_->setHidden(true);
    activityView_->stopAnimating();
    errorMsgLabel_->setText(localized(kErrorKey));
    errorMsgLabel_->setHidden(false);
}

void VodDetailPopoverController::showAcquiring()
{
    containerView_->setHidden(true);
    activityView_->startAnimating();
    // Remembers that the user already asked to play; playWhenAcquired() acts on it when a later
    // detail says the asset is purchased.
    autoPlayCurrentObject_ = true;
}

void VodDetailPopoverController::showPoster(const std::optional<graphics::Image>& poster)
{
    // A missing poster and a null image are treated alike: both show the default picture.
    posterView_->setImage(poster && !poster->isNull() ? *poster : screens::screenImage("Poster_default_vod"));
}

void VodDetailPopoverController::showTitle(const std::optional<std::string>& title)
{
    titleLabel_->setText(title ? screenText(*title) : std::string());
}

void VodDetailPopoverController::titlePlayButtonFor(const VODAssetDetailEntryInfo& asset)
{
    // Any position other than 0 counts as a bookmark: 0 gives "Watch now", 95 gives "Resume".
    playButton_->setTitle(localized(asset.playbackPosition() != 0 ? kResumeKey : kWatchNowKey));
}

std::shared_ptr<BrowserViewModel> VodDetailPopoverController::shownForm(const std::shared_ptr<BrowserViewModel>& item) const
{
    auto app = appDelegate();
    if (!app || !app->isContentRestrictedForCurrentUser(item)) return item;
    // The manipulator rewrites the object it is applied to. Working on a clone keeps the real
    // title and poster in the browser's item, to be shown again once the restriction is lifted.
    auto shown = item->clone();
    const std::string text = localized(kParentalKey);
    shown->applyRestrictionManipulator(*ParentalRestrictionManipulator::restrictionManipulatorWithImage(
        screens::screenImage("Poster_parental"), text, text));
    return shown;
}

bool VodDetailPopoverController::mustCallPVQPurchase() const
{
    auto app = appDelegate();
    return app && app->mustCallPVQPurchase();
}

void VodDetailPopoverController::keepAcquisitionError(const platform::Error& error)
{
    // Turned into text at once, in the language of that moment; the error itself is not kept.
    acquisitionError_ = DetailPopoverLayout::acquisitionErrorText(error, localized(kErrorKey));
}

// A refused acquisition leaves the detail shown with its play button, the reason under the texts.
void VodDetailPopoverController::showAcquisitionError()
{
    if (!acquisitionError_) return;
    DetailPopoverLayout::placeErrorLabel(*errorMsgLabel_, true);
    errorMsgLabel_->setText(*acquisitionError_);
    errorMsgLabel_->setHidden(false);
}

void VodDetailPopoverController::logAcquisition()
{
    QVAnalyticsEventLogger::sharedInstance()->logEvent({ { QVAEventTypeId, platform::Value(int64_t(41)) } });
}

void VodDetailPopoverController::playWhenAcquired()
{
    // Can be called at each detail report: until the asset is known and purchased it leaves the
    // flag set and waits for the next one.
    if (!autoPlayCurrentObject_ || !vodAssetDetailInfo_ || !vodAssetDetailInfo_->isPurchased()) return;
    // Cleared before the press, so that a report arriving during playButtonPressed() cannot start
    // the asset a second time.
    autoPlayCurrentObject_ = false;
    playButtonPressed();
}

void VodDetailPopoverController::playAndClose(const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    // The two delegates are independent and weakly held: if the one that plays is gone, the
    // popover still asks to be closed.
    if (auto delegate = detailDelegate()) delegate->playContentForVODAsset(asset);
    close();
}

void VodDetailPopoverController::close()
{
    if (auto presenter = presentingDelegate_.lock()) presenter->requestDissmisOfViewController(*this);
}

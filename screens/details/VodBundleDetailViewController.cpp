#include "screens/details/VodBundleDetailViewController.h"

#include "browsing/composites/VODBundleBrowserWithPlayback.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/util/QVUtils.h"
#include "platform/Log.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/common/ScreenImage.h"
#include "screens/details/DetailPopoverLayout.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"
#include "shell/VODBundleBrowserWithPlaybackMainThreadBridge.h"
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

std::shared_ptr<ParentalRestrictionManipulator> parentalManipulator()
{
    const std::string text = localized(kParentalKey);
    return ParentalRestrictionManipulator::restrictionManipulatorWithImage(
        screens::screenImage("Poster_parental"), text, text);
}

}  // namespace

std::shared_ptr<VodBundleDetailViewController> VodBundleDetailViewController::vodBundleDetailViewController()
{
    std::shared_ptr<VodBundleDetailViewController> controller(new VodBundleDetailViewController());
    std::weak_ptr<VodBundleDetailViewController> weakSelf = controller;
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

VodBundleDetailViewController::VodBundleDetailViewController()
    : appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
{
    if (auto app = appDelegate_.lock()) loginEntryInfo_ = app->getLoginInfo();
}

VodBundleDetailViewController::~VodBundleDetailViewController() { uninitializeController(); }

std::shared_ptr<BrowserRawImageSizeCatalog> VodBundleDetailViewController::defineCatalogForPostersInVODBundleBrowser()
{
    const double scale = QVUtils::displayScale();
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(float(scale),
                               int32_t(DetailPopoverLayout::kPosterWidth * scale),
                               int32_t(DetailPopoverLayout::kPosterHeight * scale)),
        VODBundleContainerBrowserInfo::staticClass());
    return catalog;
}

void VodBundleDetailViewController::setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo,
    std::shared_ptr<AppDelegateProtocol> detailDelegate, std::shared_ptr<PresentingControllerProtocol> presentationDelegate)
{
    accessInfo_ = std::move(accessInfo);
    delegate_ = detailDelegate;
    presentingDelegate_ = presentationDelegate;
    auto app = appDelegate_.lock();
    auto manager = app ? app->getQVContentManager() : nullptr;
    if (!manager) return;
    bridge_ = std::make_shared<VODBundleBrowserWithPlaybackMainThreadBridge>(
        std::weak_ptr<VODBundleBrowserWithPlaybackDelegate>(self()));
    vodBundleBrowser_ = VODBundleBrowserWithPlayback::vodBundleBrowserWithPlayback(manager);
    vodBundleBrowser_->initializeBrowser(bridge_, accessInfo_, std::string("Vod Bundle"));
    vodBundleBrowser_->defineCatalogForBrowserObjects(defineCatalogForPostersInVODBundleBrowser());
    updateLoginEntry();
}

void VodBundleDetailViewController::updateLoginEntry()
{
    if (vodBundleBrowser_) vodBundleBrowser_->updateLoginEntry(loginEntryInfo_ ? loginEntryInfo_->loginEntry() : nullptr);
}

void VodBundleDetailViewController::loadView()
{
    auto o = DetailPopoverLayout::load(false);
    containerView_ = o.containerView;
    activityView_ = o.activityView;
    errorMsgLabel_ = o.errorMsgLabel;
    bundlePosterView_ = o.posterView;
    bundleTitle_ = o.title;
    bundleDescription_ = o.description;
    playButton_ = o.playButton;
    std::weak_ptr<VodBundleDetailViewController> weakSelf = self();
    playButton_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->playButtonPressed();
    });
    setView(o.view);
}

void VodBundleDetailViewController::viewDidLoad()
{
    setContentSizeForViewInPopover(ui::Size { DetailPopoverLayout::kWidth, DetailPopoverLayout::kHeight });
    errorMsgLabel_->setText(localized(kErrorKey));
}

void VodBundleDetailViewController::viewWillAppear(bool) { refresh(); }

void VodBundleDetailViewController::viewWillDisappear(bool) { uninitializeController(); }

void VodBundleDetailViewController::didReceiveMemoryWarning()
{
    platform::log("---------VODBundleVC didReceiveMemoryWarning---------");
    if (vodBundleBrowser_) vodBundleBrowser_->didReceiveMemoryWarning();
}

// A popover closed while its browser still works: the bridge drops whatever it still brings.
void VodBundleDetailViewController::uninitializeController()
{
    tokens_.clear();
    if (bridge_) bridge_->disconnect();
    if (vodBundleBrowser_) vodBundleBrowser_->uninitializeBrowser();
    vodBundleBrowser_.reset();
}

void VodBundleDetailViewController::localizeResources()
{
    if (!isViewLoaded()) return;
    errorMsgLabel_->setText(localized(kErrorKey));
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
    if (bundle && !info) return;
    if (info && (!info->accessInfo() || !info->accessInfo()->isEqualToAccessInfo(accessInfo_.get()))) return;
    bundleContainerInfo_ = info;
    if (!info) vodAssetDetailInfo_.reset();
    refresh();
}

void VodBundleDetailViewController::vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(
    VODBundleBrowserWithPlayback& browser, std::shared_ptr<DetailEntryInfo> asset)
{
    if (&browser != vodBundleBrowser_.get()) return;
    vodAssetDetailInfo_ = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(asset);
    refresh();
}

void VodBundleDetailViewController::showError()
{
    view();
    DetailPopoverLayout::placeErrorLabel(*errorMsgLabel_, false);
    containerView_->setHidden(true);
    activityView_->stopAnimating();
    errorMsgLabel_->setText(localized(kErrorKey));
    errorMsgLabel_->setHidden(false);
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
    if (!bundleContainerInfo_ || !vodAssetDetailInfo_) return false;
    if (bundleContainerInfo_->isFree() && !bundleContainerInfo_->isPurchased()) return true;
    return bundleContainerInfo_->isPurchased() || vodAssetDetailInfo_->isPurchased();
}

void VodBundleDetailViewController::refresh()
{
    view();
    errorMsgLabel_->setHidden(true);
    if (!bundleContainerInfo_) {
        activityView_->startAnimating();
        containerView_->setHidden(true);
        return;
    }
    activityView_->stopAnimating();
    containerView_->setHidden(false);
    playButton_->setEnabled(false);
    playButton_->setHidden(false);
    playButton_->setTitle(localized(kWatchNowKey));

    auto app = appDelegate_.lock();
    auto manipulator = parentalManipulator();
    std::shared_ptr<VODBundleContainerBrowserInfo> shown = bundleContainerInfo_;
    if (app && app->isContentRestrictedForCurrentUser(bundleContainerInfo_)) {
        shown = std::static_pointer_cast<VODBundleContainerBrowserInfo>(bundleContainerInfo_->clone());
        shown->applyRestrictionManipulator(*manipulator);
    }
    const auto poster = shown->posterImage();
    bundlePosterView_->setImage(poster && !poster->isNull() ? *poster : screens::screenImage("Poster_default_vod"));
    bundleTitle_->setText(shown->title() ? screenText(*shown->title()) : std::string());

    std::string titles;
    for (int32_t i = 0; vodBundleBrowser_ && i < bundleContainerInfo_->currentObjectsIntoContainer(); ++i) {
        auto entry = vodBundleBrowser_->getBundleContentEntryAtIndex(i);
        if (!entry || !dynamic_cast<ContentParentalControlProtocol*>(entry.get())) continue;
        std::shared_ptr<BrowserViewModel> listed = entry;
        if (app && app->isContentRestrictedForCurrentUser(entry)) {
            listed = entry->clone();
            listed->applyRestrictionManipulator(*manipulator);
        }
        if (!titles.empty()) titles += ", ";
        titles += listed->title() ? screenText(*listed->title()) : std::string();
    }
    if (shown->mayHaveMoreEntries()) {
        activityView_->startAnimating();
    } else {
        activityView_->stopAnimating();
        std::string text = titles;
        if (!titles.empty()) text += "\n\r";
        if (shown->detailInfo()) text += screenText(*shown->detailInfo());
        bundleDescription_->setText(text);
    }

    showAcquisitionError();
    auto delegate = delegate_.lock();
    if (!app || !app->featurePlaybackIsOn() || !vodAssetDetailInfo_ || !delegate
        || !delegate->canEnablePlayButtonForVODBundle(bundleContainerInfo_, vodAssetDetailInfo_))
        return;
    if (bundleContainerInfo_->isPurchased() || bundleContainerInfo_->isFree()) {
        playButton_->setTitle(localized(vodAssetDetailInfo_->playbackPosition() != 0 ? kResumeKey : kWatchNowKey));
        playButton_->setEnabled(pressActs() && !autoPlayCurrentObject_);
    }
    if (autoPlayCurrentObject_ && vodAssetDetailInfo_->isPurchased()) {
        autoPlayCurrentObject_ = false;
        playButtonPressed();
    }
}

// A refused acquisition leaves the detail shown with its play button, the reason under the texts.
void VodBundleDetailViewController::showAcquisitionError()
{
    if (!acquisitionError_) return;
    DetailPopoverLayout::placeErrorLabel(*errorMsgLabel_, true);
    errorMsgLabel_->setText(*acquisitionError_);
    errorMsgLabel_->setHidden(false);
}

void VodBundleDetailViewController::playButtonPressed()
{
    if (!bundleContainerInfo_ || !vodBundleBrowser_) return;
    if (bundleContainerInfo_->isFree() && !bundleContainerInfo_->isPurchased()) {
        // Once per press: the browser sends no second purchase while one is under way.
        acquisitionError_.reset();
        auto app = appDelegate_.lock();
        const bool pvq = app && app->mustCallPVQPurchase();
        if (!vodBundleBrowser_->purchaseBundleContent(bundleContainerInfo_, "false", pvq)) return;
        containerView_->setHidden(true);
        activityView_->startAnimating();
        autoPlayCurrentObject_ = true;
        return;
    }
    if (!vodAssetDetailInfo_) return;
    if (vodAssetDetailInfo_->isPurchased()) {
        if (auto delegate = delegate_.lock()) delegate->playContentForVODAsset(vodAssetDetailInfo_);
        if (auto presenter = presentingDelegate_.lock()) presenter->requestDissmisOfViewController(*this);
        return;
    }
    if (!bundleContainerInfo_->isPurchased() || autoPlayCurrentObject_) return;
    // A bought bundle whose asset does not say so yet: fetch the asset again and play it once it does.
    autoPlayCurrentObject_ = true;
    containerView_->setHidden(true);
    activityView_->startAnimating();
    vodBundleBrowser_->changeBrowsedObjectWithNewAccessInfo(bundleContainerInfo_->accessInfo(), std::string("VOD Bundle"));
}

void VodBundleDetailViewController::vodBundleBrowserWithPlaybackPurchaseResult(VODBundleBrowserWithPlayback& browser,
    std::shared_ptr<ContentContainerBrowserInfo>, const std::optional<platform::Error>& error)
{
    if (&browser != vodBundleBrowser_.get()) return;
    if (error) {
        autoPlayCurrentObject_ = false;
        if (error->code == kSilentAcquisitionErrorCode) {
            if (bundleContainerInfo_)
                vodBundleBrowser_->changeBrowsedObjectWithNewAccessInfo(
                    bundleContainerInfo_->accessInfo(), std::string("VOD Bundle"));
        } else {
            acquisitionError_ = DetailPopoverLayout::acquisitionErrorText(*error, localized(kErrorKey));
            refresh();
        }
        return;
    }
    QVAnalyticsEventLogger::sharedInstance()->logEvent({ { QVAEventTypeId, platform::Value(int64_t(41)) } });
}

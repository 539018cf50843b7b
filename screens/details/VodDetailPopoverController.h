#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/util/QNLocalization.h"
#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "ui/ViewController.h"

class AccessInfo;
class AppDelegateProtocol;
class BrowserRawImageSizeCatalog;
class BrowserViewModel;
class BrowserViewModelClass;
class LoginEntryInfo;
class PresentingControllerProtocol;
class QVContentEntryLogin;
class QVContentManager;
class VODAssetDetailEntryInfo;
struct DetailPopoverOutlets;

namespace graphics {
class Image;
}

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

// What the popovers of one on-demand item (an asset, a bundle) share: the popover's views, the
// application delegate and the login it was made with, the detail and presenting delegates, the
// states every such popover shows (loading, shown, acquiring, error, a refused acquisition under
// the shown detail), the asset its play button plays, and the following of language changes and
// of the device's parental status. The browsers are the subclasses' own: they start them when the
// popover is set up and let them go when it is uninitialised (on disappearing at the latest).
// Subclasses make themselves through a factory that calls observeNotifications(). Main thread.
class VodDetailPopoverController : public ui::ViewController, public QNLocalization, public ControllerCleanup {
public:
    // The back office's answer to an acquisition that needs no message: the item is fetched again.
    static constexpr int64_t kSilentAcquisitionErrorCode = 418;

    ~VodDetailPopoverController() override;

    // Keeps the item's access info and the delegates (held weakly), then starts the browsers on the
    // application's content manager; without one nothing is fetched.
    void setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo, std::shared_ptr<AppDelegateProtocol> detailDelegate,
        std::shared_ptr<PresentingControllerProtocol> presentationDelegate);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // ControllerCleanup: stops observing and lets the browsers go.
    void uninitializeController() override;
    // "parentalStatusForDeviceChangedNotification".
    virtual void deviceParentalStatusChanged() = 0;
    virtual void playButtonPressed() = 0;

    // The asset the play button plays, once its detail is known.
    const std::shared_ptr<VODAssetDetailEntryInfo>& vodAssetDetailInfo() const { return vodAssetDetailInfo_; }
    // Whether the asset plays by itself as soon as its detail says it is purchased.
    bool autoPlayCurrentObject() const { return autoPlayCurrentObject_; }
    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    const std::shared_ptr<ui::Label>& errorMsgLabel() const { return errorMsgLabel_; }
    const std::shared_ptr<ui::Button>& playButton() const { return playButton_; }

protected:
    // Takes the application delegate from the application object, and the login from it; `asset`
    // picks the asset's layout over the bundle's.
    explicit VodDetailPopoverController(bool asset);

    // Starts following "ApplicationLanguageChanged" and the device's parental status.
    void observeNotifications();
    // The poster size of the popover, at the screen scale, for view models of `posterClass`.
    static std::shared_ptr<BrowserRawImageSizeCatalog> posterCatalogFor(const BrowserViewModelClass& posterClass);

    // Makes the browsers on `manager` for the access info given at set-up.
    virtual void startBrowsers(const std::shared_ptr<QVContentManager>& manager) = 0;
    // Disconnects the bridges and lets the browsers go; safe to call more than once.
    virtual void letBrowsersGo() = 0;
    // Keeps the views of the layout that only the subclass has.
    virtual void keepOutlets(const DetailPopoverOutlets&) { }
    // Shows what is known now (viewWillAppear).
    virtual void refreshDetail() = 0;

    std::shared_ptr<AppDelegateProtocol> appDelegate() const;
    std::shared_ptr<AppDelegateProtocol> detailDelegate() const;
    const std::shared_ptr<AccessInfo>& accessInfo() const { return accessInfo_; }
    // The login the popover was made with, or none.
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;

    const std::shared_ptr<ui::ImageView>& posterView() const { return posterView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TextView>& descriptionView() const { return descriptionView_; }

    void setVodAssetDetailInfo(std::shared_ptr<VODAssetDetailEntryInfo> asset) { vodAssetDetailInfo_ = std::move(asset); }
    void setAutoPlayCurrentObject(bool autoPlay) { autoPlayCurrentObject_ = autoPlay; }

    // The general error text in the language now chosen.
    void localizeErrorText();
    // The spinner alone, while the detail is not known yet.
    void showLoading();
    // The detail views with the play button shown, disabled and titled "Watch now".
    void showDetail();
    // The general error text alone in the middle of the popover.
    void showError();
    // The detail hidden behind the spinner until the acquired asset can play.
    void showAcquiring();
    void showPoster(const std::optional<graphics::Image>& poster);
    void showTitle(const std::optional<std::string>& title);
    // "Resume" when the asset has a bookmark, else "Watch now".
    void titlePlayButtonFor(const VODAssetDetailEntryInfo& asset);
    // The item as shown: a copy rewritten by the parental manipulator when it is restricted for the
    // current user, else the item itself.
    std::shared_ptr<BrowserViewModel> shownForm(const std::shared_ptr<BrowserViewModel>& item) const;

    // Whether acquisitions go through the PVQ purchase.
    bool mustCallPVQPurchase() const;
    // Keeps the text of a refused acquisition, shown with the detail until the next press.
    void keepAcquisitionError(const platform::Error& error);
    void forgetAcquisitionError() { acquisitionError_.reset(); }
    // The kept text of a refused acquisition under the shown detail, if there is one.
    void showAcquisitionError();
    // Counts a completed acquisition.
    static void logAcquisition();

    // Plays the asset waiting for its acquisition once its detail says it is purchased.
    void playWhenAcquired();
    // Asks the detail delegate to play `asset` and the presenter to close the popover.
    void playAndClose(const std::shared_ptr<VODAssetDetailEntryInfo>& asset);
    // Asks the presenter to close the popover.
    void close();

private:
    const bool asset_;
    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::weak_ptr<AppDelegateProtocol> delegate_;
    std::weak_ptr<PresentingControllerProtocol> presentingDelegate_;
    std::shared_ptr<AccessInfo> accessInfo_;
    std::shared_ptr<LoginEntryInfo> loginEntryInfo_;
    std::shared_ptr<VODAssetDetailEntryInfo> vodAssetDetailInfo_;
    bool autoPlayCurrentObject_ = false;
    std::optional<std::string> acquisitionError_;

    std::shared_ptr<ui::View> containerView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    std::shared_ptr<ui::Label> errorMsgLabel_;
    std::shared_ptr<ui::ImageView> posterView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::TextView> descriptionView_;
    std::shared_ptr<ui::Button> playButton_;
    std::vector<platform::ObserverToken> tokens_;
};

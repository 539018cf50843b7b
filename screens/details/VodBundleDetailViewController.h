#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/composites/VODBundleBrowserWithPlaybackDelegate.h"
#include "client/util/QNLocalization.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "ui/ViewController.h"

class AccessInfo;
class AppDelegateProtocol;
class BrowserRawImageSizeCatalog;
class LoginEntryInfo;
class PresentingControllerProtocol;
class VODAssetDetailEntryInfo;
class VODBundleBrowserWithPlaybackMainThreadBridge;
class VODBundleContainerBrowserInfo;

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

// The popover of one on-demand bundle: poster, title, the titles of its assets with its
// description, and a play button that plays the bundle's first asset, resumes it, or, for a free
// bundle not yet acquired, acquires the bundle and then plays that asset. States as the asset
// popover's (loading, shown, acquiring, error); the spinner also runs over the shown bundle while
// its entries are still paged in. A paid bundle that is not bought keeps its play button disabled.
// Used for one presentation. Main thread.
class VodBundleDetailViewController : public ui::ViewController,
                                      public VODBundleBrowserWithPlaybackDelegate,
                                      public QNLocalization,
                                      public ControllerCleanup {
public:
    static constexpr int64_t kSilentAcquisitionErrorCode = 418;

    static std::shared_ptr<VodBundleDetailViewController> vodBundleDetailViewController();
    ~VodBundleDetailViewController() override;

    void setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo, std::shared_ptr<AppDelegateProtocol> detailDelegate,
        std::shared_ptr<PresentingControllerProtocol> presentationDelegate);
    void updateLoginEntry();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void uninitializeController() override;
    void localizeResources() override;
    void deviceParentalStatusChanged();

    void playButtonPressed();

    // Browser reports (main thread, through the bridge).
    void vodBundleBrowserWithPlaybackInfoIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserInfo> bundle) override;
    void vodBundleBrowserWithPlaybackEntryIsUpdated(
        VODBundleBrowserWithPlayback&, std::shared_ptr<ContentContainerBrowserEntryInfo>) override { }
    void vodBundleBrowserWithPlaybackRequestPresentError(
        VODBundleBrowserWithPlayback& browser, const platform::Error& error) override;
    void vodBundleBrowserWithPlaybackPurchaseResult(VODBundleBrowserWithPlayback& browser,
        std::shared_ptr<ContentContainerBrowserInfo> bundle, const std::optional<platform::Error>& error) override;
    void vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<DetailEntryInfo> asset) override;

    static std::shared_ptr<BrowserRawImageSizeCatalog> defineCatalogForPostersInVODBundleBrowser();

    const std::shared_ptr<VODBundleContainerBrowserInfo>& bundleContainerInfo() const { return bundleContainerInfo_; }
    const std::shared_ptr<VODAssetDetailEntryInfo>& vodAssetDetailInfo() const { return vodAssetDetailInfo_; }
    bool autoPlayCurrentObject() const { return autoPlayCurrentObject_; }
    const std::shared_ptr<VODBundleBrowserWithPlayback>& vodBundleBrowser() const { return vodBundleBrowser_; }
    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    const std::shared_ptr<ui::Label>& errorMsgLabel() const { return errorMsgLabel_; }
    const std::shared_ptr<ui::ImageView>& bundlePosterView() const { return bundlePosterView_; }
    const std::shared_ptr<ui::Label>& bundleTitle() const { return bundleTitle_; }
    const std::shared_ptr<ui::TextView>& bundleDescription() const { return bundleDescription_; }
    const std::shared_ptr<ui::Button>& playButton() const { return playButton_; }

private:
    VodBundleDetailViewController();
    std::shared_ptr<VodBundleDetailViewController> self()
    {
        return std::static_pointer_cast<VodBundleDetailViewController>(ui::ViewController::shared_from_this());
    }

    void refresh();
    void showError();
    void showAcquisitionError();
    // Whether a press of the play button does something now.
    bool pressActs() const;

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::weak_ptr<AppDelegateProtocol> delegate_;
    std::weak_ptr<PresentingControllerProtocol> presentingDelegate_;
    std::shared_ptr<AccessInfo> accessInfo_;
    std::shared_ptr<LoginEntryInfo> loginEntryInfo_;
    std::shared_ptr<VODBundleBrowserWithPlayback> vodBundleBrowser_;
    std::shared_ptr<VODBundleBrowserWithPlaybackMainThreadBridge> bridge_;
    std::shared_ptr<VODBundleContainerBrowserInfo> bundleContainerInfo_;
    std::shared_ptr<VODAssetDetailEntryInfo> vodAssetDetailInfo_;
    bool autoPlayCurrentObject_ = false;
    // The text of the last failed acquisition, shown with the detail until the next press.
    std::optional<std::string> acquisitionError_;

    std::shared_ptr<ui::View> containerView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    std::shared_ptr<ui::Label> errorMsgLabel_;
    std::shared_ptr<ui::ImageView> bundlePosterView_;
    std::shared_ptr<ui::Label> bundleTitle_;
    std::shared_ptr<ui::TextView> bundleDescription_;
    std::shared_ptr<ui::Button> playButton_;
    std::vector<platform::ObserverToken> tokens_;
};

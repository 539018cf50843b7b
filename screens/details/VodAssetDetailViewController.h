#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "browsing/browsers/QVDetailEntryPurchaseDelegate.h"
#include "client/util/QNLocalization.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "ui/ViewController.h"

class AccessInfo;
class AppDelegateProtocol;
class BrowserRawImageSizeCatalog;
class LoginEntryInfo;
class PresentingControllerProtocol;
class QVDetailEntryInfoBrowserMainThreadBridge;
class TrailerAssetDetailEntryInfo;
class TrailerAssetDetailsBrowser;
class VODAssetDetailEntryInfo;
class VODAssetDetailsBrowser;

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

// The popover of one on-demand asset: poster, title, rating line, duration, genres, description
// with director and cast, a play button (play, resume from the bookmark, or, for a free asset not
// yet acquired, acquire and then play) and a trailer button. It fetches the asset's and the
// trailer's details itself; the play rules and playback belong to the detail delegate (the
// application). States: loading (spinner), shown, acquiring (spinner until the asset plays) and
// error. A paid asset that is not bought keeps its play button disabled: nothing here buys it.
// Used for one presentation: it lets its browsers go when it disappears. Main thread.
class VodAssetDetailViewController : public ui::ViewController,
                                     public QVDetailEntryInfoBrowserDelegate,
                                     public QVDetailEntryPurchaseDelegate,
                                     public QNLocalization,
                                     public ControllerCleanup {
public:
    // The back office's answer to an acquisition that needs no message: the asset is fetched again.
    static constexpr int64_t kSilentAcquisitionErrorCode = 418;

    static std::shared_ptr<VodAssetDetailViewController> vodAssetDetailViewController();
    ~VodAssetDetailViewController() override;

    void setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo, std::shared_ptr<AppDelegateProtocol> detailDelegate,
        std::shared_ptr<PresentingControllerProtocol> presentationDelegate);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void uninitializeController() override;
    void localizeResources() override;
    void deviceParentalStatusChanged();

    void playButtonPressed();
    void trailerButtonPressed();

    // Browser reports (main thread, through the bridges).
    void detailEntryBrowserEntryInfoIsUpdated(QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;
    void detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> result,
        const std::optional<platform::Error>& error) override;

    static std::shared_ptr<BrowserRawImageSizeCatalog> defineCatalogForVodAssetPoster();

    const std::shared_ptr<VODAssetDetailEntryInfo>& vodAssetDetailInfo() const { return vodAssetDetailInfo_; }
    const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailerDetailInfo() const { return trailerDetailInfo_; }
    bool autoPlayCurrentObject() const { return autoPlayCurrentObject_; }
    const std::shared_ptr<VODAssetDetailsBrowser>& vodAssetDetailBrowser() const { return vodAssetDetailBrowser_; }
    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    const std::shared_ptr<ui::Label>& errorMsgLabel() const { return errorMsgLabel_; }
    const std::shared_ptr<ui::ImageView>& assetPosterView() const { return assetPosterView_; }
    const std::shared_ptr<ui::Label>& assetTitle() const { return assetTitle_; }
    const std::shared_ptr<ui::Label>& assetRaiting() const { return assetRaiting_; }
    const std::shared_ptr<ui::Label>& assetDuration() const { return assetDuration_; }
    const std::shared_ptr<ui::Label>& assetGenres() const { return assetGenres_; }
    const std::shared_ptr<ui::TextView>& assetDescription() const { return assetDescription_; }
    const std::shared_ptr<ui::Button>& playButton() const { return playButton_; }
    const std::shared_ptr<ui::Button>& trailerButton() const { return trailerButton_; }

private:
    VodAssetDetailViewController();
    std::shared_ptr<VodAssetDetailViewController> self()
    {
        return std::static_pointer_cast<VodAssetDetailViewController>(ui::ViewController::shared_from_this());
    }

    void refreshAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& detail);
    void showAcquisitionError();
    void refreshTrailer(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer);
    void showError();

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::weak_ptr<AppDelegateProtocol> delegate_;
    std::weak_ptr<PresentingControllerProtocol> presentingDelegate_;
    std::shared_ptr<AccessInfo> accessInfo_;
    std::shared_ptr<LoginEntryInfo> loginEntryInfo_;
    std::shared_ptr<VODAssetDetailsBrowser> vodAssetDetailBrowser_;
    std::shared_ptr<QVDetailEntryInfoBrowserMainThreadBridge> assetBridge_;
    std::shared_ptr<VODAssetDetailEntryInfo> vodAssetDetailInfo_;
    std::shared_ptr<TrailerAssetDetailsBrowser> trailerDetailBrowser_;
    std::shared_ptr<QVDetailEntryInfoBrowserMainThreadBridge> trailerBridge_;
    std::shared_ptr<TrailerAssetDetailEntryInfo> trailerDetailInfo_;
    bool autoPlayCurrentObject_ = false;
    // The text of the last failed acquisition, shown with the detail until the next press.
    std::optional<std::string> acquisitionError_;

    std::shared_ptr<ui::View> containerView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    std::shared_ptr<ui::Label> errorMsgLabel_;
    std::shared_ptr<ui::ImageView> assetPosterView_;
    std::shared_ptr<ui::Label> assetTitle_;
    std::shared_ptr<ui::Label> assetRaiting_;
    std::shared_ptr<ui::Label> assetDuration_;
    std::shared_ptr<ui::Label> assetGenres_;
    std::shared_ptr<ui::TextView> assetDescription_;
    std::shared_ptr<ui::Button> playButton_;
    std::shared_ptr<ui::Button> trailerButton_;
    std::vector<platform::ObserverToken> tokens_;
};

#pragma once

#include <memory>
#include <optional>

#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "browsing/browsers/QVDetailEntryPurchaseDelegate.h"
#include "screens/details/VodDetailPopoverController.h"

class BrowserRawImageSizeCatalog;
class QVDetailEntryInfoBrowserMainThreadBridge;
class TrailerAssetDetailEntryInfo;
class TrailerAssetDetailsBrowser;
class VODAssetDetailsBrowser;

namespace ui {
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
class VodAssetDetailViewController : public VodDetailPopoverController,
                                     public QVDetailEntryInfoBrowserDelegate,
                                     public QVDetailEntryPurchaseDelegate {
public:
    static std::shared_ptr<VodAssetDetailViewController> vodAssetDetailViewController();
    ~VodAssetDetailViewController() override;

    void didReceiveMemoryWarning() override;
    void localizeResources() override;
    void deviceParentalStatusChanged() override;

    void playButtonPressed() override;
    void trailerButtonPressed();

    // Browser reports (main thread, through the bridges).
    void detailEntryBrowserEntryInfoIsUpdated(QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;
    void detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> result,
        const std::optional<platform::Error>& error) override;

    static std::shared_ptr<BrowserRawImageSizeCatalog> defineCatalogForVodAssetPoster();

    const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailerDetailInfo() const { return trailerDetailInfo_; }
    const std::shared_ptr<VODAssetDetailsBrowser>& vodAssetDetailBrowser() const { return vodAssetDetailBrowser_; }
    const std::shared_ptr<ui::ImageView>& assetPosterView() const { return posterView(); }
    const std::shared_ptr<ui::Label>& assetTitle() const { return titleLabel(); }
    const std::shared_ptr<ui::Label>& assetRaiting() const { return assetRaiting_; }
    const std::shared_ptr<ui::Label>& assetDuration() const { return assetDuration_; }
    const std::shared_ptr<ui::Label>& assetGenres() const { return assetGenres_; }
    const std::shared_ptr<ui::TextView>& assetDescription() const { return descriptionView(); }
    const std::shared_ptr<ui::Button>& trailerButton() const { return trailerButton_; }

private:
    VodAssetDetailViewController();
    std::shared_ptr<VodAssetDetailViewController> self()
    {
        return std::static_pointer_cast<VodAssetDetailViewController>(ui::ViewController::shared_from_this());
    }

    void startBrowsers(const std::shared_ptr<QVContentManager>& manager) override;
    void letBrowsersGo() override;
    void keepOutlets(const DetailPopoverOutlets& outlets) override;
    void refreshDetail() override { refreshAsset(vodAssetDetailInfo()); }
    void refreshAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& detail);
    void refreshTrailer(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer);

    std::shared_ptr<VODAssetDetailsBrowser> vodAssetDetailBrowser_;
    std::shared_ptr<QVDetailEntryInfoBrowserMainThreadBridge> assetBridge_;
    std::shared_ptr<TrailerAssetDetailsBrowser> trailerDetailBrowser_;
    std::shared_ptr<QVDetailEntryInfoBrowserMainThreadBridge> trailerBridge_;
    std::shared_ptr<TrailerAssetDetailEntryInfo> trailerDetailInfo_;

    std::shared_ptr<ui::Label> assetRaiting_;
    std::shared_ptr<ui::Label> assetDuration_;
    std::shared_ptr<ui::Label> assetGenres_;
    std::shared_ptr<ui::Button> trailerButton_;
};

#pragma once

#include <memory>
#include <optional>

#include "browsing/composites/VODBundleBrowserWithPlaybackDelegate.h"
#include "screens/details/VodDetailPopoverController.h"

class BrowserRawImageSizeCatalog;
class VODBundleBrowserWithPlaybackMainThreadBridge;
class VODBundleContainerBrowserInfo;

namespace ui {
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
class VodBundleDetailViewController : public VodDetailPopoverController, public VODBundleBrowserWithPlaybackDelegate {
public:
    static std::shared_ptr<VodBundleDetailViewController> vodBundleDetailViewController();
    ~VodBundleDetailViewController() override;

    void updateLoginEntry();

    void didReceiveMemoryWarning() override;
    void localizeResources() override;
    void deviceParentalStatusChanged() override;

    void playButtonPressed() override;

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
    const std::shared_ptr<VODBundleBrowserWithPlayback>& vodBundleBrowser() const { return vodBundleBrowser_; }
    const std::shared_ptr<ui::ImageView>& bundlePosterView() const { return posterView(); }
    const std::shared_ptr<ui::Label>& bundleTitle() const { return titleLabel(); }
    const std::shared_ptr<ui::TextView>& bundleDescription() const { return descriptionView(); }

private:
    VodBundleDetailViewController();
    std::shared_ptr<VodBundleDetailViewController> self()
    {
        return std::static_pointer_cast<VodBundleDetailViewController>(ui::ViewController::shared_from_this());
    }

    void startBrowsers(const std::shared_ptr<QVContentManager>& manager) override;
    void letBrowsersGo() override;
    void refreshDetail() override { refresh(); }
    void refresh();
    // Whether a press of the play button does something now.
    bool pressActs() const;

    std::shared_ptr<VODBundleBrowserWithPlayback> vodBundleBrowser_;
    std::shared_ptr<VODBundleBrowserWithPlaybackMainThreadBridge> bridge_;
    std::shared_ptr<VODBundleContainerBrowserInfo> bundleContainerInfo_;
};

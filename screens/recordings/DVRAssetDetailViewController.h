#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/util/QNLocalization.h"
#include "graphics/Rect.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "ui/ViewController.h"

class AppDelegateProtocol;
class DVRAssetDetailEntryInfo;
class PresentingControllerProtocol;

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

// The frames of the "DVRAssetDetailViewController" description, in points, in one place: the
// content of a 600 x 370 popover. The duration and genre lines are not filled by this screen and
// stay hidden; the description takes their place.
struct DVRAssetDetailViewControllerLayout {
    static constexpr graphics::Rect view { 0, 0, 600, 370 };
    static constexpr graphics::Rect containerView { 0, 0, 600, 370 };
    static constexpr graphics::Rect assetPosterView { 20, 20, 160, 230 };
    static constexpr graphics::Rect assetTitle { 200, 20, 380, 52 };
    static constexpr graphics::Rect assetRaiting { 200, 78, 380, 20 };
    static constexpr graphics::Rect assetDuration { 200, 102, 380, 20 };
    static constexpr graphics::Rect assetGenres { 200, 126, 380, 20 };
    static constexpr graphics::Rect assetDescription { 194, 106, 392, 190 };
    static constexpr graphics::Rect playButton { 200, 310, 200, 40 };
};

// The detail of one network recording, shown in a popover: a default poster, the title, the
// rating, director and cast, and a watch (or resume) button that plays the recording through the
// application and closes the popover. The button is enabled only when playback is on, the
// application's play rule for recordings allows it and the recording has a playback path the
// player takes (an http or https URL). A recording that parental control restricts shows the
// restriction text for its title. Texts of the remote scheduler are cleaned for the screen.
//
// No screen of the application opens it yet: the recordings list does nothing on selection.
// Main thread; refreshUIWithDetailInfo also from another thread (it waits for the main thread).
class DVRAssetDetailViewController : public ui::ViewController, public QNLocalization, public ControllerCleanup {
public:
    static std::shared_ptr<DVRAssetDetailViewController> dvrAssetDetailViewController();
    DVRAssetDetailViewController() = default;
    ~DVRAssetDetailViewController() override;

    // Takes the application from the application object, the entry to show, the detail delegate
    // that answers the play rule and plays (the application; not owned) and the presenter (not
    // owned); observes language and parental-lock changes.
    void setupWithDVRAsset(std::shared_ptr<DVRAssetDetailEntryInfo> asset,
        std::weak_ptr<AppDelegateProtocol> detailDelegate,
        std::weak_ptr<PresentingControllerProtocol> presentationDelegate);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void localizeResources() override;
    void deviceParentalStatusChanged();
    void refreshUIWithDetailInfo(std::shared_ptr<DVRAssetDetailEntryInfo> asset);
    // The watch button's action: plays the entry, then asks the presenter to close the popover.
    void playButtonPressed();
    // Stops observing; the presenter calls it when the popover closes.
    void uninitializeController() override;

    // Whether the player takes the path: an http or https URL with a host, without blanks or
    // control characters.
    static bool isPlayablePath(const std::optional<std::string>& path);

    const std::shared_ptr<DVRAssetDetailEntryInfo>& dvrAssetDetailInfo() const { return dvrAssetDetailInfo_; }
    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ui::ImageView>& assetPosterView() const { return assetPosterView_; }
    const std::shared_ptr<ui::Label>& assetTitle() const { return assetTitle_; }
    const std::shared_ptr<ui::Label>& assetRaiting() const { return assetRaiting_; }
    const std::shared_ptr<ui::Label>& assetDuration() const { return assetDuration_; }
    const std::shared_ptr<ui::Label>& assetGenres() const { return assetGenres_; }
    const std::shared_ptr<ui::TextView>& assetDescription() const { return assetDescription_; }
    const std::shared_ptr<ui::Button>& playButton() const { return playButton_; }

private:
    void setPlayButtonEnabled(bool enabled);

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::weak_ptr<AppDelegateProtocol> delegate_;
    std::weak_ptr<PresentingControllerProtocol> presentingDelegate_;
    std::shared_ptr<DVRAssetDetailEntryInfo> dvrAssetDetailInfo_;
    std::shared_ptr<ui::View> containerView_;
    std::shared_ptr<ui::ImageView> assetPosterView_;
    std::shared_ptr<ui::Label> assetTitle_;
    std::shared_ptr<ui::Label> assetRaiting_;
    std::shared_ptr<ui::Label> assetDuration_;
    std::shared_ptr<ui::Label> assetGenres_;
    std::shared_ptr<ui::TextView> assetDescription_;
    std::shared_ptr<ui::Button> playButton_;
    platform::ObserverToken languageToken_;
    platform::ObserverToken parentalToken_;
};

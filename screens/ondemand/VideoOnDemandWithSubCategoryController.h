#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/composites/VODCategoryWithSubCategoryBrowserDelegate.h"
#include "client/theme/QVVodCategoryBranding.h"
#include "client/util/QNLocalization.h"
#include "graphics/Image.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ScreenController.h"
#include "shell/EasyTableViewDelegate.h"
#include "shell/UIGaleryControlForContainerContentDelegate.h"
#include "ui/PopoverControllerDelegate.h"

class AccessInfo;
class BrowserRawImageSizeCatalog;
class BrowserViewModel;
class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class OnDemandRootContainerBrowser;
class ParentalRestrictionManipulator;
class QVContentContainerBrowserMainThreadBridge;
class QVContentManager;
class UIControlEasyTableWithQuickButtons;
class UIGaleryControlForContainerContent;
class VODCategoryContainerBrowserInfo;
class VODCategoryWithSubCategoryBrowser;
class VODCategoryWithSubCategoryBrowserMainThreadBridge;
class VODRecommendationsContainerBrowser;

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class ViewController;
}  // namespace ui

// The screen controller of the On Demand tab. Under the shared playback area, the category area
// holds the strip of the on-demand root categories (led by the "recommended" entry when
// recommendations are on), the path of the levels above the shown category with its up button,
// and a vertical scroll view of poster galleries, one row per container:
//   -10 the shown category's own entries, 0, 1, 2, ... its sub-categories in order (category mode);
//   -20 the top recommendations, -30 the assets related to the last played one (recommendations
//   mode).
// Rows are 300 points high and stack from the top. Choosing a sub-category inside a row goes down
// into it; choosing an asset or a bundle opens its detail in a popover (behind the parental PIN
// when it is restricted and a master PIN exists).
//
// Four browsers feed it: the root, the shown category with its sub-categories, and the two
// recommendation lists. Their reports reach it on the main thread through one bridge each; the
// mode is checked there, after the hop, so that a late reply of the other mode draws nothing.
// Main thread.
class VideoOnDemandWithSubCategoryController : public ScreenController,
                                               public EasyTableViewDelegate,
                                               public UIGaleryControlForContainerContentDelegate,
                                               public QVContentContainerBrowserDelegate,
                                               public VODCategoryWithSubCategoryBrowserDelegate,
                                               public QNLocalization,
                                               public ui::PopoverControllerDelegate {
public:
    // Row indexes.
    static constexpr int32_t kOwnEntriesRow = -10;
    static constexpr int32_t kTopRecommendationsRow = -20;
    static constexpr int32_t kRelatedRecommendationsRow = -30;
    static constexpr int32_t kNoRow = -100;
    static constexpr double kRowHeight = 300;
    static constexpr float kPosterCellWidth = 180;
    static constexpr double kRootCellWidth = 126;

    // Tags inside a strip cell.
    static constexpr int64_t kStripLabelTag = 100;
    static constexpr int64_t kStripNormalBgTag = 101;
    static constexpr int64_t kStripSelectedBgTag = 102;
    static constexpr int64_t kStripTopImageTag = 103;

    // The content manager and the recommendations access info are not kept: the controller takes
    // both from the application delegate.
    static std::shared_ptr<VideoOnDemandWithSubCategoryController> videoOnDemandWithSubCategoryController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodAccessInfo,
        std::shared_ptr<AccessInfo> recommendAccessInfo);
    ~VideoOnDemandWithSubCategoryController() override;

    // ControllerProtocol.
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;
    // ControllerCleanup: stops observing and lets the four browsers go.
    void uninitializeController() override;
    // PresentingControllerProtocol: closes the detail popover when `controller` is its content.
    void requestDissmisOfViewController(ui::ViewController& controller) override;
    // QNLocalizable.
    void localizeResources() override;

    // "LoginCompleted": a login entry info under "LOGIN_ENTRY_INFO_KEY", or nothing at log-out.
    void loginCompletedNotification(const platform::Notification& notification);
    // "parentalStatusForDeviceChangedNotification": every row redraws its items.
    void deviceParentalStatusChanged();
    // The up button: back to the category above.
    void upNavigationButtonPressed();
    // Selects strip cell 0 when armed (and, without recommendations, once the root has entries).
    void selectFirstCategory();

    // Row operations.
    ui::Rect frameForCategory(int32_t index) const;
    void createControlForVodSubCategoryInSV(
        const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry, int32_t index);
    std::shared_ptr<UIGaleryControlForContainerContent> findControlForVodCategoryInSV(int32_t index) const;
    void removeAllControlsForVodCategory();

    // The strip (EasyTableViewDelegate).
    std::shared_ptr<ui::View> easyTableViewViewForRect(EasyTableView& strip, const ui::Rect& rect) override;
    void easyTableViewSetDataForViewForIndex(EasyTableView& strip, ui::View* view, uint32_t index) override;
    void easyTableViewClearDataForView(EasyTableView& strip, ui::View& view) override;
    bool providesNumberOfCells() const override { return true; }
    uint32_t numberOfCellsForEasyTableView(EasyTableView& strip) override;
    void easyTableViewSelectedViewAtIndexDeselectedView(
        EasyTableView& strip, ui::View* selectedView, uint32_t index, ui::View* deselectedView) override;
    void easyTableViewDeselectView(EasyTableView& strip, ui::View& view) override;

    // The rows (UIGaleryControlForContainerContentDelegate).
    int32_t countOfCurrentObjectsInsideTheContainer(UIGaleryControlForContainerContent& gallery) override;
    std::shared_ptr<BrowserViewModel> infoForObjectAtPosition(
        int32_t position, UIGaleryControlForContainerContent& gallery) override;
    void inContainerAtIndex(int32_t containerIndex, int32_t position) override;
    std::string textForEmptyReasonInGalery(int32_t containerIndex) override;
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content) override;
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) override;
    std::string titleOfGaleryControl(UIGaleryControlForContainerContent& gallery) override;
    bool isContainerAtIndex(int32_t, int32_t) override { return false; }

    // Root and recommendation browsers (through their bridges, main thread).
    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser&, const platform::Error&) override { }

    // Category browser (through its bridge, main thread).
    void vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> category) override;
    void vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(VODCategoryWithSubCategoryBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, int32_t index,
        std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void vodCategoryWithSubCategoryBrowserRequestPresentError(
        VODCategoryWithSubCategoryBrowser& browser, const platform::Error& error) override;

    // The user tapped outside the detail popover (also run after a dismissal by code).
    void popoverControllerDidDismissPopover(ui::PopoverController& popover) override;

    // Views.
    const std::shared_ptr<ui::View>& vodCategoryView() const { return contentView(); }
    const std::shared_ptr<ui::View>& rootCategoryView() const { return rootCategoryView_; }
    const std::shared_ptr<ui::ImageView>& categoryBackgroundView() const { return categoryBackgroundView_; }
    const std::shared_ptr<ui::Label>& navigationPath() const { return navigationPath_; }
    const std::shared_ptr<ui::Button>& upNavigationBtn() const { return upNavigationBtn_; }
    const std::shared_ptr<ui::Label>& errorMsgLabel() const { return errorMsgLabel_; }
    const std::shared_ptr<ui::ScrollView>& vodCategoryContentSV() const { return vodCategoryContentSV_; }
    const std::shared_ptr<UIControlEasyTableWithQuickButtons>& rootCategoriesControl() const
    {
        return rootCategoriesControl_;
    }

    // State.
    bool isCurrentGalleryModeFullscreen() const { return isCurrentModeFullscreen(); }
    const std::shared_ptr<AccessInfo>& vodAccessInfo() const { return vodAccessInfo_; }
    int32_t selectedRootCategoryIndex() const { return selectedRootCategoryIndex_; }
    bool autoSelectFirstRootCategory() const { return autoSelectFirstRootCategory_; }
    bool vodCatalogEnabled() const { return vodCatalogEnabled_; }
    bool recommendationsEnabled() const { return recommendationsEnabled_; }
    bool userAccessRecommendations() const { return userAccessRecommendations_.load(); }
    const std::shared_ptr<ContentContainerBrowserInfo>& currentCategory() const { return currentCategory_; }
    const std::shared_ptr<ContentContainerBrowserInfo>& onDemandRootCategoryBrowserInfo() const
    {
        return onDemandRootCategoryBrowserInfo_;
    }
    const std::vector<std::shared_ptr<AccessInfo>>& upLevelNavigationAccessInfoArray() const
    {
        return upLevelNavigationAccessInfoArray_;
    }
    const std::vector<std::string>& upLevelNavigationTitlesArray() const { return upLevelNavigationTitlesArray_; }
    const std::shared_ptr<OnDemandRootContainerBrowser>& onDemandRootBrowser() const { return onDemandRootBrowser_; }
    const std::shared_ptr<VODCategoryWithSubCategoryBrowser>& vodCategoryBrowser() const
    {
        return vodCategoryBrowser_;
    }
    const std::shared_ptr<VODRecommendationsContainerBrowser>& vodTopRecommendationsBrowser() const
    {
        return vodTopRecommendationsBrowser_;
    }
    const std::shared_ptr<VODRecommendationsContainerBrowser>& vodRelatedRecommendationsBrowser() const
    {
        return vodRelatedRecommendationsBrowser_;
    }
    const std::shared_ptr<ui::PopoverController>& contentDetailInfoPopover() const { return popoverController(); }
    // The point the last detail popover was presented from, in the controller's view.
    const ui::Rect& lastPopoverAnchor() const { return lastPopoverAnchor_; }

    // The poster sizes the galleries ask their browsers for: 165 x 236 points at the screen scale.
    static std::shared_ptr<BrowserRawImageSizeCatalog> defineCatalogForPostersInVODCategoryBrowser();

private:
    VideoOnDemandWithSubCategoryController();

    void setupWithExternalContent(const std::shared_ptr<AccessInfo>& vodAccessInfo);
    void setupRootCategoriesTable();
    void observeNotifications();

    // The strip.
    QVVodCategoryBranding brandingForStripIndex(int32_t k, std::shared_ptr<ContentContainerBrowserEntryInfo>* entry);
    static void showSelected(ui::View* cell, bool selected);
    void refreshRootCategoiesForNewRootOnDemandContent(std::shared_ptr<ContentContainerBrowserInfo> info);
    void refreshRootCategoriesTableViewForChildEntry(const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry);

    // Recommendations.
    void enterRecommendationsMode();
    void refreshUIForRecommendationsInfoUpdate(int32_t row, std::shared_ptr<ContentContainerBrowserInfo> info);
    void refreshUIForEntryInRecommendations(int32_t row, const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry);
    std::string relatedTitle() const;

    // The category area.
    void refreshUIForVodCategoryInfoUpdate(std::shared_ptr<ContentContainerBrowserInfo> info);
    void showLevel(bool atRoot);
    void setContentHeight();
    void goDownIntoCategory(int32_t row, const std::shared_ptr<ContentContainerBrowserEntryInfo>& category);

    // Parental display.
    std::shared_ptr<BrowserViewModel> maskedForDisplay(const std::shared_ptr<BrowserViewModel>& item, bool copy);

    // The detail popover.
    void openDetail(int32_t row, int32_t position, const std::shared_ptr<BrowserViewModel>& item);

    void letBrowsersGo();

    std::shared_ptr<AccessInfo> vodAccessInfo_;
    std::shared_ptr<ui::View> rootCategoryView_;
    std::shared_ptr<ui::ImageView> rootCategoriesBackgroundView_;
    std::shared_ptr<ui::View> vodCategoryContentView_;
    std::shared_ptr<ui::ImageView> categoryBackgroundView_;
    std::shared_ptr<ui::Label> navigationPath_;
    std::shared_ptr<ui::Button> upNavigationBtn_;
    std::shared_ptr<ui::Label> errorMsgLabel_;
    std::shared_ptr<UIControlEasyTableWithQuickButtons> rootCategoriesControl_;
    std::shared_ptr<ui::ScrollView> vodCategoryContentSV_;

    std::shared_ptr<OnDemandRootContainerBrowser> onDemandRootBrowser_;
    std::shared_ptr<QVContentContainerBrowserMainThreadBridge> rootBridge_;
    std::shared_ptr<ContentContainerBrowserInfo> onDemandRootCategoryBrowserInfo_;
    std::shared_ptr<VODCategoryWithSubCategoryBrowser> vodCategoryBrowser_;
    std::shared_ptr<VODCategoryWithSubCategoryBrowserMainThreadBridge> categoryBridge_;
    std::shared_ptr<ContentContainerBrowserInfo> currentCategory_;
    std::shared_ptr<VODRecommendationsContainerBrowser> vodTopRecommendationsBrowser_;
    std::shared_ptr<QVContentContainerBrowserMainThreadBridge> topBridge_;
    std::shared_ptr<ContentContainerBrowserInfo> vodTopRecommendationsCategoryInfo_;
    std::shared_ptr<AccessInfo> vodTopRecommendationsAccessInfo_;
    std::shared_ptr<VODRecommendationsContainerBrowser> vodRelatedRecommendationsBrowser_;
    std::shared_ptr<QVContentContainerBrowserMainThreadBridge> relatedBridge_;
    std::shared_ptr<ContentContainerBrowserInfo> vodRelatedRecommendationsCategoryInfo_;
    std::shared_ptr<AccessInfo> vodRelatedRecommendationsAccessInfo_;

    int32_t selectedRootCategoryIndex_ = -1;
    bool autoSelectFirstRootCategory_ = true;
    bool vodCatalogEnabled_ = false;
    bool recommendationsEnabled_ = false;
    std::atomic<bool> userAccessRecommendations_ { false };
    std::vector<std::shared_ptr<AccessInfo>> upLevelNavigationAccessInfoArray_;
    std::vector<std::string> upLevelNavigationTitlesArray_;
    graphics::Image rootCategoryNormalBg_;
    graphics::Image rootCategorySelectedBg_;
    std::optional<graphics::Image> rootCategoryTopImg_;
    std::shared_ptr<ParentalRestrictionManipulator> parentalManipulator_;
    ui::Rect lastPopoverAnchor_;
    std::vector<platform::ObserverToken> tokens_;
};

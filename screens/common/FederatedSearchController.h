#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "ui/View.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ScreenController.h"
#include "screens/common/SearchControllerProtocol.h"
#include "shell/UIGaleryControlForContainerContentDelegate.h"
#include "ui/PopoverControllerDelegate.h"

class AccessInfo;
class AppDelegateProtocol;
class BrowserRawImageSizeCatalog;
class BrowserViewModel;
class ParentalRestrictionManipulator;
class QVContentContainerBrowserMainThreadBridge;
class QVContentManager;
class SearchControllerDelegate;
class SearchProviderInfo;
class TVChannelLineupBrowserEntryInfo;
class TVChannelLineupContainerBrowser;
class UIGaleryControlForContainerContent;

namespace ui {
class Button;
class Label;
class ScrollView;
class ViewController;
}  // namespace ui

// The search controller: one text searched in every provider it was given (the programme guide,
// the on-demand catalogue), each provider's hits in a horizontal gallery row of its own, stacked in
// a vertical scroll view below the playback area; the providers' results are never merged. Row 0
// is the programme guide's when it is searched, the catalogue's row follows it (or is row 0 alone).
// Programme hits carry their channel's logo, taken from the channel line-up; a hit whose channel
// has no logo yet is drawn again when the line-up brings it. Choosing a hit opens its detail in a
// popover (behind the parental PIN when it is restricted and a master PIN exists).
//
// Hosted stand-alone by the Search tab, and swapped into the Live TV and On Demand tabs in place of
// their screen controllers, where its up-level button ends the search.
//
// The browsers report through one main-thread bridge each; a provider gets a new bridge with every
// search, so reports of an earlier text that are still on their way are dropped. Main thread.
class FederatedSearchController : public ScreenController,
                                  public SearchControllerProtocol,
                                  public QVContentContainerBrowserDelegate,
                                  public UIGaleryControlForContainerContentDelegate,
                                  public ui::PopoverControllerDelegate {
public:
    static constexpr double kRowHeight = 300;
    static constexpr float kItemWidth = 180;

    // Any access info may be missing; a provider exists for each search access info given. The
    // browsers use `contentManager` (the application's when none is given; without either nothing
    // is searched). The delegate (the hosting tab screen) is not owned.
    static std::shared_ptr<FederatedSearchController> federatedSearchController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodSearchAccessInfo,
        std::shared_ptr<AccessInfo> epgSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo,
        std::weak_ptr<SearchControllerDelegate> delegate, bool standAloneMode);
    ~FederatedSearchController() override;

    // Makes the detail screen of a chosen hit (with its channel for a programme), or nothing when
    // the hit has none; the tab screens' factories give it (the detail screens live above this
    // folder).
    using DetailScreenMaker = std::function<std::shared_ptr<ui::ViewController>(const std::shared_ptr<BrowserViewModel>& hit,
        const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel, const std::shared_ptr<AppDelegateProtocol>& app,
        const std::shared_ptr<PresentingControllerProtocol>& presenter)>;
    void setDetailScreenMaker(DetailScreenMaker maker) { detailScreenMaker_ = std::move(maker); }

    // SearchControllerProtocol: drops every row and searches every provider for the text.
    void changeSearchText(const std::string& text) override;

    // ControllerProtocol.
    void viewDidLoad() override;
    void viewDidUnload() override;
    void didReceiveMemoryWarning() override;
    // ControllerCleanup: stops observing and lets the browsers and the providers go; the open
    // detail popover is left alone.
    void uninitializeController() override;
    // PresentingControllerProtocol: closes the detail popover when `controller` is its content.
    void requestDissmisOfViewController(ui::ViewController& controller) override;
    void popoverControllerDidDismissPopover(ui::PopoverController& popover) override;

    // "LoginCompleted": the browsers take the new login entry; the detail popover closes.
    void loginCompletedNotification(const platform::Notification& notification);
    // "parentalStatusForDeviceChangedNotification": every row redraws, so masks follow.
    void deviceParentalStatusChanged();
    // Actions.
    void upLevelButtonPressed();
    void resizeButtonPressed() { toggleFullscreenButtonPressed(); }

    // Browser reports (through the bridges, main thread).
    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;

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

    // Rows.
    std::shared_ptr<UIGaleryControlForContainerContent> findControlForContainerAtIndex(int32_t index) const;
    int rowCount() const;

    // The text of the search under way, nothing before the first.
    const std::optional<std::string>& searchText() const { return searchText_; }
    bool standAloneMode() const { return standAloneMode_; }
    const std::shared_ptr<AccessInfo>& vodSearchAccessInfo() const { return vodSearchAccessInfo_; }
    const std::shared_ptr<AccessInfo>& epgSearchAccessInfo() const { return epgSearchAccessInfo_; }
    const std::shared_ptr<AccessInfo>& tvChannelLineupAccessInfo() const { return tvChannelLineupAccessInfo_; }
    std::shared_ptr<SearchControllerDelegate> delegate() const { return delegate_.lock(); }
    const std::vector<std::shared_ptr<SearchProviderInfo>>& searchProviders() const { return searchProviders_; }
    const std::shared_ptr<TVChannelLineupContainerBrowser>& tvChannelsInLineup() const { return tvChannelsInLineup_; }
    // Channel id -> programme hit positions whose logo is still missing.
    const std::map<std::string, std::vector<int32_t>>& missingChannelLogoRegister() const
    {
        return missingChannelLogoRegister_;
    }
    const std::shared_ptr<ui::PopoverController>& contentDetailInfoPopover() const { return popoverController(); }
    // The point the last detail popover was presented from, in the controller's view.
    const ui::Rect& lastPopoverAnchor() const { return lastPopoverAnchor_; }

    // Views.
    const std::shared_ptr<ui::View>& searchResultView() const { return contentView(); }
    const std::shared_ptr<ui::ScrollView>& searchContainerView() const { return searchContainerView_; }
    const std::shared_ptr<ui::Label>& searchResultsTitle() const { return searchResultsTitle_; }
    const std::shared_ptr<ui::Button>& upLevelButton() const { return upLevelButton_; }
    const std::shared_ptr<ui::Button>& fullScreenBtn() const { return toggleFullscreenMode(); }
    bool isCurrentlyInFullscreenMode() const { return isCurrentModeFullscreen(); }

    // Poster sizes: 165 x 236 points for the catalogue's hits, 88 x 50 for channel logos, at the
    // screen scale.
    static std::shared_ptr<BrowserRawImageSizeCatalog> posterCatalog();
    static std::shared_ptr<BrowserRawImageSizeCatalog> channelLogoCatalog();

private:
    FederatedSearchController();

    void setupWithExternalContent(std::shared_ptr<QVContentManager> contentManager);
    void observeNotifications();
    std::shared_ptr<QVContentContainerBrowserMainThreadBridge> makeBridge();

    SearchProviderInfo* providerForBrowser(const QVContentContainerBrowser& browser) const;
    SearchProviderInfo* providerForRow(int32_t index) const;
    SearchProviderInfo* programmeProvider() const;
    std::shared_ptr<UIGaleryControlForContainerContent> rowForProvider(const SearchProviderInfo& provider);
    void removeAllRows();
    void setContentHeight();

    // The hit as its kind's view model, in its shown form; a programme with its channel attached
    // (registered when the channel's logo is missing).
    std::shared_ptr<BrowserViewModel> shownHit(
        const SearchProviderInfo& provider, const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry);
    std::shared_ptr<BrowserViewModel> masked(const std::shared_ptr<BrowserViewModel>& item);
    void attachChannel(const std::shared_ptr<BrowserViewModel>& programme, int32_t position);
    void completeChannelLogos(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel);
    void lineupArrived();

    void openDetail(int32_t row, int32_t position, const std::shared_ptr<BrowserViewModel>& item);
    void letBrowsersGo();

    std::shared_ptr<QVContentManager> contentManager_;
    std::shared_ptr<AccessInfo> vodSearchAccessInfo_;
    std::shared_ptr<AccessInfo> epgSearchAccessInfo_;
    std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo_;
    std::weak_ptr<SearchControllerDelegate> delegate_;
    bool standAloneMode_ = false;
    std::optional<std::string> searchText_;

    std::shared_ptr<ui::Button> upLevelButton_;
    std::shared_ptr<ui::Label> searchResultsTitle_;
    std::shared_ptr<ui::ScrollView> searchContainerView_;

    std::vector<std::shared_ptr<SearchProviderInfo>> searchProviders_;
    std::shared_ptr<TVChannelLineupContainerBrowser> tvChannelsInLineup_;
    std::shared_ptr<QVContentContainerBrowserMainThreadBridge> lineupBridge_;
    std::map<std::string, std::vector<int32_t>> missingChannelLogoRegister_;
    std::shared_ptr<ParentalRestrictionManipulator> parentalManipulator_;
    ui::Rect lastPopoverAnchor_;
    DetailScreenMaker detailScreenMaker_;
    std::vector<platform::ObserverToken> tokens_;
};

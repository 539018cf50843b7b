/*
 * Runs one search text against the programme guide and the on-demand catalogue and shows each
 * provider's hits as a gallery row. A search clears the rows and restarts the browsers; their
 * reports come back through bridges, are matched to a provider by browser address, and create or
 * reload that provider's row. The rows then pull counts, titles and hits from this controller,
 * which masks restricted content on the way out. Programme hits also need a channel logo from a
 * separate line-up browser, so positions without one wait in missingChannelLogoRegister_ until the
 * logo arrives. Choosing a hit goes through the parental check before its detail popover opens.
 */
#include "screens/common/FederatedSearchController.h"

#include <algorithm>
#include <cmath>

#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/browsers/UnifiedContainerSearchBrowser.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserDetailEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "client/model/QVContentEntryRawDataCollectTask.h"
#include "client/util/QVUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "screens/common/FederatedSearchViewLayout.h"
#include "screens/common/SearchControllerDelegate.h"
#include "screens/common/SearchProviderInfo.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/QVContentContainerBrowserMainThreadBridge.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PopoverController.h"
#include "ui/ScrollView.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace {

constexpr const char* kLoginCompletedNotification = "LoginCompleted";
// Titles given to the browsers when they are initialised. The row titles come from the localized
// keys below instead.
constexpr const char* kEpgBrowserTitle = "EPG Search";
constexpr const char* kVodBrowserTitle = "VOD Search";
constexpr const char* kLineupBrowserTitle = "TV Channels";

// localized-keys
constexpr const char* kEpgTitleKey = "SEARCH_EPG_TITLE";
constexpr const char* kVodTitleKey = "SEARCH_VOD_TITLE";
constexpr const char* kResultsForKey = "SEARCH_RESULTS_FOR";
constexpr const char* kEmptyKey = "IS_EMPTY";
constexpr const char* kErrorKey = "SEARCH_ERROR_IN_RESPONSE";
constexpr const char* kWaitKey = "SEARCH_WAIT_FOR_SERVER_RESPONSE";
constexpr const char* kNoResultsKey = "SEARCH_NO_RESULTS_RESPONSE";

// Takes points and asks for pixels: 88 by 50 points at a display scale of 2 give 176 by 100.
// Fractions of a pixel are cut off.
std::shared_ptr<BrowserRawImageSizeDescriptor> descriptorOfPoints(double width, double height)
{
    const double scale = QVUtils::displayScale();
    return BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(
        float(scale), int32_t(width * scale), int32_t(height * scale));
}

}  // namespace

// The order matters. The outlets must be stored before observeNotifications(), which adds a target
// to the up-level button. Both that method and setupWithExternalContent() call shared_from_this(),
// so they can run only once a shared_ptr owns the controller, which rules out doing this work in
// the constructor.
std::shared_ptr<FederatedSearchController> FederatedSearchController::federatedSearchController(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodSearchAccessInfo,
    std::shared_ptr<AccessInfo> epgSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo,
    std::weak_ptr<SearchControllerDelegate> delegate, bool standAloneMode)
{
    std::shared_ptr<FederatedSearchController> controller(new FederatedSearchController());
    controller->vodSearchAccessInfo_ = std::move(vodSearchAccessInfo);
    controller->epgSearchAccessInfo_ = std::move(epgSearchAccessInfo);
    controller->tvChannelLineupAccessInfo_ = std::move(tvChannelLineupAccessInfo);
    controller->delegate_ = std::move(delegate);
    controller->standAloneMode_ = standAloneMode;
    auto outlets = FederatedSearchViewLayout::load();
    controller->upLevelButton_ = outlets.upLevelButton;
    controller->searchResultsTitle_ = outlets.searchResultsTitle;
    controller->searchContainerView_ = outlets.searchContainerView;
    controller->setUp(std::move(outlets.screen));
    controller->observeNotifications();
    controller->setupWithExternalContent(std::move(contentManager));
    return controller;
}

FederatedSearchController::FederatedSearchController() = default;

// Repeats the release for a controller that is dropped without uninitializeController(); after
// that call there is little left to do here.
FederatedSearchController::~FederatedSearchController()
{
    tokens_.clear();
    letBrowsersGo();
}

// The handlers hold the controller weakly. A strong reference would keep it alive through its own
// observers and button, and the destructor that clears tokens_ would never run.
void FederatedSearchController::observeNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<FederatedSearchController> weakSelf
        = std::static_pointer_cast<FederatedSearchController>(shared_from_this());
    tokens_.push_back(center.addObserver(kLoginCompletedNotification, nullptr,
        [weakSelf](const platform::Notification& n) {
            if (auto self = weakSelf.lock()) self->loginCompletedNotification(n);
        }));
    tokens_.push_back(center.addObserver(kParentalStatusForDeviceChangedNotification, nullptr,
        [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->deviceParentalStatusChanged();
        }));
    upLevelButton_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->upLevelButtonPressed();
    });
}

std::shared_ptr<BrowserRawImageSizeCatalog> FederatedSearchController::posterCatalog()
{
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(
        descriptorOfPoints(UIGaleryControlForContainerContent::kPosterWidth, UIGaleryControlForContainerContent::kPosterHeight),
        UnifiedContainerBrowserDetailEntryInfo::staticClass());
    return catalog;
}

// Logos are requested at 88 by 50 points for line-up entries; the catalogue is given to the
// line-up browser, not to the search browsers.
std::shared_ptr<BrowserRawImageSizeCatalog> FederatedSearchController::channelLogoCatalog()
{
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(descriptorOfPoints(88, 50), TVChannelLineupBrowserEntryInfo::staticClass());
    return catalog;
}

// Each browser gets a bridge of its own, so that one can be disconnected without silencing the
// others. The bridge receives the controller as a weak delegate and so does not keep it alive.
std::shared_ptr<QVContentContainerBrowserMainThreadBridge> FederatedSearchController::makeBridge()
{
    return std::make_shared<QVContentContainerBrowserMainThreadBridge>(std::weak_ptr<QVContentContainerBrowserDelegate>(
        std::static_pointer_cast<FederatedSearchController>(shared_from_this())));
}

// Without a content manager from the caller the app's is used. If there is none either, the
// providers are still created, but without browser and bridge: changeSearchText() passes over them
// and their rows have no hits to offer.
void FederatedSearchController::setupWithExternalContent(std::shared_ptr<QVContentManager> contentManager)
{
    auto app = appDelegate();
    contentManager_ = contentManager ? std::move(contentManager) : (app ? app->getQVContentManager() : nullptr);
    parentalManipulator_ = makeParentalManipulator();

    // The bridge is stored before the browser is initialised with it, because letBrowsersGo() and
    // changeSearchText() later disconnect it through the provider. Reports can be matched only
    // once the provider holds its browser and is in searchProviders_.
    auto makeProvider = [&](const std::shared_ptr<AccessInfo>& info, int32_t type, int32_t index, const char* title,
                            const char* nameKey) {
        auto provider = std::make_shared<SearchProviderInfo>();
        provider->setProviderAccessInfo(info);
        provider->setProviderIndexInUI(index);
        provider->setProviderType(type);
        provider->setProviderName(localized(nameKey));
        if (contentManager_) {
            auto browser = UnifiedContainerSearchBrowser::unifiedContainerSearchBrowser(contentManager_);
            provider->setProviderBridge(makeBridge());
            browser->initializeContentContainer(provider->providerBridge(), info, std::string(title));
            if (type == SearchProviderInfo::kOnDemandCatalogue) browser->defineCatalogForBrowserObjects(posterCatalog());
            provider->setProviderBrowser(std::move(browser));
        }
        searchProviders_.push_back(std::move(provider));
    };
    if (epgSearchAccessInfo_) {
        makeProvider(epgSearchAccessInfo_, SearchProviderInfo::kProgrammeGuide, 0, kEpgBrowserTitle, kEpgTitleKey);
        // The line-up serves programme hits alone, supplying their channel and its logo, so it is
        // created only together with the programme guide search.
        if (contentManager_) {
            tvChannelsInLineup_ = TVChannelLineupContainerBrowser::tvChannelLineupContainerBrowser(contentManager_);
            tvChannelsInLineup_->defineCatalogForBrowserObjects(channelLogoCatalog());
            lineupBridge_ = makeBridge();
            tvChannelsInLineup_->initializeContentContainer(
                lineupBridge_, tvChannelLineupAccessInfo_, std::string(kLineupBrowserTitle));
        }
    }
    if (vodSearchAccessInfo_) {
        // Row indexes have no gap: on-demand hits take row 1 below the programme guide, or row 0
        // when there is no guide search.
        makeProvider(vodSearchAccessInfo_, SearchProviderInfo::kOnDemandCatalogue, epgSearchAccessInfo_ ? 1 : 0,
            kVodBrowserTitle, kVodTitleKey);
    }
}

// Bridges are disconnected before their browsers are shut down, so that nothing reported during
// the shutdown reaches this controller. A second call finds no browsers and an empty provider
// list, and merely disconnects the line-up bridge again.
void FederatedSearchController::letBrowsersGo()
{
    if (lineupBridge_) lineupBridge_->disconnect();
    if (tvChannelsInLineup_) tvChannelsInLineup_->uninitializeContentContainer();
    tvChannelsInLineup_.reset();
    for (const auto& provider : searchProviders_) {
        if (provider->providerBridge()) provider->providerBridge()->disconnect();
        if (provider->providerBrowser()) provider->providerBrowser()->uninitializeContentContainer();
        provider->setProviderBrowser(nullptr);
    }
    searchProviders_.clear();
}

// ---- Lifecycle.

void FederatedSearchController::viewDidLoad()
{
    upLevelButton_->setHidden(standAloneMode_);
    // Without the up-level button the title takes its place.
    auto frame = FederatedSearchViewLayout::searchResultsTitle;
    // The left edge moves to 10 while the right edge stays where it was. A title at x 60 with
    // width 400 becomes x 10 with width 450, and both end at 460.
    if (standAloneMode_) frame = ui::Rect(10, frame.origin.y, frame.size.width + frame.origin.x - 10, frame.size.height);
    searchResultsTitle_->setFrame(frame);
}

void FederatedSearchController::viewDidUnload()
{
    setView(nullptr);
}

void FederatedSearchController::didReceiveMemoryWarning()
{
    platform::log("---------Federated Search didReceiveMemoryWarning---------");
    for (const auto& provider : searchProviders_)
        if (provider->providerBrowser()) provider->providerBrowser()->didReceiveMemoryWarning();
}

// Observers go first, so that no login or parental notification arrives while the browsers are
// being released.
void FederatedSearchController::uninitializeController()
{
    tokens_.clear();
    ScreenController::uninitializeController();
    letBrowsersGo();
}

void FederatedSearchController::upLevelButtonPressed()
{
    if (auto host = delegate()) host->requestCancelOfSearch();
}

// The browsers receive the new login entry, or null when the notification carries none, and a
// detail opened before the login is closed. The rows are not rebuilt here; they change when the
// browsers report again.
void FederatedSearchController::loginCompletedNotification(const platform::Notification& notification)
{
    auto login = loginEntryInfoOf(notification);
    auto app = appDelegate();
    if (tvChannelsInLineup_) tvChannelsInLineup_->updateLoginEntry(app ? app->getLoginSessionEntry() : nullptr);
    for (const auto& provider : searchProviders_)
        if (provider->providerBrowser()) provider->providerBrowser()->updateLoginEntry(login ? login->loginEntry() : nullptr);
    closeDetailPopover();
}

// No new search is needed. Reloading makes the rows ask for their hits again, and masked() then
// decides by the current restrictions.
void FederatedSearchController::deviceParentalStatusChanged()
{
    for (const auto& view : searchContainerView_->subviews())
        if (auto row = std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(view)) row->reloadTableViewContent();
}

// ---- Searching.

void FederatedSearchController::changeSearchText(const std::string& text)
{
    // Rows are removed before any browser restarts, so hits for the earlier text do not stand
    // under the new title. Each row comes back with its provider's first snapshot or error.
    searchText_ = text;
    removeAllRows();
    searchResultsTitle_->setText(localized(kResultsForKey) + " \"" + text + "\"");
    missingChannelLogoRegister_.clear();
    for (const auto& provider : searchProviders_) {
        // Failure, result and executed flag are reset together, since textForEmptyReasonInGalery()
        // derives its message from all three. The reports also check searchExecuted() and are
        // dropped until the first search has set it.
        provider->setSearchFailed(false);
        provider->setSearchResultInfo(nullptr);
        provider->setSearchExecuted(true);
        auto browser = provider->providerBrowser();
        if (!browser) continue;
        // A new bridge: what the browser reported for the earlier text and is still queued for the
        // main thread goes with the old one.
        if (provider->providerBridge()) provider->providerBridge()->disconnect();
        provider->setProviderBridge(makeBridge());
        browser->initializeContentContainer(provider->providerBridge(), provider->providerAccessInfo(),
            std::string(provider->providerType() == SearchProviderInfo::kProgrammeGuide ? kEpgBrowserTitle
                                                                                          : kVodBrowserTitle));
        // The programme search starts at the current time, read anew for each search. The flag is
        // set after the browser is initialised and before the text is changed, so that it is in
        // place when the search starts.
        if (provider->providerType() == SearchProviderInfo::kProgrammeGuide) {
            browser->defineAdditionalCustomBrowserFlags(
                { { "startDate", platform::Value(platform::Date { platform::Clock::current().now() }) } }, false);
        }
        browser->changeSearchText(text);
    }
}

// Compares addresses, not contents. The result is null for the line-up browser and for a browser
// that has already been let go, and callers treat that as a report to ignore.
SearchProviderInfo* FederatedSearchController::providerForBrowser(const QVContentContainerBrowser& browser) const
{
    for (const auto& provider : searchProviders_)
        if (provider->providerBrowser().get() == &browser) return provider.get();
    return nullptr;
}

// Galleries know just their row index, so this is the way back from a row to its provider. The
// index need not equal the position in searchProviders_.
SearchProviderInfo* FederatedSearchController::providerForRow(int32_t index) const
{
    for (const auto& provider : searchProviders_)
        if (provider->providerIndexInUI() == index) return provider.get();
    return nullptr;
}

// Null when the controller was created without access information for the programme guide.
SearchProviderInfo* FederatedSearchController::programmeProvider() const
{
    for (const auto& provider : searchProviders_)
        if (provider->providerType() == SearchProviderInfo::kProgrammeGuide) return provider.get();
    return nullptr;
}

void FederatedSearchController::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    // The line-up has to be handled first: it is not among the search providers, so the lookup
    // below would drop its report.
    if (tvChannelsInLineup_ && &browser == tvChannelsInLineup_.get()) {
        if (info) lineupArrived();
        return;
    }
    auto* provider = providerForBrowser(browser);
    // The reset of a new search reports no snapshot: the row comes with the first reply.
    if (!provider || !provider->searchExecuted() || !info) return;
    // The snapshot is stored before the reload, because the reload reads the count back through
    // countOfCurrentObjectsInsideTheContainer().
    auto row = rowForProvider(*provider);
    provider->setSearchResultInfo(std::move(info));
    row->reloadTableViewContent();
}

void FederatedSearchController::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (!entry) return;
    if (tvChannelsInLineup_ && &browser == tvChannelsInLineup_.get()) {
        if (auto channel = std::dynamic_pointer_cast<TVChannelLineupBrowserEntryInfo>(entry))
            completeChannelLogos(channel);
        return;
    }
    auto* provider = providerForBrowser(browser);
    if (!provider || !provider->searchExecuted()) return;
    // One changed entry redraws one cell instead of the whole row. It takes the same path as a hit
    // the gallery asks for, so masking and the channel logo apply here too.
    auto shown = shownHit(*provider, entry);
    if (!shown) return;
    // The programme row accepts programmes, the on-demand row assets and bundles. An entry that
    // has not resolved to one of these kinds is not drawn from here.
    const bool fits = provider->providerType() == SearchProviderInfo::kProgrammeGuide
        ? bool(std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(shown))
        : std::dynamic_pointer_cast<VODAssetBrowserEntryInfo>(shown)
            || std::dynamic_pointer_cast<VODBundleBrowserEntryInfo>(shown);
    if (!fits) return;
    rowForProvider(*provider)->updateInfoForIndexIsSelected(shown, entry->index(), false);
}

void FederatedSearchController::contentContainerRequestPresentError(
    QVContentContainerBrowser& browser, const platform::Error& error)
{
    // A poster that could not be fetched leaves the hit with its placeholder.
    if (auto found = error.userInfo.find(kFailedContentContainerBrowserTaskKey); found != error.userInfo.end())
        if (const auto* ref = found->second.object(); ref && ref->get<QVContentEntryRawDataCollectTask>()) return;
    // A failure of the line-up finds no provider, so it neither marks a search as failed nor
    // changes a row.
    auto* provider = providerForBrowser(browser);
    if (!provider || !provider->searchExecuted()) return;
    auto row = rowForProvider(*provider);
    // The result is dropped along with setting the flag: the row then counts 0 hits and shows the
    // error text instead of older hits.
    provider->setSearchFailed(true);
    provider->setSearchResultInfo(nullptr);
    row->reloadTableViewContent();
}

// ---- Rows.

std::shared_ptr<UIGaleryControlForContainerContent> FederatedSearchController::findControlForContainerAtIndex(
    int32_t index) const
{
    return UIGaleryControlForContainerContent::findControlForContainerAtIndex(*searchContainerView_, index);
}

int FederatedSearchController::rowCount() const
{
    int rows = 0;
    for (const auto& view : searchContainerView_->subviews())
        if (std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(view)) ++rows;
    return rows;
}

// Returns the provider's row, creating it on first use. A report that only wants to update a row
// must therefore check its preconditions before calling this, or an empty row appears.
std::shared_ptr<UIGaleryControlForContainerContent> FederatedSearchController::rowForProvider(
    const SearchProviderInfo& provider)
{
    const int32_t index = provider.providerIndexInUI();
    if (auto row = findControlForContainerAtIndex(index)) return row;
    // The vertical position follows from the index and not from the order of the replies: row 1 is
    // placed at kRowHeight even when it answers before row 0. The last argument is how many items
    // of kItemWidth fit the width, fractions included.
    const double width = std::floor(searchContainerView_->bounds().size.width);
    const int32_t type = provider.providerType() == SearchProviderInfo::kProgrammeGuide
        ? UIGaleryControlForContainerContent::kGaleryTypeProgrammes
        : UIGaleryControlForContainerContent::kGaleryTypeTitledPosters;
    auto row = UIGaleryControlForContainerContent::uiGaleryControlForContainerContent(
        index, type, ui::Rect(0, kRowHeight * index, width, kRowHeight), float(width / kItemWidth));
    row->setDelegate(std::static_pointer_cast<FederatedSearchController>(shared_from_this()));
    row->setGaleryControlTitle(provider.providerName());
    searchContainerView_->addSubview(row);
    setContentHeight();
    return row;
}

void FederatedSearchController::removeAllRows()
{
    // A copy of the list, because removing a view changes the container's own list during the
    // loop. Subviews that are not galleries stay.
    const auto subviews = searchContainerView_->subviews();
    for (const auto& view : subviews)
        if (std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(view)) view->removeFromSuperview();
    searchContainerView_->setContentSize(ui::Size { searchContainerView_->bounds().size.width, 0 });
    // The registered positions refer to cells of the rows just removed, and would address other
    // hits in the next search.
    missingChannelLogoRegister_.clear();
}

// Counts the rows in the container, so it has to run after a new row has been added.
void FederatedSearchController::setContentHeight()
{
    searchContainerView_->setContentSize(
        ui::Size { searchContainerView_->bounds().size.width, kRowHeight * rowCount() });
}

// ---- Hits.

std::shared_ptr<BrowserViewModel> FederatedSearchController::masked(const std::shared_ptr<BrowserViewModel>& item)
{
    // An unrestricted item is returned as it is, without a copy. A restricted one is cloned first,
    // so that the manipulator changes the copy and the original can still be used for the parental
    // check and for a later redraw.
    if (!item || !isContentRestrictedForCurrentUser(item)) return item;
    auto shown = item->clone();
    if (shown && parentalManipulator_) shown->applyRestrictionManipulator(*parentalManipulator_);
    return shown;
}

// Turns a browser entry into what a cell may show. A unified search entry is first resolved to its
// specific kind, then completed with the fetched poster, masked, and for a programme given its
// channel. Null means that the entry could not be resolved or copied.
std::shared_ptr<BrowserViewModel> FederatedSearchController::shownHit(
    const SearchProviderInfo& provider, const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry)
{
    if (!entry) return nullptr;
    std::shared_ptr<ContentContainerBrowserEntryInfo> real = entry;
    if (std::dynamic_pointer_cast<UnifiedContainerBrowserEntryInfo>(entry) && provider.providerBrowser()) {
        real = provider.providerBrowser()->getClassSpecificContainerBrowserEntryInfo(entry);
        // The poster the search fetched for the hit, when the hit of its real kind does not carry it.
        auto* fetched = dynamic_cast<ContentPosterProtocol*>(entry.get());
        auto* shown = dynamic_cast<ContentPosterProtocol*>(real.get());
        // The poster is carried over before masking. Set afterwards, it would be put on the masked
        // copy. A poster the resolved hit already collected is left alone.
        if (fetched && shown && fetched->posterIsCollectedFromProvider() && !shown->posterIsCollectedFromProvider()) {
            shown->setPosterImage(fetched->posterImage());
            shown->setPosterIsCollectedFromProvider(true);
        }
    }
    if (!real) return nullptr;
    auto shown = masked(real);
    if (provider.providerType() == SearchProviderInfo::kProgrammeGuide
        && std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(shown)) {
        // The browser hands out a new view model each time; a masked one is a copy already.
        attachChannel(shown, entry->index());
    }
    return shown;
}

// Gives a programme a copy of its channel and remembers the position if the logo is still missing.
// If channel "7" has no logo and is shown at positions 0 and 4, the register holds 0 and 4 under
// "7".
void FederatedSearchController::attachChannel(const std::shared_ptr<BrowserViewModel>& item, int32_t position)
{
    auto programme = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(item);
    if (!programme) return;
    const auto channelId = programme->channelId();
    auto channel = channelId && tvChannelsInLineup_ ? tvChannelsInLineup_->getTVChannelWithChannelId(*channelId) : nullptr;
    // Set even when no channel was found, so that the item does not keep channel information from
    // before.
    programme->setChannelInfo(channel ? channel->clone() : nullptr);
    // Without a channel id there is nothing to wait for, and with a poster at hand nothing is
    // missing.
    if (!channelId || (channel && channel->posterImage())) return;
    auto& positions = missingChannelLogoRegister_[*channelId];
    // A gallery may ask for the same position repeatedly, so each position is entered once per
    // channel.
    if (std::find(positions.begin(), positions.end(), position) == positions.end()) positions.push_back(position);
}

// Hits shown before the line-up came are registered under channels nobody has asked the line-up
// for, so their logos would never be fetched: ask for them now (a logo the line-up holds already
// is drawn at once, the others follow as they arrive).
void FederatedSearchController::lineupArrived()
{
    // The ids are copied first because completeChannelLogos() erases from the register, which
    // would invalidate an iterator over it.
    std::vector<std::string> channelIds;
    for (const auto& [channelId, positions] : missingChannelLogoRegister_) channelIds.push_back(channelId);
    for (const auto& channelId : channelIds)
        if (auto channel = tvChannelsInLineup_->getTVChannelWithChannelId(channelId); channel && channel->posterImage())
            completeChannelLogos(channel);
}

// Called for each updated line-up entry and from lineupArrived(). A channel without a logo leaves
// the register as it is, so its positions go on waiting.
void FederatedSearchController::completeChannelLogos(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel)
{
    const auto channelId = channel->channelId();
    if (!channelId || !channel->posterImage()) return;
    auto found = missingChannelLogoRegister_.find(*channelId);
    if (found == missingChannelLogoRegister_.end()) return;
    // The positions are taken out before anything is drawn, so a logo reported again does not
    // redraw the same cells. If the row is missing, the entry is gone as well; a hit asked for
    // later finds the logo through attachChannel().
    const std::vector<int32_t> positions = std::move(found->second);
    missingChannelLogoRegister_.erase(found);
    auto* provider = programmeProvider();
    auto row = provider ? findControlForContainerAtIndex(provider->providerIndexInUI()) : nullptr;
    if (!row || !provider->providerBrowser()) return;
    for (int32_t position : positions) {
        // Positions without a view are skipped, since there is no cell to update. When the gallery
        // asks for such a hit later, shownHit() attaches the channel.
        if (!row->getViewForEntryAtIndex(position)) continue;
        auto entry = provider->providerBrowser()->getContentContainerEntryAtIndex(position);
        if (!std::dynamic_pointer_cast<UnifiedContainerBrowserEntryInfo>(entry)) continue;
        auto real = provider->providerBrowser()->getClassSpecificContainerBrowserEntryInfo(entry);
        // The hit is resolved and masked again instead of being kept in the register, so the
        // redraw follows the restrictions valid now.
        auto programme = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(masked(real));
        if (!programme) continue;
        programme->setChannelInfo(channel->clone());
        row->updateInfoForIndexIsSelected(programme, position, false);
    }
}

// ---- The galleries' data.

int32_t FederatedSearchController::countOfCurrentObjectsInsideTheContainer(UIGaleryControlForContainerContent& gallery)
{
    auto* provider = providerForRow(gallery.representedContainerIndex());
    // No snapshot counts as 0 hits, which holds both while waiting for a reply and after a
    // failure. The text for the empty row tells the two apart.
    if (!provider || !provider->searchResultInfo()) return 0;
    return provider->searchResultInfo()->currentObjectsIntoContainer();
}

std::string FederatedSearchController::titleOfGaleryControl(UIGaleryControlForContainerContent& gallery)
{
    auto* provider = providerForRow(gallery.representedContainerIndex());
    return provider ? provider->providerName() : std::string();
}

std::shared_ptr<BrowserViewModel> FederatedSearchController::infoForObjectAtPosition(
    int32_t position, UIGaleryControlForContainerContent& gallery)
{
    auto* provider = providerForRow(gallery.representedContainerIndex());
    if (!provider || !provider->providerBrowser()) return nullptr;
    auto entry = provider->providerBrowser()->getContentContainerEntryAtIndex(position);
    if (!entry) return nullptr;
    auto shown = shownHit(*provider, entry);
    // A hit that cannot be resolved to its specific kind is shown as the plain search entry, still
    // masked if restricted.
    return shown ? shown : masked(entry);
}

std::string FederatedSearchController::textForEmptyReasonInGalery(int32_t containerIndex)
{
    auto* provider = providerForRow(containerIndex);
    if (!provider || !provider->searchExecuted()) return localized(kEmptyKey);
    // Tested before the result, because a failure also clears the result and would otherwise read
    // as still waiting.
    if (provider->searchFailed()) return localized(kErrorKey);
    const auto& result = provider->searchResultInfo();
    if (!result) return localized(kWaitKey);
    if (result->currentObjectsIntoContainer() > 0) return {};
    // An empty snapshot is final only if nothing more may come: 0 hits with more possible asks the
    // user to wait, 0 hits without reports that nothing was found.
    return localized(result->mayHaveMoreEntries() ? kWaitKey : kNoResultsKey);
}

// Without an app delegate nothing counts as playable.
bool FederatedSearchController::isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content)
{
    auto app = appDelegate();
    return app && app->isContentTechnicallyPlayable(content);
}

bool FederatedSearchController::isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content)
{
    auto app = appDelegate();
    return app && app->isContentRestrictedForCurrentUser(content);
}

// ---- Choosing a hit.

void FederatedSearchController::inContainerAtIndex(int32_t containerIndex, int32_t position)
{
    auto* provider = providerForRow(containerIndex);
    if (!provider || !provider->providerBrowser()) return;
    auto entry = provider->providerBrowser()->getContentContainerEntryAtIndex(position);
    std::shared_ptr<BrowserViewModel> item = entry;
    if (std::dynamic_pointer_cast<UnifiedContainerBrowserEntryInfo>(entry))
        item = provider->providerBrowser()->getClassSpecificContainerBrowserEntryInfo(entry);
    if (!item) return;
    // The check gets the unmasked item, since the real content decides whether a PIN is needed. On
    // true nothing opens yet; the callback runs this method again, which looks the hit up anew by
    // row and position.
    if (askForParentalPinFirst(item, [this, containerIndex, position] { inContainerAtIndex(containerIndex, position); }))
        return;
    openDetail(containerIndex, position, masked(item));
}

// Builds the detail through detailScreenMaker_ and shows it in a popover. The channel is passed
// separately and stays null for on-demand items and for programmes the line-up does not know.
// Without a maker, or when it returns no screen, nothing opens and the stored anchor is unchanged.
void FederatedSearchController::openDetail(int32_t row, int32_t position, const std::shared_ptr<BrowserViewModel>& item)
{
    auto app = appDelegate();
    std::shared_ptr<PresentingControllerProtocol> presenter
        = std::static_pointer_cast<FederatedSearchController>(shared_from_this());
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel;
    if (auto programme = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(item))
        if (programme->channelId() && tvChannelsInLineup_)
            channel = tvChannelsInLineup_->getTVChannelWithChannelId(*programme->channelId());
    auto detail = detailScreenMaker_ ? detailScreenMaker_(item, channel, app, presenter) : nullptr;
    if (!detail) return;
    // The anchor is computed from the row and position of the chosen cell and kept in a member, so
    // it remains available after the popover has been presented.
    lastPopoverAnchor_ = detailAnchorInRows(*searchContainerView_, row, position);
    presentDetailPopover(detail, lastPopoverAnchor_, std::static_pointer_cast<FederatedSearchController>(shared_from_this()));
}

void FederatedSearchController::requestDissmisOfViewController(ui::ViewController& controller)
{
    dismissDetailPopoverOf(controller);
}

void FederatedSearchController::popoverControllerDidDismissPopover(ui::PopoverController& popover)
{
    detailPopoverWasDismissed(popover);
}
